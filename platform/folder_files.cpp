// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_files.h"

#include "atomic_save.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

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
    return static_cast<int>(fileName.toUtf8().size());
}

bool replace_file(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    // Windows will not replace a file another program holds open (a picture viewer, a virus
    // scan); such a program lets go within moments, so it is tried again as a save is.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(reinterpret_cast<const wchar_t *>(source.utf16()),
                        reinterpret_cast<const wchar_t *>(target.utf16()),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                          error == ERROR_ACCESS_DENIED;
        if (!held || attempt == kSaveRetries)
            return false;
        Sleep(kSaveRetryMs);
    }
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

namespace
{
// QSaveFile names its copy after the file with six letters or digits added: "x.dat.aB3dEf".
// Told by hand rather than by a regular expression, which would bring in the expression
// engine and its compiler at every start for this one look at the folder.
bool is_save_copy_name(const QString &name)
{
    constexpr int kAdded = 6;
    const QLatin1String dat(".dat.");
    if (name.size() <= dat.size() + kAdded)
        return false;
    const qsizetype dot = name.size() - kAdded - dat.size();
    if (!QStringView(name).sliced(dot, dat.size()).startsWith(dat, Qt::CaseInsensitive))
        return false;
    for (const QChar c : QStringView(name).sliced(name.size() - kAdded)) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    return true;
}
} // namespace

QStringList remove_stray_save_copies(const QString &folder)
{
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-kStrayAfterSeconds);
    QStringList removed;
    const QDir dir(folder);
    // Names first: only a copy's age is asked of the file system.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!is_save_copy_name(name))
            continue;
        const QFileInfo file(dir.filePath(name));
        if (file.lastModified().toUTC() < oldest && QFile::remove(file.filePath()))
            removed.append(name);
    }
    return removed;
}

} // namespace piyo
