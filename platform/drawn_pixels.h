// SPDX-License-Identifier: GPL-3.0-or-later
// A picture drawn at build time and carried as its pixels ("*.pixels"), so that the start shows
// it without decoding anything: reading the start screen's backdrop and the window icon as PNG
// was the most work the first frame did beyond what a bare window does, fonts aside.
//   "PIYOPIX1", width and height (32 bits each, little-endian), then width × height pixels of
//   premultiplied ARGB, 32 bits each, little-endian, row after row.
// Header only: the build's renderers write the format, the game reads it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QString>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace piyo
{

namespace drawn_pixels_detail
{
inline const QByteArray &magic()
{
    static const QByteArray bytes("PIYOPIX1");
    return bytes;
}
constexpr qsizetype kHeader = 16;
} // namespace drawn_pixels_detail

// The file's bytes for a picture.
inline QByteArray drawn_pixels_bytes(const QImage &picture)
{
    using namespace drawn_pixels_detail;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes = magic();
    bytes.resize(kHeader + qsizetype(pixels.width()) * pixels.height() * 4);
    qToLittleEndian(quint32(pixels.width()), bytes.data() + 8);
    qToLittleEndian(quint32(pixels.height()), bytes.data() + 12);
    char *out = bytes.data() + kHeader;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x, out += 4)
            qToLittleEndian(row[x], out);
    }
    return bytes;
}

// The picture a pixels file holds: a resource's pixels used where they lie when it is stored
// uncompressed and aligned, copied otherwise. A null image when the file is missing or is not
// such a picture; then the caller draws the picture itself.
inline QImage read_drawn_pixels(const QString &path)
{
    using namespace drawn_pixels_detail;
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return {};
    const QResource resource(path);
    const bool inPlace =
        resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression;
    QByteArray bytes;
    if (inPlace) {
        bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                        resource.size());
    } else if (resource.isValid()) {
        bytes = resource.uncompressedData();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kHeader + 4 * 16384 * 16384LL)
            return {};
        bytes = file.readAll();
    }
    if (bytes.size() < kHeader || !bytes.startsWith(magic()))
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.constData() + 8);
    const quint32 height = qFromLittleEndian<quint32>(bytes.constData() + 12);
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        bytes.size() != kHeader + qsizetype(width) * height * 4)
        return {};
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData() + kHeader);
    const QImage wrapped(pixels, int(width), int(height), int(width) * 4,
                         QImage::Format_ARGB32_Premultiplied);
    // Qt reads 32-bit pixels as such: they must lie on a four-byte boundary.
    if (inPlace && reinterpret_cast<quintptr>(pixels) % 4 == 0)
        return wrapped;
    return wrapped.copy();
}

} // namespace piyo
