// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace piyo
{

namespace
{
// A save takes milliseconds; a copy this old is no other computer's save in progress.
constexpr qint64 kStrayAfterSeconds = 10 * 60;
} // namespace

int file_name_length(const QString &fileName)
{
#ifdef Q_OS_WIN
    return static_cast<int>(fileName.size());
#else
    return static_cast<int>(QFile::encodeName(fileName).size());
#endif
}

bool replace_file(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool sync_file(QFileDevice &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return true; // nothing the system knows of to sync
#ifdef Q_OS_WIN
    return ::_commit(fd) == 0;
#else
    return ::fsync(fd) == 0;
#endif
}

bool sync_folder(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return true;
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

QStringList remove_stray_save_copies(const QString &folder)
{
    // QSaveFile names its copy after the file with six letters or digits added.
    static const QRegularExpression kCopy(QStringLiteral("^.+\\.dat\\.[A-Za-z0-9]{6}$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-kStrayAfterSeconds);
    QStringList removed;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        if (kCopy.match(file.fileName()).hasMatch() && file.lastModified().toUTC() < oldest &&
            QFile::remove(file.filePath())) {
            removed.append(file.fileName());
        }
    }
    return removed;
}

} // namespace piyo
