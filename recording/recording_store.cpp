// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_store.h"

#include "atomic_save.h"
#include "folder_lock.h"
#include "regular_file.h"
#include "speech_rules.h"
#include "test_doubles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>

namespace piyo
{

namespace
{
// The lock of the recordings folder; a copy that stopped holding it frees it after a while.
std::unique_ptr<FolderLock> lock_recordings(const QString &folder, RecordingChange *problem)
{
    // The lock is a file named kRecordingsLockFile inside the recordings folder itself.
    auto lock = std::make_unique<FolderLock>(folder, kRecordingsLockFile);
    switch (lock->acquire()) {
    case LockStatus::Held:
        return lock;
    // Blocked and Failed get their own results, so the caller can show the lock-blocked message or
    // a write error instead of asking the parent to wait.
    case LockStatus::Blocked:
        *problem = RecordingChange::Blocked;
        return nullptr;
    case LockStatus::Failed:
        *problem = RecordingChange::WriteFailed;
        return nullptr;
    case LockStatus::Busy:
        break;
    }
    *problem = RecordingChange::Busy;
    return nullptr;
}
} // namespace

RecordingChange keep_recording(const QString &recorded, const QString &target)
{
    QByteArray bytes;
    // The new recording is read and checked before the folder or the lock is touched, so a file
    // that is too large, unreadable or not a WAV with a duration never replaces the old recording.
    if (read_regular_file(recorded, kMaxRecordingBytes, &bytes) != RegularFile::Ok ||
        !wav_duration_ms(bytes))
        return RecordingChange::NotASound;
    const QString folder = QFileInfo(target).absolutePath();
    // Creates the target's folder and any missing parents; mkpath also succeeds when the folder
    // already exists.
    if (!QDir().mkpath(folder))
        return RecordingChange::WriteFailed;
    // Overwritten by lock_recordings whenever it returns no lock.
    RecordingChange problem = RecordingChange::Busy;
    const auto lock = lock_recordings(folder, &problem);
    if (!lock)
        return problem;
    // The bytes read above are written, not the recorded file itself. The lock is released when
    // its unique_ptr goes out of scope on return, after the save.
    if (!save_file_atomically(target, bytes))
        return RecordingChange::WriteFailed;
    return RecordingChange::Done;
}

RecordingChange delete_recording(const QString &target)
{
    // Nothing to delete counts as done, and in that case no lock is taken.
    if (!QFile::exists(target))
        return RecordingChange::Done;
    RecordingChange problem = RecordingChange::Busy;
    const auto lock = lock_recordings(QFileInfo(target).absolutePath(), &problem);
    if (!lock)
        return problem;
    // A failed remove still counts as done when the file is gone, for example when another copy of
    // the game deleted it in the meantime.
    return QFile::remove(target) || !QFile::exists(target) ? RecordingChange::Done
                                                           : RecordingChange::WriteFailed;
}

bool microphone_present()
{
    // A value set by the tests wins over the real device list.
    if (const std::optional<bool> present = test_doubles().microphone)
        return *present;
    return !QMediaDevices::audioInputs().isEmpty();
}

} // namespace piyo
