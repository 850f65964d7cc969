// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a screen's backdrop picture to PNG at its own size (96 pixels to the inch), drawn as
// the screen would draw it, so that the screen shows the finished picture instead of rendering
// the SVG at every start.
// Usage: render_backdrop PICTURE.svg OUTPUT.png
#include "plain_png.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: render_backdrop PICTURE.svg OUTPUT.png\n", stderr);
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
    if (!piyo::write_plain_png(image, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "render_backdrop: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
