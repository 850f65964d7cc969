// SPDX-License-Identifier: GPL-3.0-or-later
// Design units: one unit is one pixel of a window whose client area is 556 pixels high.
#pragma once

#include <QSize>
#include <QtGlobal>

class QWidget;

namespace piyo
{

inline constexpr int kDesignClientHeight = 556;

// Pixels per design unit for a client area of this height, in single precision.
float layout_scale_for(int clientHeight);
// scale × n in single precision, rounded to the nearest integer with halves to even.
qint16 scale_units(float scale, int n);
// The same with the shared layout_scale.
qint16 scale_units(int n);
// The grown-ups' screens are drawn for a 1024 × 768 screen and grow with a larger one, so
// that a parent reads them from a chair; they never shrink below their design. Like the
// quiz, they grow with the screen's height as far as its width allows.
inline constexpr QSize kGrownUpDesignScreen(1024, 768);
double grown_up_scale(const QSize &screen);
// A length of the design, in pixels at 1024 × 768, on this screen.
int grown_up_length(int design, const QSize &screen);
// The window's size for a design size: grown with the screen, and never past 94 % of it.
QSize grown_up_size(const QSize &design, const QSize &screen);
// Width, Height, Left, Top: the order in which the controls are sized and moved.
void place_control(QWidget *control, int width, int height, int left, int top);

} // namespace piyo
