// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace piyo
{

// A client area with a back colour and a vector picture drawn at its natural size from the
// top-left corner, never stretched to the window. Where the build drew the picture already
// (":/images/x.pixels" beside ":/images/x.svg", see drawn_pixels.h) and the screen has 96
// pixels to the inch, that drawing is shown; else the SVG is rendered, through Qt's SVG image
// plugin, which brings the SVG library only to a screen that needs it. Where there is no such
// plugin (a Windows build whose Qt lacks SVG), the build's drawing is scaled instead.
class Backdrop : public QWidget
{
public:
    Backdrop(const QString &svgPath, const QColor &back, QWidget *parent = nullptr);
    // The picture's size on this screen: its size in inches at the screen's resolution.
    QSize picture_size() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawn_at_build() const;
    // The picture's own size, read once.
    QSize svg_size() const;

    QString m_svg_path;
    QImage m_drawn;
    mutable QSize m_svg_size;
    QImage m_rendered; // the SVG rendered at the size last painted
    QColor m_back;
};

// The picture of an SVG file at its size in pixels at 96 to the inch: the SVG's own size, or
// without the SVG plugin that of the build's drawing (x.pixels beside x.svg).
QSize vector_picture_size(const QString &svgPath);
// The picture drawn to that many pixels: the SVG rendered, or without the SVG plugin the build's
// drawing scaled smoothly. A null image where there is neither.
QImage vector_picture(const QString &svgPath, const QSize &pixels);

} // namespace piyo
