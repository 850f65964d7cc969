// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a name can be typed on a kana board, and the two scripts' forms of a name. The
// picture-set generator in tools/ asks the same questions through kana_spelling, so the
// shipped sets and the sets made in the game follow one rule.
#pragma once

#include "kana_board.h"

#include <QString>
#include <optional>

namespace piyo
{

// The first character of the word that no cell of the board carries, or nothing when every
// character can be clicked (an empty word has nothing to click and counts as spellable).
std::optional<QChar> unspellable_kana(const QString &word, KanaScript board);
inline bool is_spellable(const QString &word, KanaScript board)
{
    return !unspellable_kana(word, board).has_value();
}

// Hiragana to katakana and back, character for character; anything else (the long-vowel
// mark among it) stays as it is.
QString to_katakana(const QString &word);
QString to_hiragana(const QString &word);

// Why a picture's two names cannot go into a set, in words a parent reads, or nothing when
// they can: both present, the hiragana typed whole on the hiragana board and the katakana on
// the katakana board. (ケーキ may go with けえき: the two need not be one word shifted.)
std::optional<QString> name_pair_problem(const QString &hiragana, const QString &katakana);

// Why another accepted name cannot be used, or nothing: it must be typed whole on one board.
std::optional<QString> other_name_problem(const QString &other);

} // namespace piyo
