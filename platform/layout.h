// SPDX-License-Identifier: GPL-3.0-or-later
// Design units: one unit is one pixel of a window whose client area is 556 pixels high.
#pragma once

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
// Width, Height, Left, Top: the order in which the controls are sized and moved.
void place_control(QWidget *control, int width, int height, int left, int top);

} // namespace piyo
