// SPDX-License-Identifier: GPL-3.0-or-later
// The learner list "piyosiyou.dat": a count line written with a blank on either side, then
// one bare name a line (quoted only if it was read from quotes that it needs).
#pragma once

#include "counted_file.h"

#include <QString>
#include <QStringList>

namespace piyo
{

inline const QString kLearnerListFile = QStringLiteral("piyosiyou.dat");
// The most names the count line can give: the reader takes a 16-bit count.
inline constexpr int kMaxLearners = 32767;

struct LearnersRead {
    bool missing = false;
    ReadProblem problem = ReadProblem::None;
    QStringList names;
};

LearnersRead parse_learner_list(const QString &text);
LearnersRead read_learner_list(const QString &path);
QStringList learner_list_lines(const QStringList &names);

// A new learner's records file: no records, the count written as the list writes it.
QStringList new_learner_records_lines();

} // namespace piyo
