// SPDX-License-Identifier: GPL-3.0-or-later
// Which kana of a word a wrong answer departs at: the spelled answer is aligned with the
// word by edit distance, so each missing, extra or wrong kana is charged to one kana of the
// word. A plain kana for its voiced form (き for ぎ) or a big kana for its small form (や for
// ゃ) is told apart from any other wrong kana, since it asks for different practice.
#pragma once

#include <QString>
#include <vector>

namespace piyo
{

enum class KanaErrorKind {
    Missing, // a kana of the word was left out
    Extra,   // a kana not in the word was added; charged to the kana before it
    Wrong,   // another kana stands in its place
    Voicing, // the same kana with or without ゛ or ゜
    Size,    // the same kana, big for small or small for big
};

struct KanaError {
    QString kana;    // the kana of the word that the error is charged to
    int position;    // its index in the word
    KanaErrorKind kind;
    QString spelled; // what the child put there; empty when missing
    friend bool operator==(const KanaError &, const KanaError &) = default;
};

// The errors of one answer against one name of the word.
std::vector<KanaError> align_errors(const QString &word, const QString &spelled);
// The name an answer is measured against: the one in the script of the board it was given on,
// whose kana the child could write there (the hiragana name for a word without a katakana
// one). Measured against the nearer name instead, an answer as far from both (ア for サイ,
// nothing at all) was charged to kana the child was never asked.
const QString &name_on_board(const QString &hiragana, const QString &katakana,
                             bool katakanaBoard);
// The errors of an answer given on the hiragana or the katakana board; none when it is
// either name.
std::vector<KanaError> board_errors(const QString &hiragana, const QString &katakana,
                                    const QString &spelled, bool katakanaBoard);

// A short name of the kind for a parent, e.g. "てんてん・まる".
QString kana_error_kind_text(KanaErrorKind kind);

} // namespace piyo
