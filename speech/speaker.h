// SPDX-License-Identifier: GPL-3.0-or-later
// The one speaker every screen talks to. It never makes a screen wait: a request is handed
// over and the call returns at once, whatever the engine behind it is doing.
#pragma once

#include "speech_engine.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace piyo
{

struct Utterance {
    QString text;      // what the speech engine reads
    QString recording; // a parent's recording to play instead, or empty
    int after_ms = 0;  // waits this long first, so as not to talk over the chime or buzz
    // Waits for what is being said to end instead of cutting it off (the score after the
    // last name of a quiz).
    bool after_current = false;
    friend bool operator==(const Utterance &, const Utterance &) = default;
};

class Speaker
{
public:
    virtual ~Speaker() = default;
    // Returns at once; a newer utterance cuts off an older one unless it waits for it.
    virtual void speak(const Utterance &utterance) = 0;
    // The friendly Japanese voices, best first; empty while the engine is still starting
    // (engine_known() false) or when it has none.
    virtual QStringList japanese_voices() const = 0;
    virtual bool engine_known() const = 0;
    virtual void set_voice(const QString &name) = 0;
    // Why there is no voice, once the engine is known; a missing sound device is not the
    // speaker's to tell (see sound_output_present).
    virtual SpeechTrouble trouble() const
    {
        return japanese_voices().isEmpty() ? SpeechTrouble::NoJapaneseVoice : SpeechTrouble::None;
    }
    // Starts the engine now, if it starts at all, so that the first word is said on time. Called
    // where a screen has been drawn and waits for the child; asking anything else starts it too.
    virtual void warm_up() {}
};

// The installed speaker; until start-up installs the real one, a silent one. Tests put in
// their own (test_doubles.h).
Speaker &speaker();
// nullptr goes back to silence.
void set_speaker(Speaker *speaker);

// The engine lies in the speech module, which hands in how its speaker is made when opened.
using SpeakerMaker = std::function<Speaker *(const QString &engine, const QString &voice)>;
void set_speaker_maker(SpeakerMaker make);
// Opens the speech module and makes its speaker for that engine (empty: the system's default)
// and voice; a silent speaker where the module is missing. Never returns nullptr.
Speaker *make_engine_speaker(const QString &engine, const QString &voice);

} // namespace piyo
