// SPDX-License-Identifier: GPL-3.0-or-later
// The history for a teacher's spreadsheet: one CSV of every learner's quizzes, one of every
// answer. UTF-8 with a byte order mark, so that a spreadsheet reads the Japanese right; CR LF
// line ends; times in ISO 8601 with the offset of the computer's time zone.
#pragma once

#include "history_store.h"

#include <QByteArray>
#include <vector>

namespace piyo
{

QByteArray quizzes_csv(const std::vector<QuizRow> &quizzes);
QByteArray answers_csv(const std::vector<AnswerRow> &answers);

// The name a learner goes by in the files: everyone together is "みんな".
QString learner_label(const QString &learner);

} // namespace piyo
