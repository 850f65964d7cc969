// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace piyo
{

namespace
{
// Qt's Shift_JIS converter is the Windows code page 932 table ("～" is 81 60, "①" is 87 40).
constexpr const char *kCodec = "Shift_JIS";

bool is_blank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool is_line_end(QChar c)
{
    return c == u'\r' || c == u'\n';
}
} // namespace

std::optional<QString> decode_cp932(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QByteArray> encode_cp932(const QString &text)
{
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

bool is_cp932_encodable(const QString &text)
{
    return encode_cp932(text).has_value();
}

ItemReader::ItemReader(QString text) : m_text(std::move(text)) {}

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

    // One separator: a comma, or one line end (CR LF counts once).
    if (m_pos < n) {
        if (m_text[m_pos] == u'\r' && m_pos + 1 < n && m_text[m_pos + 1] == u'\n')
            m_pos += 2;
        else
            ++m_pos;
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

FileStatus read_cp932_file(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.exists())
        return FileStatus::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return FileStatus::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileStatus::Unreadable;
    std::optional<QString> decoded = decode_cp932(bytes);
    if (!decoded)
        return FileStatus::NotCp932;
    *text = std::move(*decoded);
    return FileStatus::Ok;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveStatus::WriteFailed;
    // The bytes wait in a buffer until flushed, and commit() would rename the new file into
    // place even when that flush ran out of room: flush first and look.
    if (file.write(*bytes) != bytes->size() || !file.flush()) {
        file.cancelWriting();
        return SaveStatus::WriteFailed;
    }
    return file.commit() ? SaveStatus::Ok : SaveStatus::WriteFailed;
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
