// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_cropper.h"

#include "picture_import.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace piyo
{

PictureCropper::PictureCropper(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
    setToolTip(QStringLiteral("ドラッグで絵を動かし、ホイールで大きくできます"));
}

// A new source starts at zoom 1, centred. changed is emitted at once, so the first square is told
// without a drag.
void PictureCropper::set_source(const QImage &image)
{
    m_source = image;
    m_zoom = 1.0;
    m_centre = QPointF(image.width() / 2.0, image.height() / 2.0);
    update();
    emit changed();
}

void PictureCropper::zoom_to(double zoom)
{
    // The zoom is held between the whole picture and kMaxZoom. The centre is replaced by the
    // centre of the square crop_square returns, so the next drag starts from where the square
    // really lies.
    m_zoom = std::clamp(zoom, whole_picture_zoom(m_source.size()), kMaxZoom);
    m_centre = crop_square(m_source.size(), m_zoom, m_centre).center();
    update();
    emit changed();
}

void PictureCropper::drag_by(const QPointF &pixels)
{
    // With a null source or zero width there is nothing to move, and the division below would
    // fail.
    if (m_source.isNull() || width() <= 0)
        return;
    const QRectF square = crop_square(m_source.size(), m_zoom, m_centre);
    // Dragging the picture right shows more of its left side.
    m_centre = crop_square(m_source.size(), m_zoom,
                           square.center() - pixels * (square.width() / width()))
                   .center();
    update();
    emit changed();
}

QImage PictureCropper::picture() const
{
    // The picture is cut from the same square that is painted, so the cell gets what the adult
    // sees.
    return cropped_picture(m_source, crop_square(m_source.size(), m_zoom, m_centre));
}

void PictureCropper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 252, 242));
    if (!m_source.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), m_source,
                          crop_square(m_source.size(), m_zoom, m_centre));
    } else {
        painter.setPen(Qt::gray);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("ここに絵のファイルを\nドロップできます"));
    }
    painter.setPen(QPen(Qt::darkGray, 1));
    // Pulled in by one pixel so that the whole frame lies inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureCropper::mousePressEvent(QMouseEvent *event)
{
    m_last_mouse = event->position();
}

void PictureCropper::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The move is taken from the last point seen, which the press sets first, so each event moves
    // by its own step.
    drag_by(event->position() - m_last_mouse);
    m_last_mouse = event->position();
}

void PictureCropper::wheelEvent(QWheelEvent *event)
{
    // A positive vertical delta zooms in by 1.1. Any other value divides by 1.1. zoom_to keeps the
    // result in range.
    zoom_to(m_zoom * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
}

} // namespace piyo
