// SPDX-License-Identifier: GPL-3.0-or-later
// Sequential text files in code page 932 with CR LF line ends: the word lists, the records
// files and the learner list all go through this one reader and writer.
#pragma once

#include "atomic_save.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;

namespace piyo
{

// Strict: nullopt when the bytes are not code page 932 (including a cut-off double-byte
// character at the end).
std::optional<QString> decode_cp932(const QByteArray &bytes);
// nullopt when a character has no code page 932 form.
std::optional<QByteArray> encode_cp932(const QString &text);
bool is_cp932_encodable(const QString &text);

// Reads items one after another. An item ends at a comma or a line end (CR LF, CR or LF).
// Blanks before an item are skipped; an unquoted item runs to the next comma or line end
// with trailing blanks dropped; a quoted item runs to the next double quote, may hold
// commas, and anything between its closing quote and the next separator is dropped.
// Lines that hold nothing but blanks are no items: editors leave blank lines, and a lone CR
// or CR CR LF reads as one. Every field the game writes is quoted or not empty, so none is
// lost; an empty item still stands between two commas.
class ItemReader
{
public:
    explicit ItemReader(QString text);

    bool at_end() const;
    // nullopt only at the end of the data.
    std::optional<QString> next_text();
    // Consumes one item; nullopt at the end of the data or when the item is not a whole
    // number (optional minus sign, decimal digits) within the 16-bit signed range.
    std::optional<qint16> next_number();

private:
    void skip_blank_lines();

    QString m_text;
    qsizetype m_pos = 0;
};

// No file the game reads comes near this when valid (the largest, a learner list of 32767
// names, is about 8 MB), so anything larger is refused before a byte of it is read.
inline constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;

enum class FileStatus {
    Ok,
    Missing,
    Unreadable, // the system would not hand over the bytes
    NotCp932,   // neither code page 932 nor UTF-8
    CutShort,   // stops inside a character: the text before it is handed back
    TooLarge,   // past kMaxTextFileBytes
};

// Reads a whole text file. Code page 932 is what the game writes; a file an editor saved
// again as UTF-8 (with or without a byte order mark) is read too. Bytes are UTF-8 when they
// begin with its byte order mark, or go beyond ASCII and are valid UTF-8; else code page 932.
// Only a regular file is read (not a pipe, a device or a folder, which are Unreadable).
FileStatus read_text_file(const QString &path, QString *text);
// The same from bytes already in hand.
std::optional<QString> decode_text(const QByteArray &bytes);

enum class SaveStatus { Ok, NotCp932, WriteFailed };

// The bytes of a whole file: every line in code page 932 followed by CR LF.
std::optional<QByteArray> cp932_lines(const QStringList &lines);
// Replaces the file atomically through save_file_atomically (atomic_save.h): a crash or a
// full disk mid-write leaves the old file whole, the folder is synced afterwards, and on
// Windows a file another program holds is tried again for a short while.
SaveStatus save_cp932_lines(const QString &path, const QStringList &lines);
// The same onto an open device (tests hand in devices that fail on purpose).
SaveStatus write_cp932_lines(QIODevice &device, const QStringList &lines);

// An item enclosed in double quotes, as the records files write their fields.
QString quoted(const QString &text);

// A number in full-width digits ("１２"), as the screens write numbers for a child.
QString full_width_digits(int n);
// Whether the text, written bare on a line of its own, reads back as exactly itself: not when
// it holds a comma or a line end, has a blank at either end or starts with a double quote.
bool reads_back_as_line(const QString &text);

} // namespace piyo
