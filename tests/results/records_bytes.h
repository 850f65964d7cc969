// SPDX-License-Identifier: GPL-3.0-or-later
// Records files spelled out byte by byte, so that tests compare files as the game writes them.
#pragma once

#include "text_file.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace piyo::testing
{

inline const QString kToday = QStringLiteral("2024/05/07");

inline QByteArray sjis(const QString &text)
{
    return encode_cp932(text).value();
}

// The bare count, then every field quoted on a CR LF line.
inline QByteArray records_bytes(const QList<QStringList> &records)
{
    QByteArray bytes = QByteArray::number(records.size()) + "\r\n";
    for (const QStringList &record : records) {
        for (const QString &field : record)
            bytes += '"' + sjis(field) + "\"\r\n";
    }
    return bytes;
}

} // namespace piyo::testing
