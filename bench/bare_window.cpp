// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline the game's start is measured against: a bare Qt window with 100 buttons.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    for (int i = 0; i < 100; ++i)
        (new QPushButton(QStringLiteral("ぼたん"), &window))->setGeometry(i % 10 * 100, i / 10 * 70, 96, 64);
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
