// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_rules.h"

#include "clock.h"
#include "colours.h"
#include "shared_state.h"
#include "spelling.h"

#include <algorithm>

namespace piyo
{

float quiz_scale(float layoutScale, int clientWidth)
{
    // Fits whichever is smaller, the height scale or the width scale; e.g. a client 616 wide gives
    // 616 / 770 = 0.8, which wins over a layout scale of 1.0.
    return std::min(layoutScale, static_cast<float>(clientWidth) / kQuizDesignWidth);
}

PictureSource picture_source(const QImage &sheet, const QImage &large, PictureCell cell)
{
    const QRect small(cell.column * kCellSize, cell.row * kCellSize, kCellSize, kCellSize);
    // Without a large sheet the small cell is copied as it is, unsmoothed.
    if (large.isNull())
        return {&sheet, small, false};
    // The small rectangle is scaled by kLargeTimes; e.g. cell (2, 1) goes from (200, 100, 100 x
    // 100) to (800, 400, 400 x 400).
    return {&large,
            QRect(small.topLeft() * kLargeTimes, small.size() * kLargeTimes), true};
}

std::optional<KanaScript> board_for_mode(const QString &kanaMode)
{
    // Any other string, the mixed mode included, gives no board.
    if (kanaMode == kHiraganaMode)
        return KanaScript::Hiragana;
    if (kanaMode == kKatakanaMode)
        return KanaScript::Katakana;
    return std::nullopt;
}

bool is_mixed_mode(const QString &kanaMode)
{
    return kanaMode == kMixedMode;
}

PictureCell draw_picture(RandomSource &random)
{
    random.restart_from_clock();
    // Each draw restarts the source, then takes the column before the row; e.g. a draw of 0.99
    // gives 7.92, which is column 7.
    const int column = static_cast<int>(random.next() * kSetColumns);
    const int row = static_cast<int>(random.next() * kSetRows);
    // A source that strays to 1.0 must still name a picture of the sheet.
    return {std::clamp(column, 0, kSetColumns - 1), std::clamp(row, 0, kSetRows - 1)};
}

PictureCell draw_picture(RandomSource &random, const WordTable &words)
{
    const int count = picture_count(words);
    // A full set, or one with no pictures at all, falls back to the plain draw, which can return
    // any cell.
    if (count == kSetWords || count == 0)
        return draw_picture(random);
    random.restart_from_clock();
    // Picks the pick-th filled cell in column-then-row order; e.g. with 30 pictures, a draw of 0.5
    // picks index 15, the sixteenth filled cell.
    const int pick = std::clamp(static_cast<int>(random.next() * count), 0, count - 1);
    int seen = 0;
    for (int c = 0; c < kSetColumns; ++c) {
        for (int r = 0; r < kSetRows; ++r) {
            // The && short-circuits, so seen counts filled cells only.
            if (has_picture(words, c, r) && seen++ == pick)
                return {c, r};
        }
    }
    return {};
}

PictureCell draw_picture(RandomSource &random, const WordTable &words,
                         std::vector<PictureCell> &asked)
{
    const int count = picture_count(words);
    // A set with kFewPictures or more, or with none, uses the draw above, and asked is left
    // untouched.
    if (count >= kFewPictures || count == 0)
        return draw_picture(random, words);
    const auto was_asked = [&asked](int c, int r) {
        return std::find(asked.begin(), asked.end(), PictureCell{c, r}) != asked.end();
    };
    int left = 0;
    for (int c = 0; c < kSetColumns; ++c)
        for (int r = 0; r < kSetRows; ++r)
            left += has_picture(words, c, r) && !was_asked(c, r) ? 1 : 0;
    // Once every picture has been asked, the list is cleared and all pictures are drawn from
    // again; e.g. a set of 12 starts over on its thirteenth draw.
    if (left == 0) {
        asked.clear();
        left = count;
    }
    random.restart_from_clock();
    // The draw is taken among the pictures not yet asked, not among all of them.
    const int pick = std::clamp(static_cast<int>(random.next() * left), 0, left - 1);
    int seen = 0;
    for (int c = 0; c < kSetColumns; ++c) {
        for (int r = 0; r < kSetRows; ++r) {
            if (has_picture(words, c, r) && !was_asked(c, r) && seen++ == pick) {
                // Recording the cell here means it will not be drawn again until the list is
                // cleared.
                asked.push_back({c, r});
                return {c, r};
            }
        }
    }
    return {};
}

KanaScript board_for_word(qint16 kind, RandomSource &random)
{
    if (kind == 1)
        return KanaScript::Katakana;
    // A draw below 0.5 gives the katakana board, and anything from 0.5 up gives hiragana.
    return static_cast<int>(random.next() * 2) == 0 ? KanaScript::Katakana : KanaScript::Hiragana;
}

KanaScript board_for_question(const QString &kanaMode, const QString &wordBoard, qint16 kind,
                              RandomSource &random)
{
    // The precedence is the word's own board, then the quiz's script, then a per-word choice; the
    // source is drawn from only in that last case.
    if (const std::optional<KanaScript> own = board_for_mode(wordBoard))
        return *own;
    if (const std::optional<KanaScript> quiz = board_for_mode(kanaMode))
        return *quiz;
    return board_for_word(kind, random);
}

bool is_right_answer(const QString &answer, const WordTable &words, PictureCell cell)
{
    if (answer == words.hiragana_words[cell.column][cell.row] ||
        answer == words.katakana_words[cell.column][cell.row])
        return true;
    for (const QString &other : words.other_words[cell.column][cell.row]) {
        // Other names are turned into both scripts so either board matches; empty entries are
        // skipped, so an empty answer never matches one.
        if (!other.isEmpty() && (answer == to_hiragana(other) || answer == to_katakana(other)))
            return true;
    }
    return false;
}

QString hint_for(const WordTable &words, PictureCell cell, KanaScript shown)
{
    const QString &name = shown == KanaScript::Hiragana
                              ? words.hiragana_words[cell.column][cell.row]
                              : words.katakana_words[cell.column][cell.row];
    // An empty name gives an empty hint.
    return name.left(1);
}

QString question_caption(int questionIndex)
{
    if (questionIndex == 0)
        return QStringLiteral("だい１もん");
    // From the second question on, the digit is ASCII; index 1 gives "だい2もん".
    return QStringLiteral("だい%1もん").arg(questionIndex + 1);
}

QString tile_caption(int tile)
{
    // Tile 0 reads "10" and tile 9 reads "100".
    return QString::number((tile + 1) * 10);
}

QColor tile_colour(int tile)
{
    // Tiles take palette16 entries 5 to 14.
    return palette16(5 + tile);
}

int tile_top_units(int tile)
{
    // Tile 0 sits at 225, and each later tile is 25 units higher, up to tile 9 at 0.
    return 225 - 25 * tile;
}

} // namespace piyo
