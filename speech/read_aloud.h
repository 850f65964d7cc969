// SPDX-License-Identifier: GPL-3.0-or-later
// What the screens say, each call one hand-over to the speaker under the switches in force.
#pragma once

#include <QString>

namespace piyo
{

class WordVoices;

// Starts the speech engine when anything is to be read aloud, so that the first word is said
// on time; nothing when reading aloud is off.
void prepare_reading();
// A word's name after its check, once the chime or buzz of afterMs has sounded.
void read_word(const WordVoices &voices, int record, const QString &name, int afterMs);
// The score on the score screen.
void read_score(int score);
// The hint's kana.
void read_hint(const QString &kana);
// A kana the child tapped on the board; only with the second switch on too.
void read_tapped_kana(const QString &kana);

} // namespace piyo
