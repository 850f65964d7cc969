// SPDX-License-Identifier: GPL-3.0-or-later
// The word list of a picture set, read by the real loader from a file beside a good sheet.
#include "fuzz_support.h"
#include "picture_set.h"
#include "text_file.h"

#include <QDir>
#include <QImage>

using namespace piyo;
using fuzz::check;

namespace
{
const PictureSetFiles kFiles{QStringLiteral("doubutu.bmp"), QStringLiteral("doubutu.txt")};
QString folder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::start_gui();
    folder = fuzz::scratch_folder();
    // The smallest good sheet (1 bit a pixel), so that every load goes on to the list.
    QImage sheet(kSetColumns * kCellSize, kSetRows * kCellSize, QImage::Format_Mono);
    sheet.fill(0);
    check(sheet.save(QDir(folder).filePath(kFiles.sheet), "BMP"), "cannot write the sheet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytes_of(data, size);
    fuzz::write_file(QDir(folder).filePath(kFiles.list), bytes);
    const PictureSetLoad load = load_picture_set(folder, kFiles);
    check(load.set.has_value() == load.error.isEmpty(), "neither a set nor a message, or both");

    // What the list promises, told from the item reader alone: the first 48 records are the
    // first 144 items, a mark and two names, both empty (a cell without a picture) or neither;
    // at least ten records have names. The bytes are decoded as the loader decodes them: code
    // page 932, or UTF-8 an editor saved them in.
    const std::optional<QString> text = decode_text(bytes);
    // Bytes that stop inside a character are read up to it, to tell the words they lack.
    std::optional<QString> cut;
    for (int c = 1; !text && !cut && c <= 3 && c < bytes.size(); ++c)
        cut = decode_text(bytes.chopped(c));
    QStringList items;
    if (text || cut) {
        ItemReader reader(text ? *text : *cut);
        while (items.size() < 3 * kSetWords) {
            std::optional<QString> item = reader.next_text();
            if (!item)
                break;
            items.append(std::move(*item));
        }
    }
    bool all_words = items.size() == 3 * kSetWords;
    bool all_marks = true;
    int pictures = 0;
    for (int k = 0; all_words && k < kSetWords; ++k) {
        all_words = items[3 * k + 1].isEmpty() == items[3 * k + 2].isEmpty();
        all_marks = all_marks && fuzz::plain_number(items[3 * k]).has_value();
        pictures += items[3 * k + 1].isEmpty() ? 0 : 1;
    }
    const bool enough = pictures >= kMinPictures;

    if (!load.set) {
        check(load.error.startsWith(kFiles.list + u' '), "the message does not name the list");
        check(!(text && all_words && all_marks && enough), "a good list refused");
        // The first fault in the loader's order is the one told.
        const QString told = !text && !(cut && !all_words) ? QStringLiteral("シフトJIS")
                             : !all_words                    ? QStringLiteral("48 こ")
                             : !all_marks ? QStringLiteral("しるし")
                                          : QStringLiteral("10 まい");
        check(load.error.contains(told), "the wrong fault told");
        return 0;
    }
    check(all_words && all_marks && enough, "a bad list accepted");
    check(load.set->sheet.size() == QSize(800, 600), "the sheet changed size");
    const WordTable &words = load.set->words;
    for (int k = 0; k < kSetWords; ++k) {
        const int column = k / kSetRows;
        const int row = k % kSetRows;
        check(words.word_kinds[column][row] == *fuzz::plain_number(items[3 * k]), "wrong mark");
        check(words.hiragana_words[column][row] == items[3 * k + 1], "wrong hiragana");
        check(words.katakana_words[column][row] == items[3 * k + 2], "wrong katakana");
    }
    return 0;
}
