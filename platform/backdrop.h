// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace piyo
{

// A client area with a back colour and a vector picture drawn at its natural size from the
// top-left corner, never stretched to the window. Where the build drew the picture already
// (":/images/x.png" beside ":/images/x.svg") and the screen has 96 pixels to the inch, that
// drawing is shown; else the SVG is rendered, through Qt's SVG image plugin, which brings the
// SVG library only to a screen that needs it.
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
    // The SVG's own size, read once.
    QSize svg_size() const;

    QString m_svg_path;
    QImage m_drawn;
    mutable QSize m_svg_size;
    QImage m_rendered; // the SVG rendered at the size last painted
    QColor m_back;
};

} // namespace piyo
