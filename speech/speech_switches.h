// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' reading-aloud switches, kept per user beside the records setting, each under
// a key of its own in section "yomiage".
#pragma once

#include <QString>

namespace piyo
{

struct SpeechSwitches {
    bool reading = true;     // names after a check, the score, the hint
    bool kana_taps = false;  // also each kana as it is tapped
    QString voice;           // the chosen voice; empty: the engine's plain Japanese voice
};

// Absent values read as the defaults above: reading aloud on, tapped kana off.
SpeechSwitches load_speech_switches();
// False when the store could not be written.
bool store_speech_switches(const SpeechSwitches &switches);

// The switches in force, read at start-up and changed by the grown-ups' dialog.
SpeechSwitches &speech_switches();

} // namespace piyo
