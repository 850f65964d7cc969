// SPDX-License-Identifier: GPL-3.0-or-later
// Two versions of a records file and a learner list, different in length, so that a torn
// file can match neither.
#pragma once

#include "records_file.h"

namespace piyo::testing
{

inline QList<Record> records_version(int version)
{
    QList<Record> records;
    const int count = version == 0 ? 40 : 41;
    for (int i = 0; i < count; ++i) {
        records.append({QStringLiteral("はなこ"), QStringLiteral("2026/12/%1").arg(i % 28 + 1),
                        QStringLiteral("１年"), QStringLiteral("ひらがなとカタカナ"),
                        score_text(i % 11)});
    }
    return records;
}

inline QStringList learners_version(int version)
{
    QStringList names{QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("けん")};
    if (version == 1)
        names << QStringLiteral("さくら");
    return names;
}

} // namespace piyo::testing
