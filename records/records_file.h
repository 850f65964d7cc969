// SPDX-License-Identifier: GPL-3.0-or-later
// The records files: a count line, then five quoted lines for each finished quiz.
#pragma once

#include "counted_file.h"
#include "text_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace piyo
{

inline constexpr int kMaxRecords = 100;
inline const QString kSharedRecordsFile = QStringLiteral("piyomoji.dat");
inline const QString kFullWidthQuote = QStringLiteral("＂");

// The fields in file order, which is also the grid's column order from column 1.
enum RecordField { kName, kDate, kSchoolYear, kScript, kScore, kRecordFields };
using Record = std::array<QString, kRecordFields>;

struct RecordsRead {
    bool missing = false;
    ReadProblem problem = ReadProblem::None;
    QList<Record> records;
};

RecordsRead parse_records(const QString &text);
RecordsRead read_records_file(const QString &path);

// The lines of a whole file: the bare count, then every field quoted on a line of its own
// (one read bare with a double quote inside goes back bare, so that it reads back the same).
QStringList records_lines(const QList<Record> &records);
SaveStatus save_records_file(const QString &path, const QList<Record> &records);

// The file the current learner's quizzes go to, by bare name in the program folder. A learner
// screen closed by its close box leaves solo_learner set without a name: everyone's file. So
// does a name that cannot be a file of its own (the learner screen never hands one out).
QString current_records_file_name();

// The score field: 10 points for each right answer, then "点".
QString score_text(int correctCount);

// A double quote would end the quoted field early and shift every later field, so the
// name is stored with the full-width quote instead.
QString storable_name(const QString &typed);

} // namespace piyo
