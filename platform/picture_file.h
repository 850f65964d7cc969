// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file the game reads, opened only as a regular file (see regular_file.h).
#pragma once

#include <QString>

class QImage;

namespace piyo
{

// A picture file decoded whole; a null image when it is no regular file or no picture.
QImage read_picture_file(const QString &path);

} // namespace piyo
