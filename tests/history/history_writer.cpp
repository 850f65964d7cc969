// SPDX-License-Identifier: GPL-3.0-or-later
// Writes answers into a history file as fast as it can, as one copy of the game would:
// history_writer <file> <learner> <count> [<seconds>]. The rows are dated now, or that many
// seconds from now (a copy writing late what was answered earlier). Exits 1 on the first row
// it could not write.
#include "history_store.h"

#include <QCoreApplication>
#include <QTimeZone>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5)
        return 2;
    const qint64 shift = args.size() == 5 ? args[4].toLongLong() : 0;
    piyo::HistoryStore store;
    if (!store.open(args[1])) {
        qWarning("open: %s", qPrintable(store.error()));
        return 1;
    }
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        piyo::AnswerRow a;
        a.at = QDateTime::currentDateTimeUtc().addSecs(shift);
        a.learner = args[2];
        a.set_name = QStringLiteral("doubutu");
        a.column = i % 8;
        a.row = i % 6;
        a.spelled = QString::number(i);
        if (!store.add_answer(a)) {
            qWarning("row %d: %s", i, qPrintable(store.error()));
            return 1;
        }
    }
    return 0;
}
