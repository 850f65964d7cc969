// SPDX-License-Identifier: GPL-3.0-or-later
// The lock of the game's folder: free, held by a live copy, or left behind by one that
// stopped, on this computer or another.
#include "folder_lock.h"
#include "test_doubles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace piyo;
using namespace std::chrono_literals;

namespace
{
enum class Holder {
    None,
    LiveCopy,
    StoppedCopyHere,
    OtherComputer,
    OtherClock,
    NoFolder,
    EmptyFile,
    Garbage,
    Folder,
};

// The lock file as another process writes it: its process number, program, computer name,
// machine and boot identities, a line each.
void write_lock_file(const QString &path, qint64 pid, const QByteArray &host,
                     const QByteArray &machine, const QByteArray &boot)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(pid) + "\npiyomoji\n" + host + '\n' + machine + '\n' + boot + '\n');
}

qint64 pid_of_ended_process()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}
} // namespace

class tst_folder_lock : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { test_doubles() = TestDoubles{}; }

    void acquire_data()
    {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("leftBehindMs");
        QTest::addColumn<int>("expected");
        QTest::newRow("free") << int(Holder::None) << 60000 << int(LockStatus::Held);
        QTest::newRow("held by a live copy")
            << int(Holder::LiveCopy) << 60000 << int(LockStatus::Busy);
        QTest::newRow("live copy, however long it is watched")
            << int(Holder::LiveCopy) << 50 << int(LockStatus::Busy);
        QTest::newRow("left by a copy on this computer that stopped")
            << int(Holder::StoppedCopyHere) << 60000 << int(LockStatus::Held);
        QTest::newRow("another computer's, unchanged for the age")
            << int(Holder::OtherComputer) << 100 << int(LockStatus::Held);
        QTest::newRow("another computer's, younger than the age")
            << int(Holder::OtherComputer) << 60000 << int(LockStatus::Busy);
        // Its file time comes from a clock ten minutes off ours: no sign of its age.
        QTest::newRow("another computer's, its clock minutes apart")
            << int(Holder::OtherClock) << 60000 << int(LockStatus::Busy);
        QTest::newRow("folder cannot be written")
            << int(Holder::NoFolder) << 60000 << int(LockStatus::Failed);
        // Made but never written (a power cut, a lost network): no holder to ask, so its age
        // decides, as for another computer's. Such a lock once blocked every save for good.
        QTest::newRow("empty, unchanged for the age")
            << int(Holder::EmptyFile) << 100 << int(LockStatus::Held);
        QTest::newRow("empty, younger than the age")
            << int(Holder::EmptyFile) << 60000 << int(LockStatus::Busy);
        QTest::newRow("garbage, unchanged for the age")
            << int(Holder::Garbage) << 100 << int(LockStatus::Held);
        // Not a file at all: no waiting can free it, only a person.
        QTest::newRow("a folder with its name")
            << int(Holder::Folder) << 100 << int(LockStatus::Blocked);
    }
    void acquire()
    {
        QFETCH(int, holder);
        QFETCH(int, leftBehindMs);
        QFETCH(int, expected);
        test_doubles().lock_wait = 400ms;
        test_doubles().lock_left_behind = std::chrono::milliseconds(leftBehindMs);
        QTemporaryDir dir;
        const QString lockPath = dir.filePath(kFolderLockFile);
        QString folder = dir.path();
        std::unique_ptr<QLockFile> live;
        switch (Holder(holder)) {
        case Holder::None:
            break;
        case Holder::LiveCopy:
            // A live holder renews nothing, yet its process is running: never taken over.
            live = std::make_unique<QLockFile>(lockPath);
            QVERIFY(live->tryLock(0));
            break;
        case Holder::StoppedCopyHere:
            write_lock_file(lockPath, pid_of_ended_process(),
                            QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId(),
                            QSysInfo::bootUniqueId());
            break;
        case Holder::OtherComputer:
        case Holder::OtherClock: {
            write_lock_file(lockPath, 4242, "classroom-pc-7", "0123456789abcdef0123456789abcdef",
                            "00000000-1111-2222-3333-444444444444");
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (Holder(holder) == Holder::OtherClock)
                QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                         QFileDevice::FileModificationTime));
            break;
        }
        case Holder::NoFolder:
            folder = dir.filePath(QStringLiteral("gone"));
            break;
        case Holder::EmptyFile:
        case Holder::Garbage: {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (Holder(holder) == Holder::Garbage)
                file.write(QByteArray("\x00\xff\x13garbage\n\n\nxx", 16));
            break;
        }
        case Holder::Folder:
            QVERIFY(QDir(dir.path()).mkdir(kFolderLockFile));
            break;
        }

        FolderLock lock(folder);
        QCOMPARE(int(lock.acquire()), expected);
        if (expected == int(LockStatus::Held)) {
            // Held by this copy now, so another one waits.
            FolderLock second(folder);
            QCOMPARE(second.acquire(), LockStatus::Busy);
            lock.release();
            QVERIFY(!QFile::exists(lockPath));
            QCOMPARE(second.acquire(), LockStatus::Held);
        } else if (Holder(holder) == Holder::LiveCopy) {
            QVERIFY(QFile::exists(lockPath)); // still the live copy's
        } else if (Holder(holder) == Holder::Folder) {
            QVERIFY(QFileInfo(lockPath).isDir()); // a parent's folder is never removed
        }
    }

    // What a parent reads about a folder in the lock's place names it and where it is.
    void blocked_message_names_the_folder_data()
    {
        QTest::addColumn<QString>("lockFile");
        QTest::newRow("the game's folder") << kFolderLockFile;
        QTest::newRow("the own sets") << QStringLiteral(".jibun.lock");
        QTest::newRow("the recordings") << QStringLiteral(".koe.lock");
    }
    void blocked_message_names_the_folder()
    {
        QFETCH(QString, lockFile);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(lockFile));
        FolderLock lock(dir.path(), lockFile);
        QCOMPARE(lock.acquire(), LockStatus::Blocked);
        const QString text = lock_blocked_message(lock.path()).join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("「%1」").arg(lockFile)), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(dir.path())));
        QVERIFY(text.contains(QStringLiteral("消す")));
    }

    void watching_goes_on_after_busy()
    {
        // Each ask waits less than the age; asked again, the same lock is seen on and is taken
        // over once it has been unchanged for the whole age.
        test_doubles().lock_wait = 100ms;
        test_doubles().lock_left_behind = 250ms;
        QTemporaryDir dir;
        write_lock_file(dir.filePath(kFolderLockFile), 4242, "classroom-pc-7",
                        "0123456789abcdef0123456789abcdef", "00000000-1111-2222-3333-444444444444");
        FolderLock lock(dir.path());
        int asks = 1;
        while (lock.acquire() == LockStatus::Busy && asks < 10)
            ++asks;
        QVERIFY2(asks >= 3 && asks < 10, qPrintable(QString::number(asks)));
    }

    void watching_goes_on_in_a_new_lock()
    {
        // A save that gave up is tried again later with a lock of its own (the set maker's
        // next save): the watching goes on, and an empty lock left behind is taken over.
        test_doubles().lock_wait = 100ms;
        test_doubles().lock_left_behind = 250ms;
        QTemporaryDir dir;
        QFile empty(dir.filePath(kFolderLockFile));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        int asks = 1;
        while (FolderLock(dir.path()).acquire() == LockStatus::Busy && asks < 10)
            ++asks;
        QVERIFY2(asks >= 3 && asks < 10, qPrintable(QString::number(asks)));
    }
};

QTEST_GUILESS_MAIN(tst_folder_lock)
#include "tst_folder_lock.moc"
