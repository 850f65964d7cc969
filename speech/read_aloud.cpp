// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_aloud.h"

#include "speaker.h"
#include "speech_rules.h"
#include "speech_switches.h"
#include "word_voices.h"

namespace piyo
{

// Warms up only when reading aloud is on, so a game with reading switched off never pays for
// starting the engine.
void prepare_reading()
{
    if (speech_switches().reading)
        speaker().warm_up();
}

void read_word(const WordVoices &voices, int record, const QString &name, int afterMs)
{
    if (!speech_switches().reading)
        return;
    Utterance utterance = voices.for_word(record, name);
    // Set after for_word, so the caller's delay replaces whatever the returned utterance carried.
    utterance.after_ms = afterMs;
    if (!utterance.text.isEmpty() || !utterance.recording.isEmpty())
        speaker().speak(utterance);
}

void read_score(int score)
{
    const QString words = score_words(score);
    // score_words is empty for anything but 0, 10 … 100, so 55 says nothing; after_current lets
    // the last word's name finish before the score.
    if (speech_switches().reading && !words.isEmpty())
        speaker().speak({words, {}, 0, true});
}

void read_hint(const QString &kana)
{
    if (speech_switches().reading && !kana.isEmpty())
        speaker().speak({spoken_kana(kana), {}, 0});
}

void read_tapped_kana(const QString &kana)
{
    if (speech_switches().reading && speech_switches().kana_taps && !kana.isEmpty())
        speaker().speak({spoken_kana(kana), {}, 0});
}

} // namespace piyo
