// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling on a keyboard: romaji as Japanese schools teach it (the Hepburn and the 訓令
// spellings both), and the kana keys of a JIS keyboard in kana-input mode.
#pragma once

#include "kana_board.h"

#include <QString>
#include <QStringList>

namespace piyo
{

// Reads typed letters one at a time and hands out whole syllables in hiragana ("か", "きゃ",
// "って", "ん", or "ー" for a hyphen). A syllable is meant to be added whole or not at all:
// one that needs a kana the board lacks is then dropped in one piece.
class RomajiReader
{
public:
    // One typed character. Upper-case letters count as lower-case; characters that are
    // neither letters, '-' nor '\'' are ignored. Letters that can never become kana are
    // dropped once a vowel ends their syllable.
    QStringList type(QChar typed);
    // The letters typed that are not kana yet, shown beside the word.
    const QString &pending() const { return m_pending; }
    // Backspace: removes the last pending letter; false when there was none.
    bool remove_last();
    // The word is judged now: a lone pending n is ん, anything else pending is dropped.
    QString finish();
    void clear() { m_pending.clear(); }

private:
    QString m_pending;
};

// The kana a key types on a keyboard in kana-input mode (full- or half-width, hiragana or
// katakana), as hiragana; a voicing mark as "゛" or "゜". Empty for any other text.
QString kana_of_key_text(const QString &text);
// The kana with a voicing mark ("か" and "゛" give "が"); empty when they do not combine.
QString with_voicing_mark(const QString &kana, const QString &mark);
// Hiragana shown on a board of this script; the long-vowel mark is the same on both.
QString in_script(const QString &hiragana, KanaScript script);

} // namespace piyo
