// SPDX-License-Identifier: GPL-3.0-or-later
// The records files and the learner list share one shape: a count, then that many entries
// of a fixed number of items each.
#pragma once

#include <QString>
#include <QStringList>

namespace piyo
{

enum class ReadProblem {
    None,
    Unreadable,      // the system would not hand over the bytes
    Folder,          // a folder has the file's name
    NotCp932,        // bytes that are neither code page 932 nor UTF-8
    CutShort,        // bytes that stop inside a character: a copy cut short
    NotStorable,     // UTF-8 with a character that code page 932 cannot hold
    TooLarge,        // far larger than any such file can be
    CountNotNumber,  // the first item is not a whole number
    CountOutOfRange, // a count below 0 or above the file's limit
    TooFewItems,     // fewer items than the count calls for
};

struct CountedItems {
    // A missing file reads as an empty one; the first save creates it.
    bool missing = false;
    ReadProblem problem = ReadProblem::None;
    int count = 0;
    // count × itemsPerEntry items, in file order; empty when there is a problem.
    QStringList items;
};

CountedItems parse_counted_items(const QString &text, int itemsPerEntry, int maxCount);
CountedItems read_counted_file(const QString &path, int itemsPerEntry, int maxCount);

// What a parent is told when a file cannot be read, or cannot be written: which file, why,
// and what can be done. The file is named so that it can be found and kept.
QStringList unreadable_file_message(const QString &fileName, ReadProblem problem);
QStringList unsaved_file_message(const QString &fileName);

} // namespace piyo
