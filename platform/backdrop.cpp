// SPDX-License-Identifier: GPL-3.0-or-later
#include "backdrop.h"

#include <QPainter>
#include <QSvgRenderer>

namespace piyo
{

Backdrop::Backdrop(const QString &svgPath, const QColor &back, QWidget *parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(svgPath, this)), m_back(back)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize Backdrop::picture_size() const
{
    // The pictures are drawn for 96 pixels to the inch.
    const double factor = logicalDpiX() / 96.0;
    return (QSizeF(m_renderer->defaultSize()) * factor).toSize();
}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    if (m_renderer->isValid()) {
        // Drawing that strays outside the picture's frame stays hidden, as on paper.
        const QRectF frame(QPointF(0, 0), QSizeF(picture_size()));
        painter.setClipRect(frame);
        m_renderer->render(&painter, frame);
    }
}

} // namespace piyo
