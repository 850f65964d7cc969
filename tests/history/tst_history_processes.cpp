// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of the game writing one history at the same time, as on a school's shared folder:
// every row of every copy arrives, even when they all create the file at once, and each
// copy's rows stay with its own quiz.
#include "history_queue.h"
#include "history_store.h"
#include "raw_history.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace piyo;

namespace
{
// Another copy's step (history_copy); its output, or a null array when it failed.
QByteArray other_copy(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(HISTORY_COPY), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput() + ' ';
}

} // namespace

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

    // Copy A plays as たろう; meanwhile copy C deletes たろう (A's quiz row goes with the
    // rest, or is never written when A's queue comes to it only after the deletion) and copy
    // B plays a whole quiz as はなこ, scoring 0. A's answers and its end, 100, written after,
    // belong to A's quiz alone: they go with it, and B's quiz stays as B left it. (B's quiz
    // once took the id A's quiz had had, and A's end wrote 100 over it.)
    void a_quiz_keeps_its_own_rows_data()
    {
        QTest::addColumn<bool>("rowFirst");
        QTest::newRow("A's quiz row written before the deletion") << true;
        QTest::newRow("A's quiz row reaching the file after it") << false;
    }
    void a_quiz_keeps_its_own_rows()
    {
        QFETCH(bool, rowFirst);
        QTemporaryDir dir;
        const QString path = dir.filePath(kHistoryFile);
        {
            HistoryStore made;
            QVERIFY(made.open(path));
        }
        auto a = std::make_unique<HistoryQueue>(path, HistoryQueue::Events{});
        QuizRow quiz;
        quiz.learner = QStringLiteral("たろう");
        quiz.started = QDateTime::currentDateTimeUtc();
        quiz.set_name = QStringLiteral("doubutu");
        quiz.kana_mode = QStringLiteral("ひらがな");
        qint64 mine = 0;
        if (rowFirst) {
            mine = a->add_quiz(quiz);
            QCOMPARE(a->wait_until_written(std::chrono::seconds(20)), 0);
        }
        QThread::msleep(5);

        QVERIFY(!other_copy({path, QStringLiteral("forget"), QStringLiteral("たろう")}).isNull());
        if (!rowFirst)
            mine = a->add_quiz(quiz); // begun before the deletion, written after it
        const QByteArray b = other_copy({path, QStringLiteral("quiz"), QStringLiteral("はなこ"),
                                         QStringLiteral("0")});
        QVERIFY(!b.isNull());
        const qint64 theirs = b.trimmed().toLongLong();
        QVERIFY(theirs > 0);
        QThread::msleep(5);

        for (int k = 0; k < 3; ++k) {
            AnswerRow answer;
            answer.at = QDateTime::currentDateTimeUtc();
            answer.learner = quiz.learner;
            answer.set_name = quiz.set_name;
            answer.spelled = QStringLiteral("きりん");
            answer.right = true;
            a->add_answer(mine, answer);
        }
        a->finish_quiz(mine, QDateTime::currentDateTimeUtc(), 100);
        QCOMPARE(a->wait_until_written(std::chrono::seconds(20)), 0);
        a.reset();

        HistoryStore store;
        QVERIFY(store.open(path));
        const std::vector<QuizRow> quizzes = store.quizzes();
        QCOMPARE(quizzes.size(), size_t(1));
        QCOMPARE(quizzes.front().id, theirs);
        QCOMPARE(quizzes.front().learner, QStringLiteral("はなこ"));
        QCOMPARE(quizzes.front().score, 0);
        QCOMPARE(raw_count(path, QStringLiteral("SELECT count(*) FROM answers")), 0);
    }
};

QTEST_MAIN(tst_history_processes)
#include "tst_history_processes.moc"
