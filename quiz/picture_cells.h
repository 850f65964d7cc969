// SPDX-License-Identifier: GPL-3.0-or-later
// The large pictures of a set kept one by one: "doubutu_4x.cells" holds each 400 x 400 cell of
// "doubutu_4x.png" as a PNG of its own, so that showing one picture decodes that picture only.
// The large sheet stays what a set is made of; the cells file is made from it and names the
// sheet it was made from, so a sheet changed since is never shown from old cells.
#pragma once

#include "picture_set.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

namespace piyo
{

// "doubutu_4x.cells" beside "doubutu_4x.png".
QString picture_cells_file(const PictureSetFiles &files);
QString picture_cells_path(const QString &largeSheetPath);

// What ties a cells file to its sheet: the sheet file's size and a checksum of its bytes.
struct SheetStamp {
    qint64 size = 0;
    quint32 checksum = 0;
    friend bool operator==(const SheetStamp &, const SheetStamp &) = default;
};
SheetStamp sheet_stamp(const QByteArray &sheetBytes);

// The cells file of a large sheet (3200 x 2400) whose file bytes carry `stamp`. Each cell is
// saved with `pngQuality` as Qt's PNG writer takes it: -1 its usual compression, 80 a lighter
// one that saves photos in a fraction of the time, a little larger.
QByteArray make_picture_cells(const QImage &largeSheet, const SheetStamp &stamp,
                              int pngQuality = -1);
// The same in two steps, so that the cells can be made while the sheet's file is still being
// made: the 48 PNGs in record order (empty when one cannot be made), then the file of those.
QList<QByteArray> picture_cell_pngs(const QImage &largeSheet, int pngQuality = -1);
QByteArray picture_cells_bytes(const QList<QByteArray> &pngs, const SheetStamp &stamp);

// Writes the cells file of the large sheet at `sheetPath` beside it, made from `largeSheet`,
// which was decoded from the sheet's bytes that carry `stamp`: under the lock of the sheet's
// folder (`lockFile`), only while the sheet is still those bytes and has no fitting cells
// file yet (one whose cells do not all read is replaced), atomically. False when it was not written; a folder that cannot be written
// (a read-only share, an installed game) keeps its sheet alone, as before.
bool save_picture_cells(const QString &sheetPath, const QImage &largeSheet,
                        const SheetStamp &stamp, const QString &lockFile);

// One opened cells file: its index read, its cells decoded one at a time.
class PictureCells
{
public:
    // Nothing when the file is missing, damaged or made from another sheet than `stamp`.
    static std::optional<PictureCells> open(const QString &path, const SheetStamp &stamp);
    // The cells file beside the large sheet at `sheetPath`, when it fits the sheet as it is.
    static std::optional<PictureCells> of_sheet(const QString &sheetPath);
    // The cell at full size (400 x 400), or a null image when it cannot be read. A cell that
    // says it is of another size is not decoded at all: a hostile one may claim 5700 x 5700.
    QImage cell(int column, int row) const;
    // Whether every cell reads as a picture of the right size. A file that does not is as
    // good as none and is made again.
    bool whole() const;

private:
    QString m_path;
    struct Entry {
        quint32 offset = 0;
        quint32 length = 0;
    };
    Entry m_entries[kSetWords];
};

} // namespace piyo
