// SPDX-License-Identifier: GPL-3.0-or-later
#include "backdrop.h"

#include <QPainter>
#include <QSvgRenderer>

namespace piyo
{

namespace
{
QString drawing_path(const QString &svgPath)
{
    QString path = svgPath;
    if (path.endsWith(QLatin1String(".svg")))
        path.chop(4);
    return path + QStringLiteral(".png");
}
} // namespace

Backdrop::Backdrop(const QString &svgPath, const QColor &back, QWidget *parent)
    : QWidget(parent), m_svg_path(svgPath), m_drawn(drawing_path(svgPath)), m_back(back)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool Backdrop::drawn_at_build() const
{
    // The pictures are drawn for 96 pixels to the inch.
    return !m_drawn.isNull() && logicalDpiX() == 96 && devicePixelRatio() == 1;
}

QSvgRenderer *Backdrop::renderer() const
{
    if (!m_renderer)
        m_renderer = new QSvgRenderer(m_svg_path, const_cast<Backdrop *>(this));
    return m_renderer;
}

QSize Backdrop::picture_size() const
{
    if (drawn_at_build())
        return m_drawn.size();
    const double factor = logicalDpiX() / 96.0;
    return (QSizeF(renderer()->defaultSize()) * factor).toSize();
}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    if (drawn_at_build()) {
        painter.drawImage(0, 0, m_drawn);
    } else if (renderer()->isValid()) {
        // Drawing that strays outside the picture's frame stays hidden, as on paper.
        const QRectF frame(QPointF(0, 0), QSizeF(picture_size()));
        painter.setClipRect(frame);
        renderer()->render(&painter, frame);
    }
}

} // namespace piyo
