// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kana_board.h"
#include "romaji.h"

#include <QString>
#include <functional>

namespace piyo
{

// Spelling on a board with the keyboard: romaji and the kana keys become presses of the
// board's cells, so that only what the board shown offers can be typed, a syllable whole or
// not at all.
class KeyboardSpelling
{
public:
    // Adds a cell's kana to the word as a click on the cell does.
    using Press = std::function<void(int cell)>;

    KeyboardSpelling(KanaBoard &board, Press press) : m_board(board), m_press(std::move(press)) {}

    // The text of one key press. True when it was typing: a letter, a kana, '-' or '\''.
    bool type_text(const QString &text);
    // Backspace: the last pending letter, or else the last kana of the word.
    void take_back();
    // The word is judged or taken now: a lone pending n is ん, other letters are dropped.
    void finish();
    void clear() { m_romaji.clear(); }
    const QString &pending() const { return m_romaji.pending(); }

private:
    void type_syllable(const QString &hiragana);
    void type_voicing_mark(const QString &mark);

    KanaBoard &m_board;
    Press m_press;
    RomajiReader m_romaji;
};

} // namespace piyo
