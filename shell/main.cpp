// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("piyomoji"));
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.kotopiapri.piyomoji"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.svg")));
    return piyo::start_up();
}
