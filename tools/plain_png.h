// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a picture as PNG with every row stored unfiltered, for the pictures the game reads at
// each start: undoing PNG's row filters (Paeth above all, which Qt's own writer picks for most
// rows of a drawing) took more than half of the time of reading the start screen's backdrop.
// Only the build's renderers use it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdint>

namespace piyo
{

namespace plain_png_detail
{
inline std::uint32_t crc32(const QByteArray &bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ std::uint8_t(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray big_endian(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return big_endian(std::uint32_t(data.size())) + typed + big_endian(crc32(typed));
}
} // namespace plain_png_detail

// The picture as 8-bit RGBA (the colours unpremultiplied, as Qt's writer stores them), with its
// resolution; false when the file cannot be written.
inline bool write_plain_png(const QImage &picture, const QString &path)
{
    using namespace plain_png_detail;
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull())
        return false;
    QByteArray header = big_endian(std::uint32_t(rgba.width())) +
                        big_endian(std::uint32_t(rgba.height()));
    header += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    QByteArray rows;
    const qsizetype rowBytes = qsizetype(rgba.width()) * 4;
    rows.reserve((rowBytes + 1) * rgba.height());
    for (int y = 0; y < rgba.height(); ++y) {
        rows.append('\0'); // filter type None
        rows.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), rowBytes);
    }
    // qCompress gives a zlib stream behind four bytes of length, which PNG does not have.
    const QByteArray deflated = qCompress(rows, 9).mid(4);
    QByteArray resolution = big_endian(std::uint32_t(qMax(0, rgba.dotsPerMeterX()))) +
                            big_endian(std::uint32_t(qMax(0, rgba.dotsPerMeterY())));
    resolution += '\x01'; // metres
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
                           chunk("pHYs", resolution) + chunk("IDAT", deflated) +
                           chunk("IEND", QByteArray());
    return file.write(png) == png.size() && file.flush();
}

} // namespace piyo
