// SPDX-License-Identifier: GPL-3.0-or-later
// What the game asks of the file system beyond Qt: syncing a folder, how long a file name may
// be, and tidying copies that a crash left behind.
#pragma once

#include <QString>
#include <QStringList>

class QFileDevice;

namespace piyo
{

// The longest file name the usual file systems take (NTFS, ext4, most file servers), in the
// units file_name_length counts.
inline constexpr int kMaxFileNameLength = 255;

// A file name's length as the strictest of those file systems counts it: the bytes of its
// UTF-8 form, on every system. NTFS counts UTF-16 units, never more than those bytes, but the
// game's folder may be a school's share on a Linux server, or be copied to a Linux computer:
// a name the game takes on Windows must name a file there too.
int file_name_length(const QString &fileName);

// Renames a file over another in one step: a reader finds the old file or the new one, never
// none (Qt's rename refuses to replace). Both lie in one folder or on one file system. On
// Windows a file another program holds open is tried again for a short while.
bool replace_file(const QString &from, const QString &to);

// Hands an open file's written bytes to the disk (fsync on POSIX, _commit on Windows); false
// when the disk refuses them, which a network share or a full disk may only say here.
bool sync_file(QFileDevice &file);

// Makes a rename in the folder durable (fsync of the folder on POSIX). Windows keeps the
// folder's entries in its own journal and offers no such call; there it does nothing.
bool sync_folder(const QString &folder);

// A save writes a temporary copy beside the file, "<file>.XXXXXX", and renames it into place.
// A crash between the two leaves the copy. Removes those of the game's .dat files in the
// folder that are older than a save can take (a copy being written by another computer that
// shares the folder is young), and returns their names.
QStringList remove_stray_save_copies(const QString &folder);

} // namespace piyo
