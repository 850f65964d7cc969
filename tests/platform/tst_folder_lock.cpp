// SPDX-License-Identifier: GPL-3.0-or-later
// The lock of the game's folder: free, held by a live copy, or left behind by one that
// stopped, on this computer or another.
#include "folder_lock.h"
#include "test_doubles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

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
// Puts `holder` in the lock's place in `dir`, a live one kept in `live`, and says the folder
// to lock in `folder`; false when the file system would not have it.
bool make_holder(Holder holder, const QTemporaryDir &dir, std::unique_ptr<QLockFile> *live,
                 QString *folder)
{
    const QString lockPath = dir.filePath(kFolderLockFile);
    *folder = dir.path();
    switch (holder) {
    case Holder::None:
        return true;
    case Holder::LiveCopy:
        // A live holder renews nothing, yet its process is running: never taken over.
        *live = std::make_unique<QLockFile>(lockPath);
        return (*live)->tryLock(0);
    case Holder::StoppedCopyHere:
        write_lock_file(lockPath, pid_of_ended_process(), QSysInfo::machineHostName().toUtf8(),
                        QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId());
        return true;
    case Holder::OtherComputer:
    case Holder::OtherClock: {
        write_lock_file(lockPath, 4242, "classroom-pc-7", "0123456789abcdef0123456789abcdef",
                        "00000000-1111-2222-3333-444444444444");
        QFile file(lockPath);
        if (!file.open(QIODevice::ReadWrite))
            return false;
        return holder != Holder::OtherClock ||
               file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                QFileDevice::FileModificationTime);
    }
    case Holder::NoFolder:
        *folder = dir.filePath(QStringLiteral("gone"));
        return true;
    case Holder::EmptyFile:
    case Holder::Garbage: {
        QFile file(lockPath);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (holder == Holder::Garbage)
            file.write(QByteArray("\x00\xff\x13garbage\n\n\nxx", 16));
        return true;
    }
    case Holder::Folder:
        return QDir(dir.path()).mkdir(kFolderLockFile);
    }
    return false;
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
        QVERIFY(make_holder(Holder(holder), dir, &live, &folder));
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

    // A screen's wait: the moments between looks are the caller's to spend (the screens keep
    // their windows alive), and a lock that names no one, left by a save that stopped, is
    // waited out until its age lets it be taken over, with no one to ask. A lock that names a
    // holder is reported busy after the usual wait, for the parent to be asked.
    void waiting_as_the_screens_wait_data()
    {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("seen");
        QTest::newRow("empty") << int(Holder::EmptyFile) << int(LockStatus::Held)
                               << int(LockHolder::Unreadable);
        QTest::newRow("garbage") << int(Holder::Garbage) << int(LockStatus::Held)
                                 << int(LockHolder::Unreadable);
        QTest::newRow("another computer's") << int(Holder::OtherComputer)
                                            << int(LockStatus::Busy)
                                            << int(LockHolder::OtherComputer);
        QTest::newRow("a live copy here") << int(Holder::LiveCopy) << int(LockStatus::Busy)
                                          << int(LockHolder::ThisComputer);
    }
    void waiting_as_the_screens_wait()
    {
        QFETCH(int, holder);
        QFETCH(int, expected);
        QFETCH(int, seen);
        test_doubles().lock_wait = 100ms;
        test_doubles().lock_left_behind = 500ms;
        QTemporaryDir dir;
        QString folder;
        std::unique_ptr<QLockFile> live;
        QVERIFY(make_holder(Holder(holder), dir, &live, &folder));
        int pauses = 0;
        LockWaiting waiting;
        waiting.outwait_unreadable = true;
        waiting.pause = [&pauses](std::chrono::milliseconds moment) {
            ++pauses;
            QThread::msleep(moment.count());
        };
        QElapsedTimer took;
        took.start();
        FolderLock lock(folder);
        QCOMPARE(int(lock.acquire(waiting)), expected);
        QCOMPARE(int(lock.last_holder()), seen);
        QVERIFY(pauses > 0);
        if (expected == int(LockStatus::Held))
            QVERIFY2(took.elapsed() >= 450, qPrintable(QString::number(took.elapsed())));
        else
            QVERIFY2(took.elapsed() < 450, qPrintable(QString::number(took.elapsed())));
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
