// SPDX-License-Identifier: GPL-3.0-or-later
// A records file is rewritten whole or not at all: a save that runs out of room leaves the
// old file. (Writers killed mid-save: tst_crash_safe_saves.)
#include "file_size_limit.h"
#include "records_file.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace piyo;

namespace
{
// Builds count records whose first field is name followed by the index, so "たろう" with a count of 1
// gives the single name "たろう0"; the other four fields are the same in each record.
QList<Record> records(int count, const QString &name)
{
    QList<Record> list;
    for (int i = 0; i < count; ++i) {
        list.append(Record{QStringLiteral("%1%2").arg(name).arg(i), QStringLiteral("2024/05/07"),
                           QStringLiteral("３年"), QStringLiteral("ひらがなとカタカナ"),
                           QStringLiteral("100点")});
    }
    return list;
}

const QList<Record> &full()
{
    // One hundred records with a long name, so the encoded file runs far past the size limit the
    // test sets from small()'s file.
    static const QList<Record> list = records(100, QStringLiteral("ながいなまえのせいと"));
    return list;
}
const QList<Record> &small()
{
    // The one record saved first; its file is what must survive the failed save.
    static const QList<Record> list = records(1, QStringLiteral("たろう"));
    return list;
}

} // namespace

class tst_records_atomic : public QObject
{
    Q_OBJECT
private slots:
    void full_disk_leaves_the_old_file()
    {
        // Where no size limit can be imposed, unavailable holds the reason and the test is skipped
        // with it.
        if (testing::FileSizeLimit::unavailable)
            QSKIP(testing::FileSizeLimit::unavailable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("piyomoji.dat"));
        QCOMPARE(save_records_file(path, small()), SaveStatus::Ok);
        const QByteArray before = cp932_lines(records_lines(small())).value();
        {
            // Writes may go only 10 bytes past the old file's size, so the 100-record save fails
            // partway; the inner scope lifts the limit before the file is read back.
            testing::FileSizeLimit diskFull(before.size() + 10);
            QCOMPARE(save_records_file(path, full()), SaveStatus::WriteFailed);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // Only the records file is left in the folder, hidden files included, so the failed save
        // leaves no copy behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"piyomoji.dat"});
    }
};

QTEST_GUILESS_MAIN(tst_records_atomic)
#include "tst_records_atomic.moc"
