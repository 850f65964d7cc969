// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the game writes is replaced whole through here, so that a crash, a power cut or
// a full disk leaves the old file or the new one, never a mix or a stub.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <utility>
#include <vector>

namespace piyo
{

// One file being replaced. The bytes go to a copy beside the file; write() hands them all to
// the disk and checks that they are there, commit() renames the copy into place and syncs the
// folder. A save that is dropped or fails leaves the old file as it was.
//
// QSaveFile::commit() alone is not enough: bytes still in its buffer are written during
// commit, and on a full disk commit can rename a cut-off copy into place and report success.
class AtomicSave
{
public:
    explicit AtomicSave(const QString &path);
    ~AtomicSave();
    AtomicSave(const AtomicSave &) = delete;
    AtomicSave &operator=(const AtomicSave &) = delete;

    // False when the copy cannot be made or the disk did not take every byte; the save is
    // then cancelled and commit() fails.
    bool write(const QByteArray &bytes);
    bool commit();
    void cancel();
    // After a failed commit: whether only the rename into place failed (the file was held).
    bool not_replaced() const { return m_not_replaced; }

private:
    QSaveFile m_file;
    bool m_failed = false;
    bool m_not_replaced = false;
};

// How often and how far apart a save whose file could not be replaced is tried again. Elsewhere
// than on Windows a rename over an open file does not fail that way, so a failure is final.
#ifdef Q_OS_WIN
inline constexpr int kSaveRetries = 8;
#else
inline constexpr int kSaveRetries = 0;
#endif
inline constexpr int kSaveRetryMs = 250;

// Replaces the file at path with the bytes, atomically as above. Windows will not replace a
// file another program holds open (a spreadsheet showing the records, a virus scan), and such
// a program lets go within moments: there the whole save is tried again for a short while.
bool save_file_atomically(const QString &path, const QByteArray &bytes);

// Replaces files that are read together (an export's two files) as one: every new file is
// written and checked beside its old one first, and only then are they moved into place. When
// one cannot be written, none is moved; when one cannot be moved, those moved before it get
// their old files back. Either way no new file stays beside an old one it would be read with.
bool save_files_atomically(const std::vector<std::pair<QString, QByteArray>> &files);

} // namespace piyo
