// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of the game, each a process of its own, store into one folder at the same moment,
// as two copies on one computer or a classroom on a shared network folder do: no quiz, no
// name given to a quiz and no learner is lost.
#include "learner_list.h"
#include "records_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

using namespace piyo;

namespace
{
const QStringList kTags = {"A", "B", "C", "D"};

struct CopiesRun {
    bool finished = true;
    long long longestWaitMs = 0;
    long long messages = 0;
};

// Starts one copy a tag at once and waits for all of them.
bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

CopiesRun run_copies(const QString &folder, int count, const QString &mode)
{
    std::vector<std::unique_ptr<QProcess>> copies;
    for (const QString &tag : kTags) {
        auto copy = std::make_unique<QProcess>();
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(QStringLiteral(GAME_COPY),
                    {folder, tag, QString::number(count), mode});
        copies.push_back(std::move(copy));
    }
    CopiesRun run;
    for (auto &copy : copies) {
        if (!copy->waitForFinished(120000) || copy->exitCode() != 0) {
            run.finished = false;
            continue;
        }
        const QList<QByteArray> figures = copy->readAllStandardOutput().trimmed().split(' ');
        run.longestWaitMs = std::max(run.longestWaitMs, figures.value(0).toLongLong());
        run.messages += figures.value(1).toLongLong();
    }
    return run;
}
} // namespace

class tst_shared_folder : public QObject
{
    Q_OBJECT
private slots:
    void four_copies_store_every_quiz_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("tables closed at once") << "quizzes";
        QTest::newRow("tables left open, then named") << "named";
    }
    void four_copies_store_every_quiz()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        const QString records = dir.filePath(kSharedRecordsFile);
        QVERIFY(write_file(records, "0\r\n"));

        // 4 × 25 quizzes fill the file to its 100 records exactly.
        const CopiesRun run = run_copies(dir.path(), 25, mode);
        QVERIFY(run.finished);
        const RecordsRead read = read_records_file(records);
        QCOMPARE(read.problem, ReadProblem::None);
        QSet<QString> dates;
        int misnamed = 0;
        for (const Record &record : read.records) {
            dates.insert(record[kDate]);
            misnamed += record[kName] != (mode == "named" ? record[kDate] : QString());
        }
        qInfo("%s: %lld of 100 records lost, longest wait for the lock %lld ms",
              qPrintable(mode), 100 - static_cast<long long>(dates.size()), run.longestWaitMs);
        QCOMPARE(read.records.size(), 100);
        QCOMPARE(dates.size(), 100);
        QCOMPARE(misnamed, 0);
        QCOMPARE(run.messages, 0);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("piyomoji.lock"))));
    }

    // A lock file left empty or unreadable by a power cut or a lost network once made every
    // save of every copy wait, say that another computer was saving, and drop the quiz, for
    // good. Two copies meet such a lock: it is taken over once old enough and every quiz is
    // stored. A folder in the lock's place is named to the parent, and nothing is lost.
    void damaged_lock_data()
    {
        QTest::addColumn<QByteArray>("lockBytes");
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("garbage") << QByteArray("\x01\x02\xfe\xffxyz\n") << false;
        QTest::newRow("a folder") << QByteArray() << true;
    }
    void damaged_lock()
    {
        QFETCH(QByteArray, lockBytes);
        QFETCH(bool, asFolder);
        QTemporaryDir dir;
        const QString records = dir.filePath(kSharedRecordsFile);
        QVERIFY(write_file(records, "0\r\n"));
        const QString lock = dir.filePath(QStringLiteral("piyomoji.lock"));
        if (asFolder)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("piyomoji.lock")));
        else
            QVERIFY(write_file(lock, lockBytes));

        constexpr int kQuizzes = 3;
        std::vector<std::unique_ptr<QProcess>> copies;
        for (const QString &tag : {QStringLiteral("A"), QStringLiteral("B")}) {
            auto copy = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Waits longer than the lock's age, so that one ask is enough to take it over.
            env.insert(QStringLiteral("GAME_COPY_LOCK_MS"), QStringLiteral("3000 1000"));
            copy->setProcessEnvironment(env);
            copy->start(QStringLiteral(GAME_COPY),
                        {dir.path(), tag, QString::number(kQuizzes), QStringLiteral("quizzes")});
            copies.push_back(std::move(copy));
        }
        long long messages = 0;
        QString told;
        for (auto &copy : copies) {
            QVERIFY(copy->waitForFinished(120000));
            QCOMPARE(copy->exitCode(), 0);
            messages += copy->readAllStandardOutput().trimmed().split(' ').value(1).toLongLong();
            told += QString::fromUtf8(copy->readAllStandardError());
        }
        const RecordsRead read = read_records_file(records);
        QCOMPARE(read.problem, ReadProblem::None);
        if (asFolder) {
            QCOMPARE(read.records.size(), 0);
            QCOMPARE(messages, 2 * kQuizzes);
            QVERIFY2(told.contains(QStringLiteral("「piyomoji.lock」")), qPrintable(told));
            QVERIFY(QFileInfo(lock).isDir());
        } else {
            QVERIFY2(messages == 0, qPrintable(told));
            QCOMPARE(read.records.size(), 2 * kQuizzes);
            QVERIFY(!QFile::exists(lock));
        }
    }

    void four_copies_add_every_learner()
    {
        QTemporaryDir dir;
        const QString list = dir.filePath(kLearnerListFile);
        QVERIFY(write_file(list, " 0 \r\n"));

        const CopiesRun run = run_copies(dir.path(), 10, QStringLiteral("learners"));
        QVERIFY(run.finished);
        QStringList expected;
        for (const QString &tag : kTags) {
            for (int i = 0; i < 10; ++i)
                expected << tag + QString::number(i);
        }
        QStringList names = read_learner_list(list).names;
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        // Every learner has a records file, and no file is left without a learner.
        QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.dat")}, QDir::Files);
        files.removeOne(kLearnerListFile);
        QCOMPARE(files.size(), expected.size());
        for (const QString &name : expected)
            QVERIFY2(files.contains(name + QStringLiteral(".dat")), qPrintable(name));
        QCOMPARE(run.messages, 0);
    }
};

QTEST_GUILESS_MAIN(tst_shared_folder)
#include "tst_shared_folder.moc"
