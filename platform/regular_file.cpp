// SPDX-License-Identifier: GPL-3.0-or-later
#include "regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace piyo
{

RegularFile open_regular_file(QFile &file, qint64 maxBytes)
{
#ifdef Q_OS_WIN
    // Pipes and devices have names of their own on Windows (\\.\pipe\, \\.\NUL), never a
    // file's in a folder; a folder or a device name is told by the file information.
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return RegularFile::Missing;
    if (!info.isFile())
        return RegularFile::NotRegular;
    if (info.size() > maxBytes)
        return RegularFile::TooLarge;
    return file.open(QIODevice::ReadOnly) ? RegularFile::Ok : RegularFile::Unreadable;
#else
    // Without O_NONBLOCK, opening a pipe waits for a writer; with it the open returns at once
    // and the kind of what was opened can be looked at.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? RegularFile::Missing : RegularFile::Unreadable;
    struct stat st {};
    RegularFile status = RegularFile::Ok;
    if (::fstat(fd, &st) != 0)
        status = RegularFile::Unreadable;
    else if (!S_ISREG(st.st_mode))
        status = RegularFile::NotRegular;
    else if (st.st_size > maxBytes)
        status = RegularFile::TooLarge;
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 ||
                                                     ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        status = RegularFile::Unreadable;
    if (status != RegularFile::Ok) {
        ::close(fd);
        return status;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularFile::Unreadable;
    }
    return RegularFile::Ok;
#endif
}

bool is_regular_file(const QString &path)
{
#ifdef Q_OS_WIN
    // Devices and pipes have no file names in a folder on Windows; a folder is told apart here.
    return QFileInfo(path).isFile();
#else
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#endif
}

RegularFile read_regular_file(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    QFile file(path);
    const RegularFile opened = open_regular_file(file, maxBytes);
    if (opened != RegularFile::Ok)
        return opened;
    // A file that grew since it was opened is read on in small steps, to one byte past the
    // bound at most.
    QByteArray read;
    for (;;) {
        const QByteArray more =
            file.read(std::min<qint64>(maxBytes + 1 - read.size(), 256 * 1024));
        if (more.isEmpty())
            break;
        read += more;
        if (read.size() > maxBytes)
            return RegularFile::TooLarge;
    }
    if (file.error() != QFileDevice::NoError)
        return RegularFile::Unreadable;
    *bytes = std::move(read);
    return RegularFile::Ok;
}

} // namespace piyo
