// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_store.h"

#include "atomic_save.h"
#include "speech_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QLockFile>
#include <QMediaDevices>

namespace piyo
{

namespace
{
std::optional<bool> &microphone_override()
{
    static std::optional<bool> present;
    return present;
}

// The lock of the recordings folder; a copy that crashed holding it frees it after a while.
std::unique_ptr<QLockFile> lock_recordings(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral(".koe.lock")));
    lock->setStaleLockTime(10000);
    if (!lock->tryLock(3000))
        return nullptr;
    return lock;
}
} // namespace

RecordingChange keep_recording(const QString &recorded, const QString &target)
{
    QFile source(recorded);
    if (!source.open(QIODevice::ReadOnly))
        return RecordingChange::NotASound;
    const QByteArray bytes = source.readAll();
    if (!wav_duration_ms(bytes))
        return RecordingChange::NotASound;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return RecordingChange::WriteFailed;
    const auto lock = lock_recordings(folder);
    if (!lock)
        return RecordingChange::Busy;
    if (!save_file_atomically(target, bytes))
        return RecordingChange::WriteFailed;
    return RecordingChange::Done;
}

RecordingChange delete_recording(const QString &target)
{
    if (!QFile::exists(target))
        return RecordingChange::Done;
    const auto lock = lock_recordings(QFileInfo(target).absolutePath());
    if (!lock)
        return RecordingChange::Busy;
    return QFile::remove(target) || !QFile::exists(target) ? RecordingChange::Done
                                                           : RecordingChange::WriteFailed;
}

bool microphone_present()
{
    if (microphone_override())
        return *microphone_override();
    return !QMediaDevices::audioInputs().isEmpty();
}

void set_microphone_for_tests(std::optional<bool> present)
{
    microphone_override() = present;
}

} // namespace piyo
