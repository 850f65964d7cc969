// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_file.h"

#include "regular_file.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace piyo
{

void expect_picture_format(QImageReader &reader, QIODevice *device, const QByteArray &format)
{
    reader.setDevice(device);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    // canRead() is true when the named format's handler accepts the device; otherwise the reader
    // goes back to finding the format out itself.
    if (reader.canRead())
        return;
    reader.setDevice(device); // forgets the handler chosen for the format
    reader.setFormat(QByteArray());
    reader.setAutoDetectImageFormat(true);
}

QImage read_picture_file(const QString &path)
{
    QFile file(path);
    if (open_regular_file(file, kMaxPictureFileBytes) != RegularFile::Ok)
        return {};
    QImageReader reader(&file);
    // No format is set here, so the reader finds the kind out from the file itself.
    return reader.read();
}

} // namespace piyo
