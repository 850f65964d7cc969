// SPDX-License-Identifier: GPL-3.0-or-later
// Writes answers into a history file as fast as it can, as one copy of the game would:
// history_writer <file> <learner> <count>. Exits 1 on the first row it could not write.
#include "history_store.h"

#include <QCoreApplication>
#include <QTimeZone>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    piyo::HistoryStore store;
    if (!store.open(args[1])) {
        qWarning("open: %s", qPrintable(store.error()));
        return 1;
    }
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        piyo::AnswerRow a;
        a.at = QDateTime::currentDateTimeUtc();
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
