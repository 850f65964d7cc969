// SPDX-License-Identifier: GPL-3.0-or-later
// Two versions of one set of the grown-ups, each part of which tells its version: the sheets
// by their colour, the word list and the other names by their words. A set read back with
// parts of both versions is a mixed set.
#pragma once

#include "picture_cells.h"
#include "picture_set.h"
#include "set_draft.h"
#include "text_file.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>

namespace piyo::testing
{

inline const QString kVersionedSet = QStringLiteral("きりかえ");

inline QColor version_colour(int version)
{
    return version == 0 ? QColor(200, 40, 40) : QColor(40, 40, 200);
}

// Twelve names a version gives its pictures, by record; no name is in both versions.
inline QStringList version_words(int version)
{
    static const QStringList names[2] = {
        {"いぬ", "ねこ", "うま", "とり", "さる", "くま", "ぶた", "うし", "かめ", "へび", "わに", "かに"},
        {"りす", "たこ", "いか", "はと", "すずめ", "からす", "ごりら", "ぱんだ", "こあら", "らくだ",
         "あひる", "やぎ"}};
    QStringList words = names[version];
    while (words.size() < kSetWords)
        words.append(QString());
    return words;
}

inline QImage plain_image(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    // The same bytes in every process, whatever its screen's resolution.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

inline QByteArray image_file_bytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The files of a version, as a save writes them.
inline SetFiles version_files(int version)
{
    const QStringList words = version_words(version);
    QStringList records, others;
    for (const QString &word : words) {
        records.append(word.isEmpty() ? QStringLiteral("0,,") : QStringLiteral("0,") + word + u',' + word);
        others.append(word.isEmpty() ? QString() : word + QStringLiteral("ちゃん"));
    }
    SetFiles files;
    const QColor colour = version_colour(version);
    files.sheet =
        image_file_bytes(plain_image(kSetColumns * kCellSize, kSetRows * kCellSize, colour), "BMP");
    const QImage large = plain_image(kSetColumns * kCellSize * kLargeTimes,
                                     kSetRows * kCellSize * kLargeTimes, colour);
    files.large_sheet = image_file_bytes(large, "PNG");
    files.cells = make_picture_cells(large, sheet_stamp(files.large_sheet));
    files.list = cp932_lines(records).value_or(QByteArray());
    files.other_names = cp932_lines(others).value_or(QByteArray());
    return files;
}

// The parts of a version kept as files of their own, so that a process can take them up
// without making them again.
inline const char *const kVersionParts[] = {"sheet", "large", "others", "list", "cells"};
inline constexpr int kVersionPartCount = 5;

inline QByteArray *version_part(SetFiles &files, int part)
{
    QByteArray *parts[] = {&files.sheet, &files.large_sheet, &files.other_names, &files.list,
                           &files.cells};
    return parts[part];
}

inline bool store_version(const QString &folder, int version)
{
    SetFiles files = version_files(version);
    for (int part = 0; part < kVersionPartCount; ++part) {
        QFile out(QStringLiteral("%1/%2.%3").arg(folder, QString::number(version),
                                                   QLatin1String(kVersionParts[part])));
        if (!out.open(QIODevice::WriteOnly) || out.write(*version_part(files, part)) < 0)
            return false;
    }
    return true;
}

inline SetFiles stored_version(const QString &folder, int version)
{
    SetFiles files;
    for (int part = 0; part < kVersionPartCount; ++part) {
        QFile in(QStringLiteral("%1/%2.%3").arg(folder, QString::number(version),
                                                  QLatin1String(kVersionParts[part])));
        if (in.open(QIODevice::ReadOnly))
            *version_part(files, part) = in.readAll();
    }
    return files;
}

// The version each part of a loaded set is of; -1 for neither.
struct VersionsSeen {
    int sheet = -1, large = -1, list = -1, others = -1;

    bool whole() const { return sheet >= 0 && sheet == large && sheet == list && sheet == others; }
};

inline VersionsSeen versions_of(const PictureSet &set)
{
    const auto by_colour = [](const QImage &image) {
        if (image.isNull())
            return -1;
        const QColor seen = image.pixelColor(image.width() / 2, image.height() / 2);
        for (int v : {0, 1}) {
            if (seen == version_colour(v))
                return v;
        }
        return -1;
    };
    VersionsSeen seen;
    seen.sheet = by_colour(set.sheet);
    // The large pictures as the quiz draws them: from the cells file when it fits the sheet,
    // else from the sheet, decoded here when the load only named it.
    std::optional<PictureCells> cells;
    if (!set.large_sheet_path.isEmpty())
        cells = PictureCells::of_sheet(set.large_sheet_path);
    seen.large = by_colour(cells                              ? cells->cell(3, 2)
                           : set.sheet_4x.isNull() && !set.large_sheet_path.isEmpty()
                               ? read_large_sheet(set.large_sheet_path)
                               : set.sheet_4x);
    for (int v : {0, 1}) {
        if (set.words.hiragana_words[0][0] == version_words(v).at(0))
            seen.list = v;
        if (set.words.other_words[0][0] == QStringList{version_words(v).at(0) + "ちゃん"})
            seen.others = v;
    }
    return seen;
}

} // namespace piyo::testing
