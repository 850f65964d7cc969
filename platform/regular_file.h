// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file the game reads: only a regular file of a bounded size. A link to /dev/zero
// would be read without end and a named pipe would wait for a writer that never comes, so
// neither is opened, and nothing here ever waits on one.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace piyo
{

enum class RegularFile {
    Ok,
    Missing,
    NotRegular, // a folder, a pipe, a device or a socket (links are followed first)
    TooLarge,   // past the bound the caller gave
    Unreadable, // the system would not hand over the bytes
};

// Opens `file` (its name already set) for reading when it names a regular file of at most
// maxBytes. The size and kind are those of the file actually opened, not of a look taken
// before, so a file swapped for a pipe in between is still refused.
RegularFile open_regular_file(QFile &file, qint64 maxBytes);

// Whether `path` names a regular file (a link is followed): a look only, which never opens
// what it names, so a pipe or a device is never waited on.
bool is_regular_file(const QString &path);

// The whole file, read to one byte past maxBytes at most (a file that grows while it is read
// is refused as too large).
RegularFile read_regular_file(const QString &path, qint64 maxBytes, QByteArray *bytes);

// Far past any picture the game keeps or a parent brings (a phone's photo is a few MB).
inline constexpr qint64 kMaxPictureFileBytes = 256 * 1024 * 1024;

} // namespace piyo
