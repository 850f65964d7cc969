// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include "atomic_save.h"
#include "regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace piyo
{

namespace
{
bool is_blank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool is_line_end(QChar c)
{
    return c == u'\r' || c == u'\n';
}
} // namespace

#ifndef Q_OS_WIN
// Windows converts through its own code page 932 (text_file_win.cpp): Qt has no ICU there.
namespace
{
// Qt's Shift_JIS converter is the Windows code page 932 table ("～" is 81 60, "①" is 87 40),
// but for three control codes that it exchanges as IBM's PCs did: byte 1A is U+001C, 1C is
// U+007F and 7F is U+001A. These are put right, so the bytes are those Windows writes.
constexpr const char *kCodec = "Shift_JIS";

char16_t as_windows_reads(char16_t c)
{
    switch (c) {
    case 0x1c: return 0x1a;
    case 0x7f: return 0x1c;
    case 0x1a: return 0x7f;
    default: return c;
    }
}
char16_t as_codec_writes(char16_t c)
{
    switch (c) {
    case 0x1a: return 0x1c;
    case 0x1c: return 0x7f;
    case 0x7f: return 0x1a;
    default: return c;
    }
}
} // namespace

std::optional<QString> decode_cp932(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    for (QChar &c : text)
        c = QChar(as_windows_reads(c.unicode()));
    return text;
}

std::optional<QByteArray> encode_cp932(const QString &text)
{
    QString codecText = text;
    for (QChar &c : codecText) {
        // The converter writes this private character as 87 82, which reads back as "№";
        // Windows has no code for it.
        if (c == QChar(0xf86f))
            return std::nullopt;
        c = QChar(as_codec_writes(c.unicode()));
    }
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder(codecText);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}
#endif

bool is_cp932_encodable(const QString &text)
{
    return encode_cp932(text).has_value();
}

std::optional<QString> decode_text(const QByteArray &bytes)
{
    static const QByteArray kUtf8Bom("\xEF\xBB\xBF");
    auto utf8 = [](QByteArrayView view) -> std::optional<QString> {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = decoder(view);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    };
    if (bytes.startsWith(kUtf8Bom))
        return utf8(QByteArrayView(bytes).sliced(kUtf8Bom.size()));
    // Japanese in UTF-8 is often valid code page 932 as well ("ひらがな" reads as "縺ｲ繧峨′縺ｪ"),
    // while code page 932 Japanese is almost never valid UTF-8: its lead bytes 81 to 9F cannot
    // begin a UTF-8 character. So bytes beyond ASCII that are valid UTF-8 are UTF-8.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        if (std::optional<QString> text = utf8(bytes))
            return text;
    }
    return decode_cp932(bytes);
}

ItemReader::ItemReader(QString text) : m_text(std::move(text))
{
    skip_blank_lines();
}

void ItemReader::skip_blank_lines()
{
    const qsizetype n = m_text.size();
    qsizetype line = m_pos;
    for (;;) {
        qsizetype p = line;
        while (p < n && is_blank(m_text[p]))
            ++p;
        if (p == n) {
            m_pos = n; // blanks to the end: nothing more to read
            return;
        }
        if (!is_line_end(m_text[p]))
            break;
        line = p + 1;
    }
    m_pos = line;
}

bool ItemReader::at_end() const
{
    return m_pos >= m_text.size();
}

std::optional<QString> ItemReader::next_text()
{
    if (at_end())
        return std::nullopt;
    const qsizetype n = m_text.size();
    while (m_pos < n && is_blank(m_text[m_pos]))
        ++m_pos;

    QString item;
    if (m_pos < n && m_text[m_pos] == u'"') {
        const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
        const qsizetype end = close < 0 ? n : close;
        item = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? n : close + 1;
        while (m_pos < n && m_text[m_pos] != u',' && !is_line_end(m_text[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < n && m_text[m_pos] != u',' && !is_line_end(m_text[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        while (end > start && is_blank(m_text[end - 1]))
            --end;
        item = m_text.mid(start, end - start);
    }

    // One separator: a comma, or a line end and the blank lines after it.
    if (m_pos < n) {
        const bool lineEnd = is_line_end(m_text[m_pos]);
        ++m_pos;
        if (lineEnd)
            skip_blank_lines();
    }
    return item;
}

std::optional<qint16> ItemReader::next_number()
{
    const std::optional<QString> item = next_text();
    if (!item)
        return std::nullopt;
    const QString t = item->trimmed();
    const qsizetype digitsFrom = t.startsWith(u'-') ? 1 : 0;
    if (t.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
    }
    // Leading zeros leave the value as it is, so only the digits after them are held to a
    // length that cannot overflow.
    qsizetype significantFrom = digitsFrom;
    while (significantFrom + 1 < t.size() && t[significantFrom] == u'0')
        ++significantFrom;
    if (t.size() - significantFrom > 12)
        return std::nullopt;
    const long long value = t.toLongLong();
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<qint16>(value);
}

FileStatus read_text_file(const QString &path, QString *text)
{
    QByteArray bytes;
    switch (read_regular_file(path, kMaxTextFileBytes, &bytes)) {
    case RegularFile::Ok:
        break;
    case RegularFile::Missing:
        return FileStatus::Missing;
    case RegularFile::TooLarge:
        return FileStatus::TooLarge;
    case RegularFile::NotRegular:
    case RegularFile::Unreadable:
        return FileStatus::Unreadable;
    }
    if (std::optional<QString> decoded = decode_text(bytes)) {
        *text = std::move(*decoded);
        return FileStatus::Ok;
    }
    // A file copied only in part often stops inside a character of two (or, in UTF-8, up to
    // four) bytes: everything before that reads, and the fault is the missing end.
    for (int cut = 1; cut <= 3 && cut < bytes.size(); ++cut) {
        if (std::optional<QString> decoded = decode_text(bytes.chopped(cut))) {
            *text = std::move(*decoded);
            return FileStatus::CutShort;
        }
    }
    return FileStatus::NotCp932;
}

std::optional<QByteArray> cp932_lines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        std::optional<QByteArray> encoded = encode_cp932(line);
        if (!encoded)
            return std::nullopt;
        bytes += *encoded;
        bytes += "\r\n";
    }
    return bytes;
}

SaveStatus write_cp932_lines(QIODevice &device, const QStringList &lines)
{
    const std::optional<QByteArray> bytes = cp932_lines(lines);
    if (!bytes)
        return SaveStatus::NotCp932;
    if (device.write(*bytes) != bytes->size())
        return SaveStatus::WriteFailed;
    return SaveStatus::Ok;
}

SaveStatus save_cp932_lines(const QString &path, const QStringList &lines)
{
    // Encode first, so that a name that cannot be stored never touches the old file.
    const std::optional<QByteArray> bytes = cp932_lines(lines);
    if (!bytes)
        return SaveStatus::NotCp932;
    return save_file_atomically(path, *bytes) ? SaveStatus::Ok : SaveStatus::WriteFailed;
}

QString full_width_digits(int n)
{
    QString text = QString::number(n);
    for (QChar &c : text) {
        if (c.isDigit())
            c = QChar(c.unicode() - u'0' + u'０');
    }
    return text;
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

bool reads_back_as_line(const QString &text)
{
    ItemReader reader(text + QStringLiteral("\r\n"));
    return reader.next_text() == text && reader.at_end();
}

} // namespace piyo
