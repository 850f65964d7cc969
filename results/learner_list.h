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
// The count of a counted file is read only up to this, so no more learners can be added.
inline constexpr int kMaxLearners = 100;

struct LearnersRead {
    bool missing = false;
    ReadProblem problem = ReadProblem::None;
    QStringList names;
};

LearnersRead parse_learner_list(const QString &text);
LearnersRead read_learner_list(const QString &path);
QStringList learner_list_lines(const QStringList &names);

// A learner's own records file, by bare name in the program folder.
QString learner_records_file_name(const QString &name);
// A new learner's records file: no records, the count written as the list writes it.
QStringList new_learner_records_lines();

} // namespace piyo
