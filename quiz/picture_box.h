// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>

namespace piyo
{

// A picture box that keeps its drawing in an off-screen image, so that it repaints itself
// and can serve as the source of copies while hidden.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    PictureBox(const QColor &back, QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    // Makes the drawing the picture itself, from the top-left corner.
    void set_picture(const QImage &picture);
    // Fills the drawing with the back colour.
    void clear();
    // Copies a part of an image stretched onto a rectangle of the drawing, without
    // smoothing unless asked. The screen shows it at the next repaint: call update() to show
    // it now.
    void stretch_from(const QImage &source, const QRect &sourceRect, const QRect &target,
                      bool smooth = false);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fit_image();

    QColor m_back;
    QImage m_image;
};

} // namespace piyo
