// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace piyo
{

// Shows the square a picture is cut to, at the size a child sees it in the quiz: drag to
// move the picture, turn the wheel (or use zoom_to) to go nearer.
class PictureCropper : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMaxZoom = 8.0;

    explicit PictureCropper(QWidget *parent = nullptr);

    // A new picture to cut, shown whole in its shorter side, centred.
    void set_source(const QImage &image);
    const QImage &source() const { return m_source; }
    void zoom_to(double zoom);
    double zoom() const { return m_zoom; }
    // Moves the square by this many of the widget's pixels, as a drag does.
    void drag_by(const QPointF &pixels);
    // The square as the set keeps it; null without a picture.
    QImage picture() const;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QImage m_source;
    double m_zoom = 1.0;
    QPointF m_centre;
    QPointF m_last_mouse;
};

} // namespace piyo
