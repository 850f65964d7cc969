// SPDX-License-Identifier: GPL-3.0-or-later
// What a quiz decides without a window: which picture and board come next, whether an answer
// is right, what the hint, the question number and the score tiles show.
#pragma once

#include "kana_board.h"
#include "picture_set.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace piyo
{

class RandomSource;

// A picture of the sheet by column (0 to 7) and row (0 to 5).
struct PictureCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const PictureCell &, const PictureCell &) = default;
};

// The quiz screen is designed 770 units wide. Scaled by the height alone it would run off
// the right edge of a narrow screen (5:4, or a window without a title bar), cutting off the
// あ column and the score tiles; there it is scaled down to the width instead.
inline constexpr int kQuizDesignWidth = 770;
float quiz_scale(float layoutScale, int clientWidth);

// Where a question's picture is copied from: the high-resolution sheet, smoothly scaled,
// when the set has one; else the sheet's own 100 x 100 pixels, as they are.
struct PictureSource {
    const QImage *image = nullptr;
    QRect rect;
    bool smooth = false;
};
PictureSource picture_source(const QImage &sheet, const QImage &large, PictureCell cell);

// The board a quiz opens with for its script; none for the mixed quiz, whose questions
// choose their own boards.
std::optional<KanaScript> board_for_mode(const QString &kanaMode);
bool is_mixed_mode(const QString &kanaMode);

// Restarts the source from the clock and draws the column, then the row. Any picture may
// come again, even twice in a row.
PictureCell draw_picture(RandomSource &random);
// The same for a set that may have empty cells: a full set draws as above; one with empty
// cells draws once among the cells that hold a picture, so an empty cell is never asked.
PictureCell draw_picture(RandomSource &random, const WordTable &words);
// A set with fewer pictures than this would ask the same few pictures again and again.
inline constexpr int kFewPictures = 20;
// The draw of a quiz: a set with few pictures draws among those not yet in `asked` (and
// adds the one drawn) until each has been asked, then starts over; any other set draws as
// above, and `asked` is left as it is.
PictureCell draw_picture(RandomSource &random, const WordTable &words,
                         std::vector<PictureCell> &asked);
// The board of a question in the mixed quiz: a word written in katakana always gets the
// katakana board; for the others a coin is tossed.
KanaScript board_for_word(qint16 kind, RandomSource &random);
// The board of any question: `wordBoard` where the word brings one ("ひらがな" or "カタカナ":
// a practice asks a missed word on the board it was missed on), else the quiz's script's, and
// in the mixed quiz as board_for_word.
KanaScript board_for_question(const QString &kanaMode, const QString &wordBoard, qint16 kind,
                              RandomSource &random);

// Either name of the picture is right, character for character, whichever board is shown;
// so is any of its other names, typed on either board (おれんじ or オレンジ).
bool is_right_answer(const QString &answer, const WordTable &words, PictureCell cell);
// The first kana of the picture's own name in the script of the board shown.
QString hint_for(const WordTable &words, PictureCell cell, KanaScript shown);
// "だい１もん" for the first question (as designed, a full-width digit), then だい2もん on.
QString question_caption(int questionIndex);

inline constexpr int kTiles = 10;
// Tile i lights for the (i + 1)-th right answer and reads its score so far.
QString tile_caption(int tile);
QColor tile_colour(int tile);
// The tiles stack from the bottom of their panel upwards.
int tile_top_units(int tile);

} // namespace piyo
