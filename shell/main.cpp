// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("piyomoji"));
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.kotopiapri.piyomoji"));
    // Drawn at build time at the sizes a title bar asks for; the SVG where the build could not.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        const QString png = QStringLiteral(":/images/icon/%1/icon.png").arg(size);
        if (QFile::exists(png))
            icon.addFile(png, QSize(size, size));
    }
    QApplication::setWindowIcon(icon.isNull() ? QIcon(QStringLiteral(":/images/icon.svg")) : icon);
    return piyo::start_up();
}
