// SPDX-License-Identifier: GPL-3.0-or-later
// A set of the grown-ups' own, written straight into jibun/: pictures only at the records
// given, each cell a colour of its own, so that a test can tell which picture was drawn.
#pragma once

#include "own_sets.h"
#include "picture_set.h"
#include "text_file.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QPainter>

namespace piyo::testing
{

inline QColor own_set_colour(int record)
{
    return QColor::fromHsv(record * 7 % 360, 200, 220);
}

// `names` maps record numbers to hiragana names; the katakana is left to the caller's names
// being plain, so it is written the same.
inline bool write_own_set(const QString &programFolder, const QString &name,
                          const QMap<int, QString> &names)
{
    const QDir dir(own_sets_folder(programFolder));
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    QImage sheet(kSetColumns * kCellSize, kSetRows * kCellSize, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QStringList lines;
    for (int k = 0; k < kSetWords; ++k) {
        if (!names.contains(k)) {
            lines << QStringLiteral("0,,");
            continue;
        }
        painter.fillRect((k / kSetRows) * kCellSize, (k % kSetRows) * kCellSize, kCellSize,
                         kCellSize, own_set_colour(k));
        lines << QStringLiteral("0,%1,%1").arg(names.value(k));
    }
    painter.end();
    const PictureSetFiles files = own_set_files(name);
    return sheet.save(dir.filePath(files.sheet), "BMP") &&
           save_cp932_lines(dir.filePath(files.list), lines) == SaveStatus::Ok;
}

} // namespace piyo::testing
