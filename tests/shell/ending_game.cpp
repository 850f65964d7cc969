// SPDX-License-Identifier: GPL-3.0-or-later
// The game as it runs, started by tst_program_end: the real start-up, screens and speech
// engine in a folder of the test's. Once the file "go" appears in the folder it ends the game
// one way (argument 2): "menu" the start screen's おわり, "close" the start screen's close box,
// "score" the score screen's おわりにする. Argument 3 names what else runs: "speech" a word is
// said first (the test's speech service never answers), "stuck" a service that never stops
// when asked at the end.
#include "app_exit.h"
#include "screens.h"
#include "speaker.h"
#include "start_up.h"
#include "test_doubles.h"
#include "tts_speaker.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <condition_variable>
#include <cstdio>
#include <mutex>

using namespace piyo;

namespace
{
QWidget *shown_screen(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

void end_the_game(const QString &way)
{
    if (way == QLatin1String("score")) {
        QWidget *start = shown_screen("frmhajime");
        QWidget *score = open_screen(ScreenId::Score);
        if (start)
            start->close();
        score->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    } else if (way == QLatin1String("close")) {
        shown_screen("frmhajime")->close();
    } else {
        shown_screen("frmhajime")->findChild<QAction *>(QStringLiteral("mnuend"))->trigger();
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString way = QString::fromLocal8Bit(argv[2]);
    const QString also = QString::fromLocal8Bit(argv[3]);
    test_doubles().program_folder = folder;
    test_doubles().settings_file = QDir(folder).filePath(QStringLiteral("settings.ini"));
    register_tts_speaker();

    if (also == QLatin1String("stuck")) {
        add_step_before_end([] {
            std::mutex never;
            std::condition_variable answered;
            std::unique_lock lock(never);
            answered.wait(lock, [] { return false; });
        });
    }
    QTimer::singleShot(0, [also] {
        if (also == QLatin1String("speech"))
            speaker().speak({QStringLiteral("きりん")});
        std::puts("up");
        std::fflush(stdout);
    });
    QTimer go;
    QObject::connect(&go, &QTimer::timeout, [&go, folder, way] {
        if (!QFile::exists(QDir(folder).filePath(QStringLiteral("go"))))
            return;
        go.stop();
        end_the_game(way);
    });
    go.start(20);
    return start_up();
}
