// SPDX-License-Identifier: GPL-3.0-or-later
// The records steps without a screen: each one works on the file as another copy of the game
// has just left it.
#include "folder_records.h"
#include "learner_list.h"
#include "records_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace piyo;

namespace
{
Record quiz(const QString &name, const QString &schoolYear)
{
    return {name, QStringLiteral("2026/12/13"), schoolYear, QStringLiteral("ひらがな"),
            QStringLiteral("30点")};
}

QList<Record> records_of(int count, const QString &lastYear)
{
    QList<Record> records;
    for (int k = 0; k < count; ++k)
        records.append(quiz(QStringLiteral("r%1").arg(k), k + 1 == count ? lastYear
                                                                          : QStringLiteral("１年")));
    return records;
}

// A runner for a copy whose parent gave up waiting for the lock.
const LockedRun kNoLock = [](const std::function<void()> &) { return false; };
} // namespace

class tst_folder_records : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_records = std::make_unique<FolderRecords>(m_dir->path(), kSharedRecordsFile,
                                                    [this](const QString &l) { m_forgotten << l; });
        m_forgotten.clear();
    }

    void a_quiz_is_added_data()
    {
        QTest::addColumn<int>("before");        // records in the file
        QTest::addColumn<QString>("lastYear");  // the school year of the last of them
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("quizYear");
        QTest::newRow("empty file: the first school year") << 0 << "" << true << true << "１年";
        QTest::newRow("the last record's school year") << 3 << "４年" << true << true << "４年";
        QTest::newRow("a school year none of the six") << 2 << "7年" << true << true << "１年";
        // The 101st quiz shows, unsaved; the file keeps its 100.
        QTest::newRow("full file") << 100 << "２年" << true << false << "２年";
        // Without the lock nothing is written, and a rename tries again.
        QTest::newRow("no lock") << 1 << "５年" << false << false << "５年";
    }
    void a_quiz_is_added()
    {
        QFETCH(int, before);
        QFETCH(QString, lastYear);
        QFETCH(bool, lock);
        QFETCH(bool, stored);
        QFETCH(QString, quizYear);
        const QList<Record> existing = records_of(before, lastYear);
        QCOMPARE(save_records_file(m_records->path(kSharedRecordsFile), existing), SaveStatus::Ok);

        const RecordsStep step = m_records->add(quiz(QStringLiteral("はなこ"), QStringLiteral("１年")),
                                                lock ? plain_locked_run(m_dir->path()) : kNoLock);
        QCOMPARE(step.ran, lock);
        QVERIFY(m_records->own());
        QCOMPARE(m_records->own()->stored, stored);
        QCOMPARE(m_records->own()->index, before);
        QCOMPARE(m_records->own()->fields[kSchoolYear], quizYear);
        const RecordsRead onDisk = read_records_file(m_records->path(kSharedRecordsFile));
        QCOMPARE(onDisk.records, stored ? existing + QList<Record>{m_records->own()->fields} : existing);
        QCOMPARE(step.read.records, onDisk.records);
    }

    // Another copy changed the file between the quiz and its naming.
    void a_rename_finds_its_record_data()
    {
        QTest::addColumn<QString>("meanwhile"); // "added", "cleared", "replaced"
        QTest::addColumn<bool>("named");
        QTest::newRow("another quiz added after it") << "added" << true;
        QTest::newRow("the file cleared") << "cleared" << false;
        QTest::newRow("its place taken by another record") << "replaced" << false;
    }
    void a_rename_finds_its_record()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, named);
        const QString path = m_records->path(kSharedRecordsFile);
        QCOMPARE(save_records_file(path, records_of(2, QStringLiteral("２年"))), SaveStatus::Ok);
        const LockedRun locked = plain_locked_run(m_dir->path());
        QVERIFY(m_records->add(quiz(QString(), QStringLiteral("１年")), locked).ran);

        QList<Record> now = read_records_file(path).records;
        if (meanwhile == "added")
            now.append(quiz(QStringLiteral("じろう"), QStringLiteral("６年")));
        else if (meanwhile == "cleared")
            now.clear();
        else
            now[2] = quiz(QStringLiteral("じろう"), QStringLiteral("６年"));
        QCOMPARE(save_records_file(path, now), SaveStatus::Ok);

        const RecordsStep step = m_records->rename_own(QStringLiteral("はなこ"), QStringLiteral("３年"), locked);
        QVERIFY(step.ran);
        QList<Record> expected = now;
        if (named) {
            expected[2][kName] = QStringLiteral("はなこ");
            expected[2][kSchoolYear] = QStringLiteral("３年");
        }
        QCOMPARE(read_records_file(path).records, expected);
        QCOMPARE(m_records->own().has_value(), named);
    }

    // A learner deleted here is forgotten once the list no longer holds the name, also when
    // another copy deleted them first; a list that cannot be read is left alone.
    void a_deleted_learner_is_forgotten_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("forgotten");
        QTest::addColumn<bool>("fileLeft"); // the learner's records file
        QTest::newRow("in the list") << cp932_lines(learner_list_lines({"たろう", "はなこ"})).value()
                                     << QStringList{"はなこ"} << true << false;
        // The copy that deleted the name deleted the file; this one touches no file.
        QTest::newRow("deleted elsewhere already")
            << cp932_lines(learner_list_lines({"はなこ"})).value() << QStringList{"はなこ"} << true
            << true;
        QTest::newRow("a list that cannot be read")
            << QByteArray("x\r\n") << QStringList{} << false << true;
    }
    void a_deleted_learner_is_forgotten()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, left);
        QFETCH(bool, forgotten);
        QFETCH(bool, fileLeft);
        QFile file(m_records->path(kLearnerListFile));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(list) == list.size());
        file.close();
        QCOMPARE(save_records_file(m_records->path(QStringLiteral("たろう.dat")), {}), SaveStatus::Ok);

        const LearnersStep step =
            m_records->delete_learner(QStringLiteral("たろう"), plain_locked_run(m_dir->path()));
        QVERIFY(step.ran);
        QCOMPARE(step.read.names, left);
        QCOMPARE(m_forgotten, forgotten ? QStringList{"たろう"} : QStringList{});
        QCOMPARE(QFile::exists(m_records->path(QStringLiteral("たろう.dat"))), fileLeft);
    }

    void a_learner_not_added_leaves_no_file()
    {
        // Another copy added the name first: refused, and nothing is created twice.
        QCOMPARE(save_cp932_lines(m_records->path(kLearnerListFile), learner_list_lines({"たろう"})),
                 SaveStatus::Ok);
        const LearnersStep step =
            m_records->add_learner(QStringLiteral("たろう"), plain_locked_run(m_dir->path()));
        QVERIFY(step.refusal);
        QVERIFY(!QFile::exists(m_records->path(QStringLiteral("たろう.dat"))));

        const LearnersStep added =
            m_records->add_learner(QStringLiteral("はなこ"), plain_locked_run(m_dir->path()));
        QVERIFY(!added.refusal && added.unsaved.isEmpty());
        QCOMPARE(read_learner_list(m_records->path(kLearnerListFile)).names,
                 QStringList({"たろう", "はなこ"}));
        QCOMPARE(read_records_file(m_records->path(QStringLiteral("はなこ.dat"))).records.size(), 0);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FolderRecords> m_records;
    QStringList m_forgotten;
};

QTEST_GUILESS_MAIN(tst_folder_records)
#include "tst_folder_records.moc"
