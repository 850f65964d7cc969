// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_save.h"

#include "folder_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <memory>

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

namespace
{
enum class GroupSave { Saved, Failed, NotReplaced };

GroupSave save_group_once(const std::vector<std::pair<QString, QByteArray>> &files)
{
    std::vector<std::unique_ptr<AtomicSave>> saves;
    for (const auto &[path, bytes] : files) {
        saves.push_back(std::make_unique<AtomicSave>(path));
        if (!saves.back()->write(bytes))
            return GroupSave::Failed; // every copy is dropped with its save
    }
    // Each old file is moved aside, not over, so that it can come back if a later file
    // cannot be moved in.
    struct Placed {
        QString path;
        QString aside; // where its old file waits; empty when there was none
    };
    std::vector<Placed> placed;
    const auto put_back = [&placed] {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            if (it->aside.isEmpty())
                QFile::remove(it->path);
            else
                replace_file(it->aside, it->path);
        }
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const QString &path = files[i].first;
        QString aside;
        if (QFileInfo::exists(path)) {
            // A free name beside the file, taken by an empty file the old one then replaces.
            QTemporaryFile reserve(path + QStringLiteral(".XXXXXX"));
            reserve.setAutoRemove(false);
            if (!reserve.open()) {
                put_back();
                return GroupSave::Failed;
            }
            aside = reserve.fileName();
            reserve.close();
            if (!replace_file(path, aside)) {
                QFile::remove(aside);
                put_back();
                return GroupSave::NotReplaced;
            }
        }
        if (!saves[i]->commit()) {
            if (!aside.isEmpty())
                replace_file(aside, path);
            put_back();
            return saves[i]->not_replaced() ? GroupSave::NotReplaced : GroupSave::Failed;
        }
        placed.push_back({path, aside});
    }
    for (const Placed &p : placed)
        if (!p.aside.isEmpty())
            QFile::remove(p.aside);
    return GroupSave::Saved;
}
} // namespace

bool save_files_atomically(const std::vector<std::pair<QString, QByteArray>> &files)
{
    for (int attempt = 0;; ++attempt) {
        const GroupSave saved = save_group_once(files);
        if (saved == GroupSave::Saved)
            return true;
        if (saved == GroupSave::Failed || attempt == kSaveRetries)
            return false;
        QThread::msleep(kSaveRetryMs);
    }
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
