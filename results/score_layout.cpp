// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_layout.h"

#include <algorithm>
#include <cmath>

namespace piyo
{

// The units are whole pixels by integer division. For example, a 600 by 400 client gives u 80 and
// a 16. Label2 then spans x 216 to 376 and y 80 to 240, and the buttons start at x 600 − 160 =
// 440.
ScoreLayout score_layout(const QSize &client)
{
    const int H = client.height();
    const int W = client.width();
    ScoreLayout l;
    l.u = H / 5;
    l.a = l.u / 5;
    const double u = l.u;

    l.Label1 = QRectF(0, 0, W, u);
    l.Label2 = QRectF(2.7 * u, u, 2 * u, 2 * u);
    l.Label3 = QRectF(4.5 * u, 2 * u, u, 3 * l.a);
    // The buttons form a column flush with the right edge, from 3.75 u down to 4.75 u.
    const double left = W - 2 * u;
    l.Command1 = QRectF(left, 4 * u, 2 * u, 0.25 * u);
    l.cmdkekka = QRectF(left, 3.75 * u, 2 * u, 0.25 * u);
    l.Command2 = QRectF(left, 4.25 * u, 2 * u, 0.25 * u);
    l.Command3 = QRectF(left, 4.5 * u, 2 * u, 0.25 * u);

    // The labels and the buttons were designed against slightly different heights.
    l.label1_points = 60 * H / 579;
    l.label2_points = 120 * H / 579;
    l.label3_points = 40 * H / 579;
    l.button_points = 14 * H / 569;
    return l;
}

double score_room(const ScoreLayout &l)
{
    // The room never falls below one pixel: a = 16 gives 3.2, and a = 3 gives 1.
    return std::max(1.0, l.a / 5.0);
}

void make_room_for_score(ScoreLayout &l, const TextExtent &digits, const TextExtent &ten)
{
    const double room = score_room(l);
    const double centre = l.Label2.center().x();
    // How far the ink reaches from the centre of the advance, on whichever side it reaches
    // further.
    const double reach =
        std::max(digits.advance / 2 - digits.inkLeft, digits.inkRight - digits.advance / 2);
    const double needed = 2 * (reach + room);
    if (needed > l.Label2.width()) {
        l.Label2.setLeft(centre - needed / 2);
        l.Label2.setWidth(needed);
    }
    // These are the right end of the digits' ink about the centre and the left end of "てん"'s ink.
    // Label3 moves right only by the shortfall below the room.
    const double digitsRight = centre - digits.advance / 2 + digits.inkRight;
    const double tenLeft = l.Label3.center().x() - ten.advance / 2 + ten.inkLeft;
    if (tenLeft < digitsRight + room)
        l.Label3.translate(digitsRight + room - tenLeft, 0);
}

QRect whole_pixels(const QRectF &rect)
{
    const auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
    return {whole(rect.left()), whole(rect.top()), whole(rect.width()), whole(rect.height())};
}

QString score_caption(int correctCount)
{
    return QString::number(correctCount * 10);
}

} // namespace piyo
