// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawn_pixels.h"
#include "start_up.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("piyomoji"));
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.kotopiapri.piyomoji"));
    // Drawn at build time at the sizes a title bar asks for; the SVG where the build could not.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        const QImage image =
            piyo::read_drawn_pixels(QStringLiteral(":/images/icon/%1/icon.pixels").arg(size));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(icon.isNull() ? QIcon(QStringLiteral(":/images/icon.svg")) : icon);
    return piyo::start_up();
}
