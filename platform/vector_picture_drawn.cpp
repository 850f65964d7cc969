// SPDX-License-Identifier: GPL-3.0-or-later
// The form of VectorPicture for builds without Qt SVG: the build's drawing, scaled.
#include "vector_picture.h"

#include <QPainter>

namespace piyo
{

struct VectorPicture::Form {
    QImage drawing;
};

VectorPicture::VectorPicture(const QString &svgPath) : m_form(std::make_unique<Form>())
{
    m_form->drawing.load(drawing_path(svgPath));
}

VectorPicture::~VectorPicture() = default;

bool VectorPicture::isValid() const
{
    return !m_form->drawing.isNull();
}

QSizeF VectorPicture::natural_size() const
{
    return m_form->drawing.size();
}

void VectorPicture::render(QPainter *painter, const QRectF &bounds) const
{
    if (!isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(bounds, m_form->drawing);
    painter->restore();
}

} // namespace piyo
