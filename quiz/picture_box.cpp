// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_box.h"

#include "drawing.h"

#include <QPainter>

namespace piyo
{

PictureBox::PictureBox(const QColor &back, QWidget *parent) : QFrame(parent), m_back(back)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::set_picture(const QImage &picture)
{
    m_image = picture.convertToFormat(QImage::Format_RGB32);
}

void PictureBox::clear()
{
    fit_image();
    m_image.fill(m_back);
}

void PictureBox::stretch_from(const QImage &source, const QRect &sourceRect, const QRect &target,
                              bool smooth)
{
    fit_image();
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    if (smooth)
        smooth_copy(painter, target, source, sourceRect);
    else
        stretch_copy(painter, target, source, sourceRect);
}

void PictureBox::fit_image()
{
    // The drawing covers the inside of the box; what was drawn stays where it was. Sizes are
    // checked here rather than on resize, as a hidden box hears of its size only when shown.
    const QSize inside = contentsRect().size();
    if (inside.isEmpty() ||
        (m_image.width() >= inside.width() && m_image.height() >= inside.height()))
        return;
    QImage grown(inside.expandedTo(m_image.size()), QImage::Format_RGB32);
    grown.fill(m_back);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    {
        fit_image();
        QPainter painter(this);
        const QRect inside = contentsRect();
        painter.fillRect(inside, m_back);
        painter.drawImage(inside.topLeft(), m_image);
    }
    QFrame::paintEvent(event); // the border
}

} // namespace piyo
