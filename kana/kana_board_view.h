// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kana_board.h"
#include "keyboard_spelling.h"

#include <QFrame>
#include <array>

class QLabel;

namespace piyo
{

class KanaCell;
class PendingLettersLabel;

// The kana board on a screen: its 90 cells in the columns' colours, showing one script. A
// click on a cell, or a key typed as romaji or kana, presses a cell; with a word label, the
// presses spell a word there, with the romaji not yet kana beside it.
class KanaBoardView : public QFrame
{
    Q_OBJECT
public:
    enum class Look {
        // The chart of the quiz: cells lbl1(0) to lbl1(89) that paint themselves, edge to
        // edge inside a sunken border, reached with Tab.
        Chart,
        // Small keys kana(0) to kana(89) in the game's button style for a grown-up's form, a
        // pixel apart; they take no focus, so the field being typed into keeps it.
        Keys,
    };

    explicit KanaBoardView(Look look, QWidget *parent = nullptr);

    // Chart: cells `side` pixels square, each where its place at this scale puts it, unrounded
    // until the toolkit rounds it, so that a row never drifts from the board's width.
    void lay_out(int side, float scale);

    KanaScript script() const { return m_board.script(); }
    // Switching scripts changes only the captions; the word stays.
    void show_script(KanaScript script);
    QString caption_at(int cell) const { return m_board.caption_at(cell); }
    KanaCell *cell(int i) const { return m_cells[static_cast<size_t>(i)]; }

    // The presses spell a word in this label from now on; the returned label shows the
    // letters typed that are not kana yet.
    PendingLettersLabel *spell_into(QLabel *word);
    const QString &word() const { return m_board.word(); }
    void set_word(const QString &word);
    // The word and any pending letters go.
    void clear_word();
    // The text of one key press; false when it was not typing.
    bool type_text(const QString &text);
    // Backspace: the last pending letter, or else the last kana of the word.
    void take_back();
    // The word is judged or taken now: a lone pending n is ん.
    void finish_typing();
    // Shows the word and the pending letters as they are now.
    void show_word();

signals:
    // A cell was pressed, by the mouse or the keyboard, after its kana joined the word.
    void kana_pressed(int cell);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void press(int cell);

    Look m_look;
    KanaBoard m_board;
    // Typed keys press the board's own cells.
    KeyboardSpelling m_typing;
    // The cells lie in the inside, so that the border covers the edge of the last column
    // and row rather than pushing them out.
    QWidget *m_inside = nullptr;
    std::array<KanaCell *, KanaBoard::kCells> m_cells{};
    QLabel *m_word = nullptr;
    PendingLettersLabel *m_pending = nullptr;
};

} // namespace piyo
