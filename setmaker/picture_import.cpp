// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_import.h"

#include "regular_file.h"
#include "set_draft.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace piyo
{

namespace
{
QStringList unreadable(const QString &path)
{
    return {QStringLiteral("「%1」は、絵として読み込めませんでした。").arg(QFileInfo(path).fileName()),
            QStringLiteral("PNG、JPEG、BMP、SVG の画像ファイルをえらんでください。")};
}
} // namespace

ImportedPicture import_picture(const QString &path)
{
    QFile file(path);
    if (open_regular_file(file, kMaxPictureFileBytes) != RegularFile::Ok)
        return {{}, unreadable(path)};
    QImageReader reader(&file);
    reader.setAutoTransform(true); // photos taken with the phone turned
    if (!reader.canRead())
        return {{}, unreadable(path)};
    const QSize size = reader.size();
    // Only these formats decode straight to a smaller size; others (PNG among them) claim to
    // scale but decode the whole picture first.
    const QByteArray format = reader.format();
    const bool scales_itself = format == "jpeg" || format == "jpg" || format == "svg" ||
                               format == "svgz";
    if (size.isValid()) {
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > kMaxDecodedPixels && !scales_itself) {
            return {{},
                    {QStringLiteral("この画像は大きすぎて読み込めません（%1×%2）。")
                         .arg(size.width())
                         .arg(size.height()),
                     QStringLiteral("小さくした画像をえらんでください。")}};
        }
        // A drawing (SVG) is rendered large whatever size it names; a big photo is read
        // straight at a smaller size where its format allows.
        const bool drawing = format == "svg" || format == "svgz";
        if (!size.isEmpty() &&
            (drawing || (scales_itself && std::max(size.width(), size.height()) > kImportedSide)))
            reader.setScaledSize(size.scaled(kImportedSide, kImportedSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {{}, unreadable(path)};
    if (std::max(image.width(), image.height()) > kImportedSide)
        image = image.scaled(kImportedSide, kImportedSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    return {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), {}};
}

double whole_picture_zoom(const QSize &image)
{
    if (image.isEmpty())
        return 1.0;
    return double(std::min(image.width(), image.height())) /
           std::max(image.width(), image.height());
}

QRectF crop_square(const QSize &image, double zoom, const QPointF &centre)
{
    if (image.isEmpty())
        return {};
    const double side =
        std::min(image.width(), image.height()) / std::max(whole_picture_zoom(image), zoom);
    const double half = side / 2;
    // Along a side shorter than the square the picture stays centred.
    const auto place = [half](double wanted, int length) {
        return 2 * half >= length ? length / 2.0 : std::clamp(wanted, half, length - half);
    };
    const double x = place(centre.x(), image.width());
    const double y = place(centre.y(), image.height());
    return {x - half, y - half, side, side};
}

QImage cropped_picture(const QImage &image, const QRectF &square)
{
    if (image.isNull() || square.isEmpty())
        return {};
    const int side = std::min(kSourcePicture, static_cast<int>(std::lround(square.width())));
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, side, side), image, square);
    return out;
}

} // namespace piyo
