// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace piyo
{

namespace
{
using std::chrono::milliseconds;

milliseconds g_wait{5000};
milliseconds g_leftBehind{10000};
milliseconds g_longest{0};
} // namespace

FolderLock::FolderLock(const QString &folder)
    : m_lock(QDir(folder).filePath(kFolderLockFile))
{
    // QLockFile still takes over a lock whose process is gone from this computer. Its own age
    // rule compares the file's time, set by whichever computer's clock, with ours: clocks a
    // few minutes apart would break a live lock. Age is judged below by our clock alone.
    m_lock.setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

LockStatus FolderLock::acquire()
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (m_lock.tryLock(0)) {
            g_longest = std::max(g_longest, milliseconds(waited.elapsed()));
            m_seen.reset();
            return LockStatus::Held;
        }
        if (m_lock.error() != QLockFile::LockFailedError)
            return LockStatus::Failed;
        take_over_if_left_behind();
        if (waited.elapsed() >= g_wait.count())
            return LockStatus::Busy;
        // Saves take milliseconds: look again soon, at a moment of chance so that waiting
        // copies do not keep colliding.
        QThread::msleep(QRandomGenerator::global()->bounded(2, 12));
    }
}

void FolderLock::release()
{
    m_lock.unlock();
}

std::optional<FolderLock::Holder> FolderLock::holder() const
{
    Holder h;
    if (!m_lock.getLockInfo(&h.pid, &h.host, &h.app))
        return std::nullopt;
    const QFileInfo file(m_lock.fileName());
    if (!file.exists())
        return std::nullopt;
    h.modifiedMs = file.lastModified().toMSecsSinceEpoch();
    return h;
}

void FolderLock::take_over_if_left_behind()
{
    // Every save makes a new lock file, so one unchanged (same holder, same time) for the
    // whole age has not moved: its holder stopped.
    const std::optional<Holder> now = holder();
    if (!now) {
        m_seen.reset();
        return;
    }
    if (m_seen != now) {
        m_seen = now;
        m_seenFor.start();
        return;
    }
    if (m_seenFor.elapsed() < g_leftBehind.count())
        return;
    // Two copies may decide at once: only the one holding this second lock removes the
    // first, and only if it is still the one watched.
    QLockFile removing(m_lock.fileName() + QStringLiteral(".rmlock"));
    if (removing.tryLock(0) && holder() == m_seen)
        m_lock.removeStaleLockFile();
    m_seen.reset();
}

milliseconds lock_wait()
{
    return g_wait;
}

milliseconds lock_left_behind_age()
{
    return g_leftBehind;
}

void set_lock_times_for_tests(milliseconds wait, milliseconds leftBehind)
{
    g_wait = wait;
    g_leftBehind = leftBehind;
}

milliseconds longest_lock_wait()
{
    return g_longest;
}

} // namespace piyo
