// SPDX-License-Identifier: GPL-3.0-or-later
// The form of VectorPicture for builds with Qt SVG.
#include "vector_picture.h"

#include <QSvgRenderer>

namespace piyo
{

struct VectorPicture::Form {
    QSvgRenderer renderer;
};

VectorPicture::VectorPicture(const QString &svgPath) : m_form(std::make_unique<Form>())
{
    m_form->renderer.load(svgPath);
}

VectorPicture::~VectorPicture() = default;

bool VectorPicture::isValid() const
{
    return m_form->renderer.isValid();
}

QSizeF VectorPicture::natural_size() const
{
    return m_form->renderer.defaultSize();
}

void VectorPicture::render(QPainter *painter, const QRectF &bounds) const
{
    m_form->renderer.render(painter, bounds);
}

} // namespace piyo
