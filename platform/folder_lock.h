// SPDX-License-Identifier: GPL-3.0-or-later
// One lock for every change to the game's shared files (records files, learner list), held by
// whichever copy of the game is changing one: a second copy on this computer, or another
// computer that runs the game from the same network folder. The lock is a small file beside
// the data, so it works wherever the data can be written. Folders with files of their own
// (the grown-ups' sets, the recordings) have a lock of their own by the same rules.
#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace piyo
{

inline const QString kFolderLockFile = QStringLiteral("piyomoji.lock");

enum class LockStatus {
    Held,   // this copy holds the lock until release() or the end of the FolderLock
    Busy,   // another copy still held it when the wait ran out
    Failed, // the lock file cannot be made: a folder that cannot be written, a full disk
    Blocked, // a folder has the lock file's name; only a person can move it away
};

// Who held the lock at the last look.
enum class LockHolder {
    None,          // no one: it was free, or it has not been looked at
    ThisComputer,  // a copy of the game on this computer
    OtherComputer, // a copy on another computer sharing the folder
    Unreadable,    // a lock naming no one: left empty or garbled by a save that stopped
};

// How a wait for the lock spends its moments.
struct LockWaiting {
    // Spends one moment between two looks (the screens keep their windows alive meanwhile);
    // without it the thread sleeps.
    std::function<void(std::chrono::milliseconds)> pause;
    // A lock that names no holder was left by a save that stopped, since a live one names its
    // holder as soon as it is made: there is no one to wait for or ask about. With this set,
    // such a lock is waited for past lock_wait() until its age lets it be taken over.
    bool outwait_unreadable = false;
};

class FolderLock
{
public:
    explicit FolderLock(const QString &folder, const QString &lockFile = kFolderLockFile);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Waits up to lock_wait() for the lock. Asked again after Busy, by this lock or by a new
    // one on the same file in this program, it goes on watching the same holder, so that a
    // lock left behind is taken over once it is old enough.
    LockStatus acquire();
    LockStatus acquire(const LockWaiting &waiting);
    void release();
    // Who held the lock at acquire()'s last look.
    LockHolder last_holder() const { return m_last_holder; }
    QString path() const { return m_lock.fileName(); }

    // Who a lock file names as its holder, and how the file stands.
    struct Holder {
        qint64 pid = 0;
        QString host;
        QString app;
        qint64 modifiedMs = 0;
        qint64 size = 0;
        bool operator==(const Holder &) const = default;
    };

private:
    std::optional<Holder> holder() const;
    void take_over_if_left_behind();

    QLockFile m_lock;
    LockHolder m_last_holder = LockHolder::None;
};

// What a parent is told when a folder has the lock file's name (LockStatus::Blocked).
QStringList lock_blocked_message(const QString &lockPath);

// How long acquire() waits before it reports Busy.
std::chrono::milliseconds lock_wait();
// A lock that stays the same this long was left by a copy that stopped mid-save (a crash, a
// power cut, a network cut). A save holds it for milliseconds.
std::chrono::milliseconds lock_left_behind_age();

// The longest any acquire() of this process has waited before it got the lock: a measurement.
std::chrono::milliseconds longest_lock_wait();

} // namespace piyo
