// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_set.h"

#include "clock.h"
#include "picture_file.h"
#include "regular_file.h"
#include "text_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <atomic>

namespace piyo
{

namespace
{

PictureSetLoad failure(const QString &message)
{
    return {std::nullopt, message};
}

// Qt reads an uncompressed BMP that stops short without a word, making up the missing rows
// (black, or whatever lay in memory), so a sheet copied only in part would pass as whole.
// Only BMPs with the common header and uncompressed rows can be measured like this.
bool is_cut_off_bmp(QFile &file)
{
    const QByteArray head = file.peek(34);
    if (head.size() < 34 || !head.startsWith("BM"))
        return false;
    const char *h = head.constData();
    const quint32 pixels_at = qFromLittleEndian<quint32>(h + 10);
    const quint32 header_size = qFromLittleEndian<quint32>(h + 14);
    const qint64 width = qFromLittleEndian<qint32>(h + 18);
    const qint64 height = qFromLittleEndian<qint32>(h + 22);
    const quint16 bits = qFromLittleEndian<quint16>(h + 28);
    const quint32 compression = qFromLittleEndian<quint32>(h + 30);
    const bool uncompressed = compression == 0 || compression == 3; // plain rows, or bit fields
    if (header_size < 40 || !uncompressed || width <= 0)
        return false;
    const qint64 row_bytes = (width * bits + 31) / 32 * 4;
    // Compared by division: a damaged header's width times height can pass any integer.
    const qint64 after_header = file.size() - qint64(pixels_at);
    const qint64 rows = qAbs(height);
    if (after_header < 0)
        return true;
    return rows > 0 && row_bytes > after_header / rows;
}

// Why the sheet cannot be used, or nothing when it can.
std::optional<QString> read_sheet(const QString &path, const QString &name, QImage *sheet)
{
    QFile file(path);
    switch (open_regular_file(file, kMaxPictureFileBytes)) {
    case RegularFile::Ok:
        break;
    case RegularFile::Missing:
        return name + QStringLiteral(" がみつかりません。");
    case RegularFile::NotRegular:
    case RegularFile::TooLarge:
    case RegularFile::Unreadable:
        return name + QStringLiteral(" がよみこめません。");
    }
    const QSize wanted(kSetColumns * kCellSize, kSetRows * kCellSize);
    const QString wrong_size = name + QStringLiteral(" のおおきさが 800×600 ではありません。");
    const bool cut_off = is_cut_off_bmp(file);
    QImageReader reader;
    expect_picture_format(reader, &file, "bmp");
    // A damaged header can claim a picture of hundreds of megabytes in a few bytes, all of
    // which would be decoded only to be refused; the header alone tells the size.
    const QSize header_size = reader.size();
    if (header_size.isValid() && header_size != wanted)
        return wrong_size;
    *sheet = reader.read();
    if (sheet->isNull() || cut_off)
        return name + QStringLiteral(" がよみこめません。");
    if (sheet->size() != wanted)
        return wrong_size;
    return std::nullopt;
}

} // namespace

namespace
{

// Reads the records of a word list's text into words; why they cannot be used, or nothing.
// `records` is told how many whole records there were before the first one missing.
std::optional<QString> read_word_records(const QString &text, const QString &name,
                                         WordTable *words, int *records)
{
    const QString too_few = name + QStringLiteral(" のことばが 48 こそろっていません。");
    // Records are read as a stream of items, so line breaks inside or between records
    // do not matter; only the first 48 records count.
    ItemReader reader(text);
    int first_bad_kind = 0;
    for (int k = 0; k < kSetWords; ++k) {
        *records = k;
        if (reader.at_end())
            return too_few;
        const std::optional<qint16> kind = reader.next_number();
        const std::optional<QString> hiragana = reader.next_text();
        const std::optional<QString> katakana = reader.next_text();
        // A record without names is a cell without a picture; a record with only one of
        // its names is cut short.
        if (!hiragana || !katakana || hiragana->isEmpty() != katakana->isEmpty())
            return too_few;
        // A missing word is the bigger fault, so a bad mark is only told once all 48 are there.
        if (!kind && first_bad_kind == 0)
            first_bad_kind = k + 1;
        const int column = k / kSetRows;
        const int row = k % kSetRows;
        words->hiragana_words[column][row] = *hiragana;
        words->katakana_words[column][row] = *katakana;
        words->word_kinds[column][row] = kind.value_or(0);
    }
    *records = kSetWords;
    if (first_bad_kind != 0)
        return name + QStringLiteral(" の %1 ばんめの しるし（かず）が ただしくありません。")
                          .arg(first_bad_kind);
    return std::nullopt;
}

} // namespace

std::optional<QString> read_word_list(const QString &path, const QString &name, WordTable *words)
{
    const QString not_cp932 =
        name + QStringLiteral(" のもじが よめません（シフトJIS で かかれていません）。");
    QString text;
    int records = 0;
    switch (read_text_file(path, &text)) {
    case FileStatus::Ok:
        return read_word_records(text, name, words, &records);
    case FileStatus::Missing:
        return name + QStringLiteral(" がみつかりません。");
    case FileStatus::Unreadable:
        return name + QStringLiteral(" がよみこめません。");
    case FileStatus::NotCp932:
        return not_cp932;
    case FileStatus::TooLarge:
        return name + QStringLiteral(" が おおきすぎて よみこめません。");
    case FileStatus::CutShort:
        break;
    }
    // The file stops inside a character. When words are missing, that is what a parent has
    // to mend (a copy that stopped early); a stray byte after all 48 is a wrong character.
    WordTable partial;
    if (read_word_records(text, name, &partial, &records) && records < kSetWords) {
        return name + QStringLiteral(" が とちゅうで きれています。ことばが 48 こ そろっていません"
                                     "（よめたのは %1 こ です）。")
                          .arg(records);
    }
    return not_cp932;
}

namespace
{

const QSize kLargeSheetSize(kSetColumns * kCellSize * kLargeTimes,
                            kSetRows * kCellSize * kLargeTimes);

// Only the header is read: whether the file is there and of the right size.
bool large_sheet_usable(const QString &path)
{
    QFile file(path);
    if (open_regular_file(file, kMaxPictureFileBytes) != RegularFile::Ok)
        return false;
    QImageReader reader;
    expect_picture_format(reader, &file, "png");
    return reader.size() == kLargeSheetSize;
}

QString side_file(const PictureSetFiles &files, const QString &suffix)
{
    return QFileInfo(files.sheet).completeBaseName() + suffix;
}

} // namespace

namespace
{
std::atomic<int> g_large_sheet_decodes{0};

QImage decode_large(QIODevice *device)
{
    QImageReader reader;
    expect_picture_format(reader, device, "png");
    if (reader.size() != kLargeSheetSize)
        return {};
    ++g_large_sheet_decodes;
    QImage large = reader.read();
    if (large.size() != kLargeSheetSize)
        return {};
    return large.convertToFormat(QImage::Format_RGB32);
}
} // namespace

// The high-resolution sheet, or a null image when there is none of the right size: the
// small sheet is then all there is, as it always was.
QImage read_large_sheet(const QString &path)
{
    QFile file(path);
    if (open_regular_file(file, kMaxPictureFileBytes) != RegularFile::Ok)
        return {};
    return decode_large(&file);
}

QImage decode_large_sheet(const QByteArray &sheetBytes)
{
    QBuffer buffer;
    buffer.setData(sheetBytes);
    buffer.open(QIODevice::ReadOnly);
    return decode_large(&buffer);
}

int large_sheet_decodes()
{
    return g_large_sheet_decodes;
}

bool has_picture(const WordTable &words, int column, int row)
{
    return !words.hiragana_words[column][row].isEmpty();
}

QStringList hiragana_by_record(const WordTable &words)
{
    QStringList names;
    for (int k = 0; k < kSetWords; ++k)
        names.append(words.hiragana_words[k / kSetRows][k % kSetRows]);
    return names;
}

int picture_count(const WordTable &words)
{
    int count = 0;
    for (int c = 0; c < kSetColumns; ++c) {
        for (int r = 0; r < kSetRows; ++r)
            count += has_picture(words, c, r) ? 1 : 0;
    }
    return count;
}

QString large_sheet_file(const PictureSetFiles &files)
{
    return side_file(files, QStringLiteral("_4x.png"));
}

QString other_names_file(const PictureSetFiles &files)
{
    return side_file(files, QStringLiteral("_hoka.txt"));
}

void read_other_names(const QString &path, WordTable *words)
{
    QString text;
    if (read_text_file(path, &text) != FileStatus::Ok)
        return;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(u'\n');
    for (int k = 0; k < kSetWords && k < lines.size(); ++k) {
        QStringList names;
        for (const QString &name : lines.at(k).split(u',')) {
            if (!name.trimmed().isEmpty())
                names.append(name.trimmed());
        }
        words->other_words[k / kSetRows][k % kSetRows] = names;
    }
}

PictureSetFiles category_files(int category_no, double random01)
{
    QString base;
    if (category_no == 0)
        base = QStringLiteral("doubutu");
    else if (category_no == 1)
        base = QStringLiteral("tabemono");
    else
        base = static_cast<int>(random01 * 2) == 0 ? QStringLiteral("sonota1")
                                                   : QStringLiteral("sonota2");
    return {base + QStringLiteral(".bmp"), base + QStringLiteral(".txt")};
}

PictureSetLoad load_picture_set(const QString &folder, int category_no, RandomSource &random)
{
    const double random01 = (category_no == 0 || category_no == 1) ? 0.0 : random.next();
    return load_picture_set(folder, category_files(category_no, random01));
}

PictureSetLoad load_picture_set(const QString &folder, const PictureSetFiles &files,
                                LargeSheet large)
{
    const QDir dir(folder);
    PictureSet set;
    if (auto error = read_sheet(dir.filePath(files.sheet), files.sheet, &set.sheet))
        return failure(*error);
    if (auto error = read_word_list(dir.filePath(files.list), files.list, &set.words))
        return failure(*error);
    set.name = QFileInfo(files.sheet).completeBaseName();
    if (picture_count(set.words) < kMinPictures)
        return failure(files.list +
                       QStringLiteral(" のえが %1 まいより すくないです。").arg(kMinPictures));
    read_other_names(dir.filePath(other_names_file(files)), &set.words);
    const QString largePath = dir.filePath(large_sheet_file(files));
    if (large_sheet_usable(largePath)) {
        set.large_sheet_path = largePath;
        if (large == LargeSheet::Decode)
            set.sheet_4x = read_large_sheet(largePath);
    }
    return {std::move(set), QString()};
}

} // namespace piyo
