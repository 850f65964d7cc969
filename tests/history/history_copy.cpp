// SPDX-License-Identifier: GPL-3.0-or-later
// One step of another copy of the game on a history file, as the game makes it:
//   history_copy <file> quiz <learner> <score>   a whole quiz, started and ended now; prints
//                                                the quiz's id
//   history_copy <file> forget <learner>         the learner deleted now, beside the file and in it
// Exits 1 when the step could not be written.
#include "forgotten_learners.h"
#include "history_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    piyo::HistoryStore store;
    if (!store.open(args[1])) {
        qWarning("open: %s", qPrintable(store.error()));
        return 1;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (args[2] == QLatin1String("quiz") && args.size() == 5) {
        piyo::QuizRow quiz;
        quiz.learner = args[3];
        quiz.started = now;
        quiz.set_name = QStringLiteral("doubutu");
        quiz.kana_mode = QStringLiteral("ひらがな");
        const std::optional<qint64> id = store.add_quiz(quiz);
        if (!id || !store.finish_quiz(*id, now.addMSecs(1), args[4].toInt())) {
            qWarning("quiz: %s", qPrintable(store.error()));
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(*id));
        return 0;
    }
    if (args[2] == QLatin1String("forget")) {
        const QString beside = QFileInfo(args[1]).dir().filePath(piyo::kForgottenFile);
        if (!piyo::add_to_forgotten_file(beside, args[3], now) || !store.forget_learner(args[3], now)) {
            qWarning("forget: %s", qPrintable(store.error()));
            return 1;
        }
        return 0;
    }
    return 2;
}
