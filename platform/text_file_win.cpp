// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932 through Windows' own converter, which is the table the files were made with.
#include "text_file.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace piyo
{

namespace
{
constexpr UINT kCodePage = 932;

// Code page 932 leaves the single bytes 80, A0, FD, FE and FF undefined; Windows still turns
// them into U+0080 and the private U+F8F0 to U+F8F3, and back. They are no text, and on Linux
// they are refused: so they are here, both ways.
bool is_placeholder(QChar c)
{
    return c == QChar(0x0080) || (c >= QChar(0xF8F0) && c <= QChar(0xF8F3));
}
bool has_placeholder(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), is_placeholder);
}
} // namespace

std::optional<QString> decode_cp932(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    const int size = static_cast<int>(bytes.size());
    // MB_ERR_INVALID_CHARS refuses bytes that are no character, a lead byte cut off at the
    // end among them, instead of putting a replacement character in their place.
    const int length =
        MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.constData(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.constData(), size,
                            reinterpret_cast<wchar_t *>(text.data()), length) != length ||
        has_placeholder(text)) {
        return std::nullopt;
    }
    return text;
}

std::optional<QByteArray> encode_cp932(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    if (text.size() > std::numeric_limits<int>::max() || has_placeholder(text))
        return std::nullopt;
    const auto *units = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = static_cast<int>(text.size());
    // Without WC_NO_BEST_FIT_CHARS "é" would quietly become "e"; with it, a character that has
    // no code page 932 form becomes the default character and usedDefault says so.
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, units, size, nullptr,
                                           0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(length, Qt::Uninitialized);
    if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, units, size, bytes.data(), length,
                            nullptr, &usedDefault) != length ||
        usedDefault) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace piyo
