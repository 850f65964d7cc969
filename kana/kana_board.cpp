// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana_board.h"

#include "colours.h"

#include <algorithm>
#include <array>

namespace piyo
{

namespace
{
// One string a row, column 0 first; an ideographic space marks an empty cell.
constexpr std::array<const char16_t *, KanaBoard::kRows> kHiraganaRows = {
    u"ゃっぱばだざがんわらやまはなたさかあ", u"　　ぴびぢじぎ　　り　みひにちしきい",
    u"ゅ　ぷぶづずぐ　　るゆむふぬつすくう", u"　　ぺべでぜげ　　れ　めへねてせけえ",
    u"ょ　ぽぼどぞご　をろよもほのとそこお",
};
// Both boards share one layout, so a cell index is the same place in either script. Only the
// captions differ: cell 25 shows ー on the katakana board and is blank on the hiragana one.
constexpr std::array<const char16_t *, KanaBoard::kRows> kKatakanaRows = {
    u"ャッパバダザガンワラヤマハナタサカア", u"　　ピビヂジギー　リ　ミヒニチシキイ",
    u"ュ　プブヅズグ　　ルユムフヌツスクウ", u"　　ペベデゼゲ　　レ　メヘネテセケエ",
    u"ョ　ポボドゾゴ　ヲロヨモホノトソコオ",
};

// is_enabled searches these 14 cells one by one. Any other cell in range takes clicks, even one
// left blank on the board shown.
constexpr std::array<int, 14> kDisabledCells = {18, 19, 26, 28, 37, 43, 44,
                                                54, 55, 61, 62, 64, 73, 79};
// font_points draws only these four cells at the smaller size.
constexpr std::array<int, 4> kSmallKanaCells = {0, 1, 36, 72};

// caption and is_enabled index the row strings, so they reject cells outside 0 to 89 first.
bool valid(int cell)
{
    return cell >= 0 && cell < KanaBoard::kCells;
}
} // namespace

QString KanaBoard::caption(KanaScript script, int cell)
{
    if (!valid(cell))
        return {};
    const auto &rows = script == KanaScript::Hiragana ? kHiraganaRows : kKatakanaRows;
    // Each kana is one UTF-16 unit, so the cell picks a character by row and column. For example,
    // cell 20 is row 1, column 2, which is ぴ on the hiragana board.
    const char16_t kana = rows[static_cast<size_t>(cell / kColumns)][cell % kColumns];
    // A blank cell yields an empty string, so clicking it appends nothing to the word.
    return kana == u'　' ? QString() : QString(QChar(kana));
}

bool KanaBoard::is_enabled(int cell)
{
    return valid(cell) &&
           std::find(kDisabledCells.begin(), kDisabledCells.end(), cell) == kDisabledCells.end();
}

QColor KanaBoard::back_colour(int cell)
{
    // The column alone picks the colour: columns 0–1, 2, 3–6 and 7–17 each get one, so cell 40
    // (column 4) takes the third.
    const int column = cell % kColumns;
    if (column <= 1)
        return bgr(0x00808080); // the small kana
    if (column == 2)
        return bgr(0x00FFFF00); // ぱ
    if (column <= 6)
        return bgr(0x0000FF00); // ば, だ, ざ, が
    return bgr(0x0000FFFF);
}

float KanaBoard::font_points(int cell, float scale)
{
    const bool small =
        std::find(kSmallKanaCells.begin(), kSmallKanaCells.end(), cell) != kSmallKanaCells.end();
    // For example, a normal cell at scale 1.5 is 28 × 1.5 = 42 points.
    return (small ? 20.0f : 28.0f) * scale;
}

QPointF KanaBoard::cell_origin(int cell, float scale)
{
    // Scaling each position from its own index keeps rounding errors from adding up along a row.
    // For example, cell 37 at scale 1.2 is column 1, row 2, which gives (48, 96).
    return {static_cast<float>(cell % kColumns * kCellUnits) * scale,
            static_cast<float>(cell / kColumns * kCellUnits) * scale};
}

void KanaBoard::click(int cell)
{
    // The caption comes from the script shown now, so the same cell adds ア or あ.
    if (is_enabled(cell))
        m_word += caption_at(cell);
}

QList<int> KanaBoard::cells_for(const QString &kana) const
{
    QList<int> cells;
    // An empty string runs no loop and returns an empty list, just as a miss does.
    for (const QChar c : kana) {
        int found = -1;
        // The first enabled cell whose caption matches wins.
        for (int i = 0; i < kCells && found < 0; ++i) {
            if (is_enabled(i) && caption_at(i) == c)
                found = i;
        }
        if (found < 0)
            return {};
        cells.append(found);
    }
    return cells;
}

} // namespace piyo
