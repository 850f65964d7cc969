// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

class QSvgRenderer;

namespace piyo
{

// A client area with a back colour and a vector picture drawn at its natural size from the
// top-left corner, never stretched to the window.
class Backdrop : public QWidget
{
public:
    Backdrop(const QString &svgPath, const QColor &back, QWidget *parent = nullptr);
    // The picture's size on this screen: its size in inches at the screen's resolution.
    QSize picture_size() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer;
    QColor m_back;
};

} // namespace piyo
