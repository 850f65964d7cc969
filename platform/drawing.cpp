// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include "test_doubles.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <array>

namespace piyo
{

// Helpers for drawing pictures and colouring widgets. Two image copies differ only in how a region
// is sampled when it is stretched or shrunk. The screen size comes from a test's value first, then
// the primary screen, then 1024×768. Buttons take their colours from a style sheet; other widgets
// take them from their palette.
void stretch_copy(QPainter &painter, const QRect &target, const QImage &source,
                  const QRect &sourceRect)
{
    // Saving and restoring keeps the caller's render hints after smoothing is switched off here.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, source, sourceRect);
    painter.restore();
}

void smooth_copy(QPainter &painter, const QRect &target, const QImage &source,
                 const QRect &sourceRect)
{
    // QImage::scaled averages over the whole area when it shrinks; a painter's smooth
    // transform only blends neighbours and would leave a 400 px picture grainy at 43 px.
    const QImage scaled = source.copy(sourceRect).scaled(target.size(), Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation);
    // The scaled copy already has the target's size, so it is drawn at the corner without further
    // scaling.
    painter.drawImage(target.topLeft(), scaled);
}


QSize screen_size()
{
    // A default QSize is invalid, so a test that sets no size falls through to the real screen.
    if (test_doubles().screen_size.isValid())
        return test_doubles().screen_size;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size();
    return {1024, 768};
}

void paint_button(QAbstractButton *button, const QColor &back, const QColor &text)
{
    const QString textRule =
        text.isValid() ? QStringLiteral("color: %1;").arg(text.name()) : QString();
    // The same back colour gives the border and the pressed face: for #c0c0c0, darker(150) makes a
    // border of #808080, and darker(115) makes a slightly darker face while pressed or checked.
    button->setStyleSheet(
        QStringLiteral(
            "QAbstractButton { background-color: %1; %2 border: 2px outset %3; padding: 0px; }"
            "QAbstractButton:pressed, QAbstractButton:checked { background-color: %4;"
            " border: 2px inset %3; }"
            "QAbstractButton:disabled { color: #808080; }"
            "QAbstractButton:focus { outline: none; }")
            .arg(back.name(), textRule, back.darker(150).name(), back.darker(115).name()));
}

void paint_back(QWidget *widget, const QColor &back, const QColor &text)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, back);
    if (text.isValid())
        pal.setColor(QPalette::WindowText, text);
    widget->setPalette(pal);
    // Without this, the palette's Window colour is not painted behind a child widget.
    widget->setAutoFillBackground(true);
}

} // namespace piyo
