// SPDX-License-Identifier: GPL-3.0-or-later
// Which text-to-speech engine this system speaks through, why reading aloud may not work and
// what a parent does about it.
#pragma once

#include <QString>
#include <functional>

namespace piyo
{

// The engine to ask Qt for; empty for the system's own default.
QString speech_engine_name();
// Why reading aloud does not work, as far as the game can tell.
enum class SpeechTrouble {
    None,
    NoEngine,        // Qt's engine for the speech service is not installed
    NoService,       // no speech service could be started
    NoJapaneseVoice, // the service runs, but has no Japanese voice
    NoSoundDevice,   // a voice, and nothing to play it on
};

// What is wrong and how a parent mends it on a computer the game was installed on, in one or
// two plain sentences; empty for None.
QString speech_trouble_hint(SpeechTrouble trouble);

// Whether the system has somewhere to play sound. Tests decide it (test_doubles.h).
bool sound_output_present();
// The sound module hands in how the system is asked.
void set_sound_output_check(std::function<bool()> check);

// Called before the engine is made, off the GUI thread (it may wait a few seconds).
// speech-dispatcher refuses to start in a locale that is not installed (a session set to
// ja_JP.UTF-8 on a system without it); there the game starts it itself in C.UTF-8, which it
// accepts, and the engine finds it running.
void prepare_speech_service();
// What a parent installs when the system cannot record WAV files; empty where nothing helps.
QString recording_install_hint();

} // namespace piyo
