// SPDX-License-Identifier: GPL-3.0-or-later
#include "counted_file.h"

#include "text_file.h"

#include <QFileInfo>

namespace piyo
{

// The text is read as a count, then count × itemsPerEntry text items; each failure returns
// straight away with its own problem.
CountedItems parse_counted_items(const QString &text, int itemsPerEntry, int maxCount)
{
    CountedItems result;
    ItemReader reader(text);
    // The count is read as a 16-bit number; a first item that is not a number gives
    // CountNotNumber.
    const std::optional<qint16> count = reader.next_number();
    if (!count) {
        result.problem = ReadProblem::CountNotNumber;
        return result;
    }
    // Both 0 and maxCount are allowed.
    if (*count < 0 || *count > maxCount) {
        result.problem = ReadProblem::CountOutOfRange;
        return result;
    }
    // For example, a count of 3 with 4 items per entry asks for 12 items.
    const int wanted = *count * itemsPerEntry;
    QStringList items;
    items.reserve(wanted);
    while (items.size() < wanted) {
        std::optional<QString> item = reader.next_text();
        // Running out of text before all the items are read is an error, even when whole entries
        // were read.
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
    CountedItems result;
    QString text;
    switch (read_text_file(path, &text)) {
    case FileStatus::Ok:
        // Read from UTF-8, a character code page 932 has no form for could not be saved
        // again; better to say so now than to change it silently.
        if (!is_cp932_encodable(text)) {
            result.problem = ReadProblem::NotStorable;
            return result;
        }
        return parse_counted_items(text, itemsPerEntry, maxCount);
    case FileStatus::Missing:
        // A missing file has no problem, a count of 0 and no items.
        result.missing = true;
        return result;
    case FileStatus::NotCp932:
        result.problem = ReadProblem::NotCp932;
        return result;
    case FileStatus::CutShort:
        result.problem = ReadProblem::CutShort;
        return result;
    case FileStatus::TooLarge:
        result.problem = ReadProblem::TooLarge;
        return result;
    case FileStatus::Unreadable:
        // Unreadable goes on to the folder check below the switch.
        break;
    }
    // A folder is never read as a file: a parent looking for a file that cannot be read
    // would not think of it.
    result.problem = QFileInfo(path).isDir() ? ReadProblem::Folder : ReadProblem::Unreadable;
    return result;
}

QStringList unreadable_file_message(const QString &fileName, ReadProblem problem)
{
    // A folder gets its own message; every other problem shares the frame below and differs only
    // in the reason.
    if (problem == ReadProblem::Folder)
        return {QStringLiteral("「%1」は、ファイルではなく、同じ名前のフォルダになっています。").arg(fileName),
                QStringLiteral("フォルダはそのままにしてあります。"),
                QStringLiteral("フォルダの名前を変えるか、ほかの場所に移してください。"),
                QStringLiteral("移すと、次からは新しいファイルに記録されます。")};
    QString why;
    switch (problem) {
    case ReadProblem::Unreadable:
    // Listed only so that the switch covers every value; a folder has already returned above.
    case ReadProblem::Folder:
        why = QStringLiteral("読む許可がないか、ほかのプログラムが使っています。");
        break;
    case ReadProblem::NotCp932:
        why = QStringLiteral("文字の形が、シフトJISでもUTF-8でもありません。");
        break;
    case ReadProblem::CutShort:
        why = QStringLiteral("ファイルが途中で切れていて、終わりの部分がありません。");
        break;
    case ReadProblem::NotStorable:
        why = QStringLiteral("シフトJISで保存できない文字（絵文字など）が入っています。");
        break;
    case ReadProblem::TooLarge:
        why = QStringLiteral("このゲームのファイルにしては大きすぎます。");
        break;
    // None and the three parse problems share one reason: the count and the content do not agree.
    case ReadProblem::None:
    case ReadProblem::CountNotNumber:
    case ReadProblem::CountOutOfRange:
    case ReadProblem::TooFewItems:
        why = QStringLiteral("はじめの行の数と、そのあとの中身が合いません。");
        break;
    }
    return {QStringLiteral("ファイル「%1」が読めません。").arg(fileName), why,
            QStringLiteral("ファイルはそのままにしてあります。"),
            QStringLiteral("メモ帳などで直すか、ほかのフォルダに移してください。"),
            QStringLiteral("移すと、次からは新しいファイルに記録されます。")};
}

QStringList unsaved_file_message(const QString &fileName)
{
    return {QStringLiteral("ファイル「%1」に書きこめませんでした。").arg(fileName),
            QStringLiteral("前の内容はそのまま残っています。")};
}

} // namespace piyo
