// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include "test_doubles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <algorithm>

namespace piyo
{

namespace
{
using std::chrono::milliseconds;

constexpr milliseconds kWait{5000};
constexpr milliseconds kLeftBehind{10000};
milliseconds g_longest{0};

// What each lock file was last seen holding, and since when, for every FolderLock of this
// program: a save that gave up after its wait and is tried again later with a new FolderLock
// (the set maker's, say) goes on watching rather than starting over, so the whole age can
// pass. Locks are taken on several threads.
struct Watched {
    FolderLock::Holder holder;
    QElapsedTimer since;
};
QMutex g_watchedMutex;
QHash<QString, Watched> g_watched;
} // namespace

FolderLock::FolderLock(const QString &folder, const QString &lockFile)
    : m_lock(QDir(folder).filePath(lockFile))
{
    // QLockFile still takes over a lock whose process is gone from this computer. Its own age
    // rule compares the file's time, set by whichever computer's clock, with ours: clocks a
    // few minutes apart would break a live lock. Age is judged below by our clock alone.
    m_lock.setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

LockStatus FolderLock::acquire()
{
    return acquire(LockWaiting{});
}

LockStatus FolderLock::acquire(const LockWaiting &waiting)
{
    QElapsedTimer waited;
    waited.start();
    m_last_holder = LockHolder::None;
    for (;;) {
        if (m_lock.tryLock(0)) {
            g_longest = std::max(g_longest, milliseconds(waited.elapsed()));
            const QMutexLocker locked(&g_watchedMutex);
            g_watched.remove(m_lock.fileName());
            return LockStatus::Held;
        }
        if (QFileInfo(m_lock.fileName()).isDir())
            return LockStatus::Blocked;
        if (m_lock.error() != QLockFile::LockFailedError)
            return LockStatus::Failed;
        take_over_if_left_behind();
        if (waited.elapsed() >= lock_wait().count()) {
            // The age is counted from the first look at most: past it, with the lock still
            // there, it could not be taken over.
            const bool outwait = waiting.outwait_unreadable &&
                                 m_last_holder == LockHolder::Unreadable &&
                                 waited.elapsed() < (lock_wait() + lock_left_behind_age()).count();
            if (!outwait)
                return LockStatus::Busy;
        }
        // Saves take milliseconds: look again soon, at a moment of chance so that waiting
        // copies do not keep colliding.
        const milliseconds moment(QRandomGenerator::global()->bounded(2, 12));
        if (waiting.pause)
            waiting.pause(moment);
        else
            QThread::msleep(moment.count());
    }
}

void FolderLock::release()
{
    m_lock.unlock();
}

std::optional<FolderLock::Holder> FolderLock::holder() const
{
    // A lock whose contents cannot be read (empty, garbage, not readable: a power cut or a
    // lost network between making the file and writing it) names no holder. It is judged by
    // its age alone, as one from another computer is.
    Holder h;
    if (!m_lock.getLockInfo(&h.pid, &h.host, &h.app))
        h = Holder{};
    const QFileInfo file(m_lock.fileName());
    if (!file.exists() || file.isDir())
        return std::nullopt;
    h.modifiedMs = file.lastModified().toMSecsSinceEpoch();
    h.size = file.size();
    return h;
}

void FolderLock::take_over_if_left_behind()
{
    // Every save makes a new lock file, so one unchanged (same holder, same time) for the
    // whole age has not moved: its holder stopped.
    const std::optional<Holder> now = holder();
    if (!now)
        m_last_holder = LockHolder::None;
    else if (now->host.isEmpty() && now->pid == 0)
        m_last_holder = LockHolder::Unreadable;
    else if (now->host == QSysInfo::machineHostName())
        m_last_holder = LockHolder::ThisComputer;
    else
        m_last_holder = LockHolder::OtherComputer;
    const QString path = m_lock.fileName();
    QMutexLocker locked(&g_watchedMutex);
    if (!now) {
        g_watched.remove(path);
        return;
    }
    Watched &seen = g_watched[path];
    if (seen.holder != *now || !seen.since.isValid()) {
        seen.holder = *now;
        seen.since.start();
        return;
    }
    if (seen.since.elapsed() < lock_left_behind_age().count())
        return;
    g_watched.remove(path);
    locked.unlock();
    // Two copies may decide at once: only the one holding this second lock removes the
    // first, and only if it is still the one watched.
    QLockFile removing(path + QStringLiteral(".rmlock"));
    if (removing.tryLock(0) && holder() == now && !m_lock.removeStaleLockFile() &&
        now->pid == 0) {
        // QLockFile opens the file to remove it; one it cannot even open has no live holder.
        QFile::remove(path);
    }
}

QStringList lock_blocked_message(const QString &lockPath)
{
    const QFileInfo lock(lockPath);
    return {QStringLiteral("「%1」という名前のフォルダーがあるため、保存できません。").arg(lock.fileName()),
            QStringLiteral("次の場所にあるフォルダー「%1」を、消すか名前を変えてから、もう一度ためしてください。")
                .arg(lock.fileName()),
            QDir::toNativeSeparators(lock.absolutePath())};
}

milliseconds lock_wait()
{
    return test_doubles().lock_wait.value_or(kWait);
}

milliseconds lock_left_behind_age()
{
    return test_doubles().lock_left_behind.value_or(kLeftBehind);
}

milliseconds longest_lock_wait()
{
    return g_longest;
}

} // namespace piyo
