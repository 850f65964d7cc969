// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures brought into a set from image files, and the square cut out of them.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace piyo
{

// Files larger than this many pixels are refused unless their format can be read at a
// smaller size directly (JPEG, SVG): decoding them whole could take gigabytes.
// (Qt's own allocation limit would refuse them too, but only as "unreadable".)
inline constexpr qint64 kMaxDecodedPixels = 25'000'000;
// An imported picture is kept no larger than this on its longest side: plenty to crop a
// 400 px square from, and little memory.
inline constexpr int kImportedSide = 1600;

struct ImportedPicture {
    QImage image;        // null when the file could not be used
    QStringList refusal; // why, for the parent
};
ImportedPicture import_picture(const QString &path);

// The zoom at which the crop shows the whole image: its shorter side over its longer.
double whole_picture_zoom(const QSize &image);
// The square of an image that the crop shows: its side is the image's shorter side divided
// by the zoom. At 1 the shorter side fills it; below 1, down to the whole picture, the
// picture stands centred across with empty room beside it. Centred as near to `centre` as
// the image allows.
QRectF crop_square(const QSize &image, double zoom, const QPointF &centre);
// That square as a set keeps it: at most 400 px wide.
QImage cropped_picture(const QImage &image, const QRectF &square);

} // namespace piyo
