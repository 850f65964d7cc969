// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a screen's backdrop picture at its own size (96 pixels to the inch), drawn as the
// screen would draw it, so that the screen shows the finished picture instead of rendering the
// SVG at every start: as its pixels when OUTPUT ends in ".pixels" (what the program carries, see
// drawn_pixels.h), as PNG otherwise.
// Usage: render_backdrop PICTURE.svg OUTPUT
#include "drawn_pixels.h"
#include "plain_png.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace
{
// Through straight alpha, as the PNG the screen read before held them: each pixel as it was.
bool write_pixels(const QImage &image, const QString &path)
{
    QFile file(path);
    const QByteArray bytes =
        piyo::drawn_pixels_bytes(image.convertToFormat(QImage::Format_ARGB32));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: render_backdrop PICTURE.svg OUTPUT\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_backdrop: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF frame(QPointF(0, 0), QSizeF(svg.defaultSize()));
    painter.setClipRect(frame);
    svg.render(&painter, frame);
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!(out.endsWith(QLatin1String(".pixels")) ? write_pixels(image, out)
                                                 : piyo::write_plain_png(image, out))) {
        std::fprintf(stderr, "render_backdrop: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
