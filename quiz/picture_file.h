// SPDX-License-Identifier: GPL-3.0-or-later
// A picture file the game reads, opened only as a regular file (see regular_file.h).
#pragma once

#include <QString>

class QByteArray;
class QImage;
class QImageReader;
class QIODevice;

namespace piyo
{

// Sets `reader` to read `device` as a picture of `format` ("bmp", "png") by that kind's own
// handler. Finding out the kind instead would load every image plugin there is (SVG with its
// library, JPEG …), which costs a quiz memory and time; a file that is not what its name says
// is still read as before, by whichever plugin knows it.
void expect_picture_format(QImageReader &reader, QIODevice *device, const QByteArray &format);

// A picture file decoded whole; a null image when it is no regular file or no picture.
QImage read_picture_file(const QString &path);

} // namespace piyo
