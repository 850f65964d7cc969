// SPDX-License-Identifier: GPL-3.0-or-later
// Where the score screen puts its labels and buttons: everything follows from the height of
// its client area, so the screen looks the same at any resolution.
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

namespace piyo
{

struct ScoreLayout {
    // The layout unit, a fifth of the height, and a fifth of that; whole pixels.
    int u = 0;
    int a = 0;
    // Unrounded; the screen rounds each value to whole pixels when it places the control.
    QRectF Label1;
    QRectF Label2;
    QRectF Label3;
    QRectF cmdkekka;
    QRectF Command1;
    QRectF Command2;
    QRectF Command3;
    // Whole points.
    int label1_points = 0;
    int label2_points = 0;
    int label3_points = 0;
    int button_points = 0;
};

ScoreLayout score_layout(const QSize &client);

// A text as a centred label draws it, in pixels: the label centres the advance, and the ink
// runs from inkLeft to inkRight measured from where the advance begins.
struct TextExtent {
    double advance = 0;
    double inkLeft = 0;
    double inkRight = 0;
};

// A score wider than its label (100 in the large bold face) would be cut off at both edges
// and run under "てん". Widens Label2 about its centre, so that the digits stay where two
// digits stand, and moves Label3 right until "てん" starts clear of them. Scores that fit
// keep the places above.
void make_room_for_score(ScoreLayout &layout, const TextExtent &digits, const TextExtent &ten);
// The room kept between the ink and an edge or the other text: a fifth of the small unit.
double score_room(const ScoreLayout &layout);

// Each of left, top, width and height to the nearest whole pixel.
QRect whole_pixels(const QRectF &rect);

// The score of a quiz: 10 points for each right answer, in plain digits.
QString score_caption(int correctCount);

} // namespace piyo
