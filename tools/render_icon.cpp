// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program icon to PNG files of the sizes desktops ask for; with --pixels, to the
// pixels files the program carries for its windows (see drawn_pixels.h).
// Usage: render_icon [--pixels] ICON.svg OUTPUT_FOLDER NAME SIZE...
//        (writes OUTPUT_FOLDER/SIZE/NAME.png, or NAME.pixels)
#include <QDir>
#include <QFile>
#include "drawn_pixels.h"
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
    const bool pixels = argc > 1 && QByteArray(argv[1]) == "--pixels";
    char **args = argv + (pixels ? 1 : 0);
    const int count = argc - (pixels ? 1 : 0);
    if (count < 5) {
        std::fputs("usage: render_icon [--pixels] ICON.svg OUTPUT_FOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(args[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", args[1]);
        return 1;
    }
    for (int i = 4; i < count; ++i) {
        const int size = QByteArray(args[i]).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString folder =
            QDir(QString::fromLocal8Bit(args[2])).filePath(QString::number(size));
        QDir().mkpath(folder);
        const QString out = QDir(folder).filePath(QString::fromLocal8Bit(args[3]) +
                                                  (pixels ? ".pixels" : ".png"));
        bool written = false;
        if (pixels) {
            // Through straight alpha, as the PNG the program read before held them.
            const QByteArray bytes =
                piyo::drawn_pixels_bytes(image.convertToFormat(QImage::Format_ARGB32));
            QFile file(out);
            written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                      file.write(bytes) == bytes.size() && file.flush();
        } else {
            written = piyo::write_plain_png(image, out);
        }
        if (!written) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
