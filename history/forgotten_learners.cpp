// SPDX-License-Identifier: GPL-3.0-or-later
#include "forgotten_learners.h"

#include "atomic_save.h"
#include "folder_lock.h"
#include "history_store.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace piyo
{

namespace
{
constexpr qint64 kLargestFile = 4 * 1024 * 1024;
}

bool is_forgotten(const ForgottenLearners &forgotten, const QString &learner, const QDateTime &at)
{
    const auto it = forgotten.find(learner);
    return it != forgotten.end() && (!at.isValid() || at <= it->second);
}

void merge_forgotten(ForgottenLearners *into, const ForgottenLearners &from)
{
    for (const auto &[learner, at] : from) {
        QDateTime &kept = (*into)[learner];
        if (!kept.isValid() || kept < at)
            kept = at;
    }
}

ForgottenLearners read_forgotten_file(const QString &path)
{
    ForgottenLearners forgotten;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kLargestFile || !file.open(QIODevice::ReadOnly))
        return forgotten;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        const QDateTime at = history_time(line.mid(tab + 1));
        if (at.isValid())
            merge_forgotten(&forgotten, {{line.left(tab), at}});
    }
    return forgotten;
}

bool add_to_forgotten_file(const QString &path, const QString &learner, const QDateTime &at)
{
    FolderLock lock(QFileInfo(path).absolutePath());
    if (lock.acquire() != LockStatus::Held)
        return false;
    // Read again with the lock held: another copy may have added one meanwhile.
    ForgottenLearners forgotten = read_forgotten_file(path);
    merge_forgotten(&forgotten, {{learner, at}});
    QByteArray bytes;
    for (const auto &[name, when] : forgotten)
        bytes += (name + QLatin1Char('\t') + history_time_text(when)).toUtf8() + "\r\n";
    return save_file_atomically(path, bytes);
}

} // namespace piyo
