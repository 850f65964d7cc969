// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the cells file of each shipped large sheet, so that the quiz decodes one picture at a
// time: cut_large_sheets <data folder> <output folder> <set>...
#include "atomic_save.h"
#include "picture_cells.h"
#include "picture_set.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

// Runs on Qt's offscreen platform, set before the application exists, so it needs no display. It
// wants a data folder, an output folder and at least one set name, or prints usage and returns 2.
// For each set it reads the large sheet both as a picture and as raw bytes, builds the cells from
// the picture with a stamp of those bytes, and saves them atomically. The first set whose sheet
// cannot be read or whose cells cannot be written ends the run with 1, leaving files already
// written for earlier sets.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: cut_large_sheets <data folder> <output folder> <set>...\n");
        return 2;
    }
    const QDir from(args.at(1));
    const QDir to(args.at(2));
    if (!to.mkpath(QStringLiteral(".")))
        return 1;
    for (const QString &set : args.mid(3)) {
        const piyo::PictureSetFiles files{set + QStringLiteral(".bmp"), set + QStringLiteral(".txt")};
        const QString sheetPath = from.filePath(piyo::large_sheet_file(files));
        QFile sheetFile(sheetPath);
        const QImage sheet = piyo::read_large_sheet(sheetPath);
        if (sheet.isNull() || !sheetFile.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: no large sheet of 3200 x 2400\n", qPrintable(sheetPath));
            return 1;
        }
        const QByteArray cells = piyo::make_picture_cells(sheet, piyo::sheet_stamp(sheetFile.readAll()));
        const QString out = to.filePath(piyo::picture_cells_file(files));
        if (cells.isEmpty() || !piyo::save_file_atomically(out, cells)) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
