// SPDX-License-Identifier: GPL-3.0-or-later
#include "backdrop.h"

#include "drawn_pixels.h"

#include <QImageReader>
#include <QPainter>

namespace piyo
{

namespace
{
QString drawing_path(const QString &svgPath)
{
    // x.svg becomes x.pixels. A path without .svg keeps its whole name, so a.png becomes
    // a.png.pixels.
    QString path = svgPath;
    if (path.endsWith(QLatin1String(".svg")))
        path.chop(4);
    return path + QStringLiteral(".pixels");
}
} // namespace

QSize vector_picture_size(const QString &svgPath)
{
    // QImageReader gives an invalid size when no plugin reads the file. In that case the drawing's
    // size is used, which is zero by zero when there is no drawing either.
    const QSize size = QImageReader(svgPath).size();
    return size.isValid() ? size : read_drawn_pixels(drawing_path(svgPath)).size();
}

QImage vector_picture(const QString &svgPath, const QSize &pixels)
{
    QImageReader reader(svgPath);
    // Setting the scaled size makes the SVG render directly at the asked pixels rather than being
    // scaled afterwards.
    reader.setScaledSize(pixels);
    const QImage rendered = reader.read();
    if (!rendered.isNull())
        return rendered;
    const QImage drawing = read_drawn_pixels(drawing_path(svgPath));
    return drawing.isNull() ? drawing
                            : drawing.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Backdrop::Backdrop(const QString &svgPath, const QColor &back, QWidget *parent)
    : QWidget(parent), m_svg_path(svgPath), m_drawn(read_drawn_pixels(drawing_path(svgPath))), m_back(back)
{
    // paintEvent fills the whole rect first, so Qt need not clear the widget before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool Backdrop::drawn_at_build() const
{
    // The pictures are drawn for 96 pixels to the inch.
    return !m_drawn.isNull() && logicalDpiX() == 96 && devicePixelRatio() == 1;
}

QSize Backdrop::svg_size() const
{
    // The size is cached only once it is valid, so a failed read is tried again on the next call.
    if (!m_svg_size.isValid())
        m_svg_size = vector_picture_size(m_svg_path);
    return m_svg_size;
}

QSize Backdrop::picture_size() const
{
    if (drawn_at_build())
        return m_drawn.size();
    // For example, at 144 dots per inch the factor is 1.5, so a 640×480 picture shows at 960×720.
    const double factor = logicalDpiX() / 96.0;
    return (QSizeF(svg_size()) * factor).toSize();
}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    if (drawn_at_build()) {
        painter.drawImage(0, 0, m_drawn);
        return;
    }
    // Rendered into an image of the picture's size, so that drawing that strays outside the
    // picture's frame stays hidden, as on paper.
    const QSize size = picture_size();
    // This converts to device pixels: 960×720 at a ratio of 2 renders 1920×1440. The ratio set on
    // the image then draws it back at 960×720 logical pixels.
    const QSize pixels = (QSizeF(size) * devicePixelRatio()).toSize();
    if (pixels.isEmpty())
        return;
    // The SVG is rendered again only when the needed size changes, not on every paint.
    if (m_rendered.size() != pixels) {
        m_rendered = vector_picture(m_svg_path, pixels);
        m_rendered.setDevicePixelRatio(devicePixelRatio());
    }
    if (!m_rendered.isNull())
        painter.drawImage(0, 0, m_rendered);
}

} // namespace piyo
