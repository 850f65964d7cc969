// SPDX-License-Identifier: GPL-3.0-or-later
// A picture set: one 800 x 600 sheet of 8 x 6 pictures and the 48 names that go with them.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace piyo
{

class RandomSource;

inline constexpr int kSetColumns = 8;
inline constexpr int kSetRows = 6;
inline constexpr int kSetWords = kSetColumns * kSetRows;
inline constexpr int kCellSize = 100;
// The high-resolution sheet beside a set has cells this many times as large.
inline constexpr int kLargeTimes = 4;
// A set of fewer pictures makes too short a game to be chosen.
inline constexpr int kMinPictures = 10;

// Indexed [column][row]; record k of the word list is column k / 6, row k % 6.
struct WordTable {
    QString hiragana_words[kSetColumns][kSetRows];
    QString katakana_words[kSetColumns][kSetRows];
    // 1 for a word normally written in katakana, 0 for the others.
    qint16 word_kinds[kSetColumns][kSetRows] = {};
    // Other names a child rightly gives the picture, each in hiragana or katakana.
    QStringList other_words[kSetColumns][kSetRows];
};

// A cell whose record has no names holds no picture and is never asked.
bool has_picture(const WordTable &words, int column, int row);
int picture_count(const WordTable &words);
// The hiragana names in record order (an empty one: no picture there).
QStringList hiragana_by_record(const WordTable &words);

struct PictureSet {
    QImage sheet;
    // The same pictures at four times the size, when the set has them and they were asked
    // for (LargeSheet::Decode); else null.
    QImage sheet_4x;
    // The file of those large pictures when the set has one of the right size, decoded or
    // not; else empty.
    QString large_sheet_path;
    WordTable words;
    // The set's name, the sheet's file name without ".bmp": what the history keeps.
    QString name;
};

// Either a whole set or, when anything is wrong, only a message for the parent that names
// the file and the fault. A half-loaded set is never handed out.
struct PictureSetLoad {
    std::optional<PictureSet> set;
    QString error;
    // No set because its files are still being saved: nothing is missing, only to wait for.
    bool save_unfinished = false;
};

struct PictureSetFiles {
    QString sheet; // e.g. "doubutu.bmp"
    QString list;  // e.g. "doubutu.txt"
};

// The files a set may keep beside its sheet and list: "doubutu_4x.png", "doubutu_hoka.txt".
QString large_sheet_file(const PictureSetFiles &files);
QString other_names_file(const PictureSetFiles &files);
// Reads a word list; why it cannot be used (naming the file as `name`), or nothing. Records
// without names are cells without pictures; a set to be played needs kMinPictures pictures.
std::optional<QString> read_word_list(const QString &path, const QString &name, WordTable *words);
// Reads the other names (code page 932, one line per record, names separated by commas).
// A missing or unreadable file gives no other names: the set plays with its own names.
void read_other_names(const QString &path, WordTable *words);

// 0 animals, 1 food, anything else the everyday things, which come as two sets of which
// random01 (in [0, 1)) picks one.
PictureSetFiles category_files(int category_no, double random01);

// Whether a load decodes the large sheet (30 MB, a fifth of a second): only for a screen that
// uses most of its pictures at full size. Others find its file and leave it be.
enum class LargeSheet { Skip, Decode };

// Draws from random only for the everyday things, where there is a choice to make.
PictureSetLoad load_picture_set(const QString &folder, int category_no, RandomSource &random);
PictureSetLoad load_picture_set(const QString &folder, const PictureSetFiles &files,
                                LargeSheet large = LargeSheet::Skip);
// The large sheet at `path`, or a null image when it is missing or not 3200 x 2400.
QImage read_large_sheet(const QString &path);
// The same from the sheet file's bytes.
QImage decode_large_sheet(const QByteArray &sheetBytes);
// How many whole large sheets this run has decoded: a screen that shows a cell decodes none
// where the set has a fitting cells file, which the tests and benchmarks hold it to.
int large_sheet_decodes();

} // namespace piyo
