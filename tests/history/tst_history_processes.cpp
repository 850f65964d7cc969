// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of the game writing one history at the same time, as on a school's shared folder:
// every row of every copy arrives, even when they all create the file at once.
#include "history_store.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace piyo;

class tst_history_processes : public QObject
{
    Q_OBJECT
private slots:
    void no_row_is_lost_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("created by the writers") << false;
        QTest::newRow("already there") << true;
    }
    void no_row_is_lost()
    {
        QFETCH(bool, fileExists);
        QTemporaryDir dir;
        const QString path = dir.filePath(kHistoryFile);
        if (fileExists) {
            HistoryStore first;
            QVERIFY(first.open(path));
        }
        constexpr int kWriters = 2;
        constexpr int kRows = 300;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < kWriters; ++w) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral(HISTORY_WRITER),
                     {path, QStringLiteral("copy%1").arg(w), QString::number(kRows)});
            writers.push_back(std::move(p));
        }
        for (auto &p : writers) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        HistoryStore store;
        QVERIFY(store.open(path));
        QCOMPARE(store.schema_version(), HistoryStore::kSchemaVersion);
        QCOMPARE(store.answers().size(), size_t(kWriters * kRows));
        for (int w = 0; w < kWriters; ++w) {
            const std::vector<AnswerRow> rows = store.answers(QStringLiteral("copy%1").arg(w));
            QCOMPARE(rows.size(), size_t(kRows));
            QSet<QString> seen;
            for (const AnswerRow &a : rows)
                seen.insert(a.spelled);
            QCOMPARE(seen.size(), kRows);
        }
    }
};

QTEST_MAIN(tst_history_processes)
#include "tst_history_processes.moc"
