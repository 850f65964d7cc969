// SPDX-License-Identifier: GPL-3.0-or-later
// Another copy of the game in the middle of a long write: holds the history's write lock.
//   history_holder <file> immediate|exclusive <milliseconds>
// "immediate" holds the lock a writer takes (others may still read), "exclusive" the one it
// takes to commit (others may not even read). Prints "held" once it holds it; lets go after
// the time, or as soon as a line arrives on its input.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    int code = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hold"));
        db.setDatabaseName(args[1]);
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("PRAGMA busy_timeout = 20000")) ||
            !q.exec(args[2] == QLatin1String("exclusive") ? QStringLiteral("BEGIN EXCLUSIVE")
                                                          : QStringLiteral("BEGIN IMMEDIATE"))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
        std::printf("held\n");
        std::fflush(stdout);
        std::atomic<bool> release{false};
        std::thread input([&release] {
            std::string line;
            std::getline(std::cin, line);
            release = true;
        });
        input.detach();
        QElapsedTimer held;
        held.start();
        while (!release && held.elapsed() < args[3].toLongLong())
            QThread::msleep(10);
        if (!q.exec(QStringLiteral("ROLLBACK")))
            code = 1;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hold"));
    std::printf("released\n");
    std::fflush(stdout);
    std::_Exit(code); // the input thread may still wait for a line
}
