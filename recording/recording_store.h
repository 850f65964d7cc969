// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a parent's recordings: each change under a lock, so that two copies of the game
// sharing a folder never half-write one, and a bad new recording never costs the old one.
#pragma once

#include <QString>

namespace piyo
{

// Blocked: a folder has the name of the recordings' lock file (see recordings_lock_message).
enum class RecordingChange { Done, NotASound, Busy, WriteFailed, Blocked };

// The lock of a recordings folder, taken while a recording is put in place or deleted.
inline const QString kRecordingsLockFile = QStringLiteral(".koe.lock");

// Puts the recorded file in place of the word's recording (creating koe/ when needed). A
// recording that is no sound WAV file leaves the old one as it was.
RecordingChange keep_recording(const QString &recorded, const QString &target);
RecordingChange delete_recording(const QString &target);

// Whether the system has a microphone. Tests decide it (test_doubles.h).
bool microphone_present();

} // namespace piyo
