// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen kana chart: 90 cells in 18 columns and 5 rows, laid out like the chart on a
// classroom wall, read from right to left (あ at the far right, the small kana at the left).
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace piyo
{

enum class KanaScript { Hiragana, Katakana };

class KanaBoard
{
public:
    static constexpr int kColumns = 18;
    static constexpr int kRows = 5;
    static constexpr int kCells = kColumns * kRows;
    // A cell's side in design units.
    static constexpr int kCellUnits = 40;

    // A cell's caption on one board: one kana, or empty.
    static QString caption(KanaScript script, int cell);
    // The cells that hold no kana on either board take no clicks.
    static bool is_enabled(int cell);
    // Every cell of a column has the column's colour, so the groups of the chart stand out.
    static QColor back_colour(int cell);
    // Font size in points, not rounded; the small kana are drawn smaller.
    static float font_points(int cell, float scale);
    // Where a cell lies inside the board, in pixels, before the toolkit rounds it: the step
    // between cells is 40 units unrounded, so a row never drifts away from the board's width.
    static QPointF cell_origin(int cell, float scale);

    // The board as the child uses it: which captions it shows and the word composed on it.
    KanaScript script() const { return m_script; }
    // Switching boards changes only the captions; the word stays.
    void set_script(KanaScript script) { m_script = script; }
    QString caption_at(int cell) const { return caption(m_script, cell); }

    const QString &word() const { return m_word; }
    // A word to go on from, such as a name already written.
    void set_word(const QString &word) { m_word = word; }
    // Appends the cell's caption as shown now; disabled and empty cells add nothing.
    void click(int cell);
    void clear_word() { m_word.clear(); }
    // Takes back the last kana of the word, as the keyboard's Backspace does.
    void remove_last() { m_word.chop(1); }
    // The enabled cells that show these kana now, in order; empty when one of them has no
    // cell on this board, so that a syllable is typed whole or not at all.
    QList<int> cells_for(const QString &kana) const;

private:
    KanaScript m_script = KanaScript::Hiragana;
    QString m_word;
};

} // namespace piyo
