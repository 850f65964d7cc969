// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game sharing its folder with others, driven through the real records table
// and learner screen (offscreen). Several are started at once by the shared-folder test.
//
//   game_copy FOLDER TAG COUNT quizzes   finishes COUNT quizzes; the table is closed unnamed
//   game_copy FOLDER TAG COUNT named     the same, with each table left open a moment and then
//                                        named TAG-i with OK
//   game_copy FOLDER TAG COUNT learners  adds the learners TAGi, i from 0 to COUNT - 1
//
// Each quiz is dated "TAG-i", so that every record can be told apart. Prints the longest wait
// for the folder's lock in milliseconds and the number of messages that a parent would have
// seen (none is expected); the messages themselves go to the error output, a line each.
// GAME_COPY_LOCK_MS="WAIT AGE", when set, shortens the lock's wait and left-behind age.
#include "folder_lock.h"
#include "fonts.h"
#include "frmkekka.h"
#include "frmsiyousya.h"
#include "clock.h"
#include "message_box.h"
#include "program_folder.h"
#include "shared_state.h"
#include "test_doubles.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

using namespace piyo;

namespace
{
void finish_quiz(const QString &tag, int i, bool named)
{
    SharedState &s = shared_state();
    s.record_pending = true;
    s.kana_mode = QStringLiteral("ひらがな");
    s.correct_count = static_cast<qint16>(i % 11);
    test_doubles().today = QStringLiteral("%1-%2").arg(tag).arg(i);
    frmkekka table; // appends the quiz, as the score screen's load does
    if (!named)
        return;
    // The table stays open while the other copies store their quizzes.
    QThread::msleep(QRandomGenerator::global()->bounded(0, 15));
    table.findChild<QLineEdit *>(QStringLiteral("txtnamae"))
        ->setText(QStringLiteral("%1-%2").arg(tag).arg(i));
    table.findChild<QPushButton *>(QStringLiteral("cmdok"))->click();
}

void add_learner(const QString &name)
{
    frmsiyousya screen;
    screen.findChild<QPushButton *>(QStringLiteral("Option3"))->click();
    screen.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
    screen.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    install_font_substitutes();
    test_doubles().program_folder = QString::fromLocal8Bit(argv[1]);
    message_test::enable(); // a message counts as a failure instead of waiting for a click
    if (const QList<QByteArray> times = qgetenv("GAME_COPY_LOCK_MS").split(' '); times.size() == 2) {
        test_doubles().lock_wait = std::chrono::milliseconds(times[0].toInt());
        test_doubles().lock_left_behind = std::chrono::milliseconds(times[1].toInt());
    }
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    const QByteArray mode = argv[4];
    for (int i = 0; i < count; ++i) {
        if (mode == "learners")
            add_learner(tag + QString::number(i));
        else
            finish_quiz(tag, i, mode == "named");
    }
    std::printf("%lld %lld\n", static_cast<long long>(longest_lock_wait().count()),
                static_cast<long long>(message_test::shown().size()));
    for (const ShownMessage &m : message_test::shown())
        std::fprintf(stderr, "%s\n", QString(m.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8().constData());
    return 0;
}
