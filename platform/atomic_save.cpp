// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_save.h"

#include "folder_files.h"

#include <QFileInfo>
#include <QThread>

namespace piyo
{

AtomicSave::AtomicSave(const QString &path) : m_file(path)
{
    m_failed = !m_file.open(QIODevice::WriteOnly);
}

AtomicSave::~AtomicSave()
{
    cancel();
}

bool AtomicSave::write(const QByteArray &bytes)
{
    // Flushed and synced here, not in commit(): a full disk shows itself while the old file
    // is still in place, and a save of several files can give up before any of them moved.
    if (m_failed || m_file.write(bytes) != bytes.size() || !m_file.flush() ||
        !sync_file(m_file)) {
        cancel();
        return false;
    }
    return true;
}

bool AtomicSave::commit()
{
    if (m_failed || !m_file.isOpen())
        return false;
    // A failed commit leaves the old file as it was and removes the new copy.
    if (!m_file.commit()) {
        m_failed = true;
        m_not_replaced = m_file.error() == QFileDevice::RenameError;
        return false;
    }
    // The rename is only durable once the folder's entry is on the disk.
    sync_folder(QFileInfo(m_file.fileName()).absolutePath());
    return true;
}

void AtomicSave::cancel()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
    m_failed = true;
}

bool save_file_atomically(const QString &path, const QByteArray &bytes)
{
    for (int attempt = 0;; ++attempt) {
        AtomicSave save(path);
        if (save.write(bytes) && save.commit())
            return true;
        if (!save.not_replaced() || attempt == kSaveRetries)
            return false;
        QThread::msleep(kSaveRetryMs);
    }
}

} // namespace piyo
