// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours.h"

#include <QColor>
#include <QRect>
#include <QSize>

class QAbstractButton;
class QImage;
class QPainter;
class QWidget;

namespace piyo
{

// Copies a region of an image stretched onto a rectangle, pixel for pixel without smoothing.
void stretch_copy(QPainter &painter, const QRect &target, const QImage &source,
                  const QRect &sourceRect);

// The same with smoothing, for a source larger than its target: each target pixel is the
// average of the source pixels it covers.
void smooth_copy(QPainter &painter, const QRect &target, const QImage &source,
                 const QRect &sourceRect);

// The size of the whole screen; tests set one of their own (test_doubles.h).
QSize screen_size();

// A button or option button drawn in the graphical style: its back colour fills the face,
// and a selected option button stays pressed in. An invalid text colour keeps the default.
void paint_button(QAbstractButton *button, const QColor &back, const QColor &text = QColor());
// A plain back (and text) colour for a label, panel or window.
void paint_back(QWidget *widget, const QColor &back, const QColor &text = QColor());

} // namespace piyo
