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

// Indexed [column][row]; record k of the word list is column k / 6, row k % 6.
struct WordTable {
    QString hiragana_words[kSetColumns][kSetRows];
    QString katakana_words[kSetColumns][kSetRows];
    // 1 for a word normally written in katakana, 0 for the others.
    qint16 word_kinds[kSetColumns][kSetRows] = {};
};

struct PictureSet {
    QImage sheet;
    WordTable words;
    // The set's name, the sheet's file name without ".bmp": what the history keeps.
    QString name;
};

// Either a whole set or, when anything is wrong, only a message for the parent that names
// the file and the fault. A half-loaded set is never handed out.
struct PictureSetLoad {
    std::optional<PictureSet> set;
    QString error;
};

struct PictureSetFiles {
    QString sheet; // e.g. "doubutu.bmp"
    QString list;  // e.g. "doubutu.txt"
};

// 0 animals, 1 food, anything else the everyday things, which come as two sets of which
// random01 (in [0, 1)) picks one.
PictureSetFiles category_files(int category_no, double random01);

// Draws from random only for the everyday things, where there is a choice to make.
PictureSetLoad load_picture_set(const QString &folder, int category_no, RandomSource &random);
PictureSetLoad load_picture_set(const QString &folder, const PictureSetFiles &files);

} // namespace piyo
