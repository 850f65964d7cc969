// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_cells.h"

#include "atomic_save.h"
#include "folder_lock.h"
#include "picture_file.h"
#include "regular_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cstring>

namespace piyo
{

namespace
{
// "PIYOCEL1", the sheet's size (8 bytes) and checksum (4), then per cell in record order an
// offset and a length (4 + 4), all little-endian; then the PNGs.
constexpr char kMagic[] = "PIYOCEL1";
constexpr int kMagicSize = 8;
// The index takes 8 + 8 + 4 + 48 × 8 = 404 bytes for the 48 cells of a set; offsets count from the
// start of the file, so the first PNG starts at byte 404.
constexpr int kHeaderSize = kMagicSize + 8 + 4 + kSetWords * 8;
constexpr int kLargeCell = kCellSize * kLargeTimes;
// A cell of photo-like pictures is some tens of kilobytes; far more is a damaged index.
constexpr quint32 kMaxCellBytes = 4 * 1024 * 1024;
} // namespace

QString picture_cells_file(const PictureSetFiles &files)
{
    return picture_cells_path(large_sheet_file(files));
}

QString picture_cells_path(const QString &largeSheetPath)
{
    QString path = largeSheetPath;
    // The ".png" ending is dropped whatever its case, so "doubutu_4x.PNG" gives
    // "doubutu_4x.cells"; a path with another ending just gets ".cells" added.
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path.chop(4);
    return path + QStringLiteral(".cells");
}

SheetStamp sheet_stamp(const QByteArray &sheetBytes)
{
    // The size catches a sheet cut short or grown, and the checksum catches one rewritten at the
    // same size, as far as a checksum can.
    return {sheetBytes.size(), qChecksum(sheetBytes)};
}

QList<QByteArray> picture_cell_pngs(const QImage &largeSheet, int pngQuality)
{
    QList<QByteArray> pngs;
    for (int k = 0; k < kSetWords; ++k) {
        // Records go column by column, as in the word list: record k is column k / kSetRows and
        // row k % kSetRows; with the 6 rows of a 3200 x 2400 sheet, record 13 is cut at x 800, y
        // 400.
        const QImage cell = largeSheet.copy(k / kSetRows * kLargeCell, k % kSetRows * kLargeCell,
                                            kLargeCell, kLargeCell);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // A single failed PNG empties the whole list, and picture_cells_bytes then refuses that
        // list for its wrong count.
        if (!cell.save(&buffer, "PNG", pngQuality))
            return {};
        pngs.append(buffer.data());
    }
    return pngs;
}

QByteArray picture_cells_bytes(const QList<QByteArray> &pngs, const SheetStamp &stamp)
{
    // An empty result means no file; save_picture_cells reads it as "not written".
    if (pngs.size() != kSetWords)
        return {};
    QByteArray index(kHeaderSize, '\0');
    char *h = index.data();
    memcpy(h, kMagic, kMagicSize);
    qToLittleEndian<qint64>(stamp.size, h + kMagicSize);
    qToLittleEndian<quint32>(stamp.checksum, h + kMagicSize + 8);
    QByteArray body;
    for (int k = 0; k < kSetWords; ++k) {
        char *entry = h + kMagicSize + 12 + k * 8;
        // Each offset is the header size plus the PNGs already appended, so the cells lie end to
        // end in record order, as open() expects.
        qToLittleEndian<quint32>(quint32(kHeaderSize + body.size()), entry);
        qToLittleEndian<quint32>(quint32(pngs[k].size()), entry + 4);
        body += pngs[k];
    }
    return index + body;
}

QByteArray make_picture_cells(const QImage &largeSheet, const SheetStamp &stamp, int pngQuality)
{
    return picture_cells_bytes(picture_cell_pngs(largeSheet, pngQuality), stamp);
}

bool save_picture_cells(const QString &sheetPath, const QImage &largeSheet,
                        const SheetStamp &stamp, const QString &lockFile)
{
    // Made before the lock is taken, which is held for the few milliseconds of the save.
    const QByteArray cells = make_picture_cells(largeSheet, stamp, 80);
    // Nothing is locked or written when the cells could not be made.
    if (cells.isEmpty())
        return false;
    FolderLock lock(QFileInfo(sheetPath).absolutePath(), lockFile);
    if (lock.acquire() != LockStatus::Held)
        return false;
    // The sheet as it is now: one replaced since it was decoded gets no cells of the old one,
    // and cells another copy of the game made meanwhile stay.
    QFile sheet(sheetPath);
    // The sheet is read again under the lock, so a replacement made after decoding is caught
    // before any cells are written.
    if (open_regular_file(sheet, kMaxPictureFileBytes) != RegularFile::Ok ||
        sheet_stamp(sheet.readAll()) != stamp)
        return false;
    const QString path = picture_cells_path(sheetPath);
    // A fitting cells file whose cells all decode is kept; a file that fits but does not decode
    // whole is overwritten.
    if (const std::optional<PictureCells> there = PictureCells::open(path, stamp);
        there && there->whole())
        return true;
    return save_file_atomically(path, cells);
}

std::optional<PictureCells> PictureCells::of_sheet(const QString &sheetPath)
{
    QFile sheet(sheetPath);
    if (open_regular_file(sheet, kMaxPictureFileBytes) != RegularFile::Ok)
        return std::nullopt;
    // The whole sheet is read only to stamp it; a cells file made from other bytes is refused by
    // open().
    return open(picture_cells_path(sheetPath), sheet_stamp(sheet.readAll()));
}

std::optional<PictureCells> PictureCells::open(const QString &path, const SheetStamp &stamp)
{
    QFile file(path);
    if (open_regular_file(file, kMaxPictureFileBytes) != RegularFile::Ok)
        return std::nullopt;
    const QByteArray head = file.read(kHeaderSize);
    if (head.size() != kHeaderSize || !head.startsWith(kMagic))
        return std::nullopt;
    const char *h = head.constData();
    const SheetStamp made_from{qFromLittleEndian<qint64>(h + kMagicSize),
                               qFromLittleEndian<quint32>(h + kMagicSize + 8)};
    // Cells made from another sheet's bytes are never shown, even when the index itself reads
    // well.
    if (made_from != stamp)
        return std::nullopt;
    PictureCells cells;
    cells.m_path = path;
    const qint64 fileSize = file.size();
    for (int k = 0; k < kSetWords; ++k) {
        const char *entry = h + kMagicSize + 12 + k * 8;
        Entry &e = cells.m_entries[k];
        e.offset = qFromLittleEndian<quint32>(entry);
        e.length = qFromLittleEndian<quint32>(entry + 4);
        // The sum is taken in 64 bits, so a huge offset cannot wrap round and pass the check. Only
        // the index is checked here; whole() is what decodes every cell.
        if (e.length > kMaxCellBytes || qint64(e.offset) + e.length > fileSize)
            return std::nullopt;
    }
    return cells;
}

QImage PictureCells::cell(int column, int row) const
{
    if (column < 0 || column >= kSetColumns || row < 0 || row >= kSetRows)
        return {};
    // The reverse of the record order: column × kSetRows + row is k.
    const Entry &e = m_entries[column * kSetRows + row];
    // The file is opened anew for each cell, so an opened PictureCells keeps only its path and
    // index.
    QFile file(m_path);
    if (open_regular_file(file, kMaxPictureFileBytes) != RegularFile::Ok || !file.seek(e.offset))
        return {};
    const QByteArray bytes = file.read(e.length);
    if (bytes.size() != qsizetype(e.length))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader;
    expect_picture_format(reader, &buffer, "png");
    // The size its header states, before a single pixel is decoded.
    if (reader.size() != QSize(kLargeCell, kLargeCell))
        return {};
    const QImage picture = reader.read();
    if (picture.size() != QSize(kLargeCell, kLargeCell))
        return {};
    // An image that reads but is not 400 x 400 was refused just above; the rest become RGB32.
    return picture.convertToFormat(QImage::Format_RGB32);
}

bool PictureCells::whole() const
{
    // This decodes all 48 cells, and the first one that fails ends the check.
    for (int k = 0; k < kSetWords; ++k)
        if (cell(k / kSetRows, k % kSetRows).isNull())
            return false;
    return true;
}

} // namespace piyo
