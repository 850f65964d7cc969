// SPDX-License-Identifier: GPL-3.0-or-later
// Sequential text files in code page 932 with CR LF line ends: the word lists, the records
// files and the learner list all go through this one reader and writer.
#pragma once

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
    QString m_text;
    qsizetype m_pos = 0;
};

enum class FileStatus { Ok, Missing, Unreadable, NotCp932 };

// Reads a whole code page 932 file into text.
FileStatus read_cp932_file(const QString &path, QString *text);

enum class SaveStatus { Ok, NotCp932, WriteFailed };

// The bytes of a whole file: every line in code page 932 followed by CR LF.
std::optional<QByteArray> cp932_lines(const QStringList &lines);
// Replaces the file atomically: a crash or a full disk mid-write leaves the old file whole.
SaveStatus save_cp932_lines(const QString &path, const QStringList &lines);
// The same onto an open device (tests hand in devices that fail on purpose).
SaveStatus write_cp932_lines(QIODevice &device, const QStringList &lines);

// An item enclosed in double quotes, as the records files write their fields.
QString quoted(const QString &text);
// Whether the text, written bare on a line of its own, reads back as exactly itself: not when
// it holds a comma or a line end, has a blank at either end or starts with a double quote.
bool reads_back_as_line(const QString &text);

} // namespace piyo
