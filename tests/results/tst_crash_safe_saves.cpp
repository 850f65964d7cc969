// SPDX-License-Identifier: GPL-3.0-or-later
// A writer killed at any moment leaves each file whole: the old version or the new one,
// never a torn mix, and always readable.
#include "learner_list.h"
#include "records_file.h"
#include "save_versions.h"
#include "text_file.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

using namespace piyo;

namespace
{
QByteArray bytes_of(const QStringList &lines)
{
    return cp932_lines(lines).value();
}

QByteArray read_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int kills_wanted()
{
    const int n = qEnvironmentVariableIntValue("PIYO_KILLS");
    return n > 0 ? n : 1000;
}
struct KillResult {
    int kills = 0;
    int torn = 0;
    int unreadable = 0;
    int newSeen = 0;
};

// Starts the writer and kills it at a random moment, again and again, checking the files
// after each kill.
KillResult kill_writer_repeatedly(int kills, const QStringList &writerArgs)
{
    QTemporaryDir dir;
    const QString records = dir.filePath(kSharedRecordsFile);
    const QString learners = dir.filePath(kLearnerListFile);
    const QByteArray recordsVersions[] = {bytes_of(records_lines(testing::records_version(0))),
                                          bytes_of(records_lines(testing::records_version(1)))};
    const QByteArray learnerVersions[] = {
        bytes_of(learner_list_lines(testing::learners_version(0))),
        bytes_of(learner_list_lines(testing::learners_version(1)))};

    std::mt19937 chance(12345);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    KillResult result;
    for (int i = 0; i < kills; ++i) {
        QProcess writer;
        writer.start(QStringLiteral(SAVE_LOOP), QStringList{dir.path()} + writerArgs);
        if (!writer.waitForStarted() || !writer.waitForReadyRead(5000))
            continue;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(chance)));
        writer.kill();
        writer.waitForFinished(5000);
        ++result.kills;

        if (QFile::exists(records)) {
            const QByteArray r = read_bytes(records);
            result.torn += r != recordsVersions[0] && r != recordsVersions[1];
            result.unreadable += read_records_file(records).problem != ReadProblem::None;
            result.newSeen += r == recordsVersions[1];
        }
        if (QFile::exists(learners)) {
            const QByteArray l = read_bytes(learners);
            result.torn += l != learnerVersions[0] && l != learnerVersions[1];
            result.unreadable += read_learner_list(learners).problem != ReadProblem::None;
        }
    }
    return result;
}
} // namespace

class tst_crash_safe_saves : public QObject
{
    Q_OBJECT
private slots:
    void killed_writer_leaves_whole_files()
    {
        const KillResult r = kill_writer_repeatedly(kills_wanted(), {});
        qInfo("%d kills: %d torn, %d unreadable, new version seen %d times", r.kills, r.torn,
              r.unreadable, r.newSeen);
        QCOMPARE(r.kills, kills_wanted());
        QCOMPARE(r.torn, 0);
        QCOMPARE(r.unreadable, 0);
        QVERIFY(r.newSeen > 0); // the saves did go on between kills
    }

    void kills_land_inside_saves()
    {
        // The same kills against files rewritten in place do tear them: so the kills above
        // really struck in the middle of saves.
        const KillResult r =
            kill_writer_repeatedly(std::min(200, kills_wanted()), {QStringLiteral("direct")});
        qInfo("%d kills of an in-place writer: %d torn", r.kills, r.torn);
        QVERIFY(r.torn > 0);
    }
};

QTEST_GUILESS_MAIN(tst_crash_safe_saves)
#include "tst_crash_safe_saves.moc"
