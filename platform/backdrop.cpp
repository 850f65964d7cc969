// SPDX-License-Identifier: GPL-3.0-or-later
#include "backdrop.h"

#include "vector_picture.h"

#include <QPainter>

namespace piyo
{

Backdrop::Backdrop(const QString &svgPath, const QColor &back, QWidget *parent)
    : QWidget(parent), m_svg_path(svgPath), m_drawn(VectorPicture::drawing_path(svgPath)), m_back(back)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool Backdrop::drawn_at_build() const
{
    // The pictures are drawn for 96 pixels to the inch.
    return !m_drawn.isNull() && logicalDpiX() == 96 && devicePixelRatio() == 1;
}

Backdrop::~Backdrop() = default;

const VectorPicture &Backdrop::picture() const
{
    if (!m_picture)
        m_picture = std::make_unique<VectorPicture>(m_svg_path);
    return *m_picture;
}

QSize Backdrop::picture_size() const
{
    if (drawn_at_build())
        return m_drawn.size();
    const double factor = logicalDpiX() / 96.0;
    return (QSizeF(picture().natural_size()) * factor).toSize();
}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    if (drawn_at_build()) {
        painter.drawImage(0, 0, m_drawn);
    } else if (picture().isValid()) {
        // Drawing that strays outside the picture's frame stays hidden, as on paper.
        const QRectF frame(QPointF(0, 0), QSizeF(picture_size()));
        painter.setClipRect(frame);
        picture().render(&painter, frame);
    }
}

} // namespace piyo
