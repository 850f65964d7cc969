// SPDX-License-Identifier: GPL-3.0-or-later
// Names typed by a grown-up that become the names of files in the game's folder.
#pragma once

#include <QString>

namespace piyo
{

// Holds a character no file name may hold on Windows or Linux, a control character (C0, DEL
// or C1), or the
// comma, which would split the name in two where it is written in a list.
bool has_forbidden_file_character(const QString &name);
// One of the device names Windows keeps whatever follows the first dot, in any case.
bool is_reserved_device_name(const QString &name);

} // namespace piyo
