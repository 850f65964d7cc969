// SPDX-License-Identifier: GPL-3.0-or-later
#include "counted_file.h"

#include "text_file.h"

namespace piyo
{

// Reads the count, then count times itemsPerEntry items: for records, a count of 3 with five
// fields asks for 15 items. Any problem returns at once with count and items left empty, so a
// caller never gets part of an entry.
CountedItems parse_counted_items(const QString &text, int itemsPerEntry, int maxCount)
{
    CountedItems result;
    ItemReader reader(text);
    const std::optional<qint16> count = reader.next_number();
    if (!count) {
        result.problem = ReadProblem::CountNotNumber;
        return result;
    }
    // A count past maxCount is refused rather than cut: 101 against kMaxRecords of 100 reads as
    // out of range.
    if (*count < 0 || *count > maxCount) {
        result.problem = ReadProblem::CountOutOfRange;
        return result;
    }
    const int wanted = *count * itemsPerEntry;
    QStringList items;
    items.reserve(wanted);
    while (items.size() < wanted) {
        std::optional<QString> item = reader.next_text();
        if (!item) {
            result.problem = ReadProblem::TooFewItems;
            return result;
        }
        items.append(std::move(*item));
    }
    // Anything after the counted entries is not read.
    result.count = *count;
    result.items = std::move(items);
    return result;
}

CountedItems read_counted_file(const QString &path, int itemsPerEntry, int maxCount)
{
    QString text;
    switch (read_cp932_file(path, &text)) {
    case FileStatus::Ok:
        return parse_counted_items(text, itemsPerEntry, maxCount);
    // A missing file is no problem: it reads as empty with missing set, so a first run starts with
    // no entries.
    case FileStatus::Missing: {
        CountedItems empty;
        empty.missing = true;
        return empty;
    }
    case FileStatus::NotCp932: {
        CountedItems bad;
        bad.problem = ReadProblem::NotCp932;
        return bad;
    }
    case FileStatus::Unreadable:
        break;
    }
    // Unreadable, and any status the switch does not name, ends here.
    CountedItems bad;
    bad.problem = ReadProblem::Unreadable;
    return bad;
}

QStringList unreadable_file_message(const QString &fileName)
{
    return {QStringLiteral("ファイル「%1」が読めません。").arg(fileName),
            QStringLiteral("ファイルはそのままにしてあります。")};
}

QStringList unsaved_file_message(const QString &fileName)
{
    return {QStringLiteral("ファイル「%1」に書きこめませんでした。").arg(fileName),
            QStringLiteral("前の内容はそのまま残っています。")};
}

} // namespace piyo
