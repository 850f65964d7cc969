// SPDX-License-Identifier: GPL-3.0-or-later
// The history for a teacher's spreadsheet: one CSV of every learner's quizzes, one of every
// answer. UTF-8 with a byte order mark, so that a spreadsheet reads the Japanese right; CR LF
// line ends; each time twice: in ISO 8601 with the offset of the computer's time zone, and as
// "2026/12/13 17:15:30" in that zone, which a Japanese spreadsheet reads as a date and time.
// A cell that a spreadsheet would run as a formula (a learner named "=1+1") starts with ' .
#pragma once

#include "history_store.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace piyo
{

QByteArray quizzes_csv(const std::vector<QuizRow> &quizzes);
QByteArray answers_csv(const std::vector<AnswerRow> &answers);

// The name a learner goes by in the files: everyone together is "みんな".
QString learner_label(const QString &learner);

// The name of the quizzes file offered for an export of a period (its name as the screen
// offers it) and of one learner, or of the whole class when there is none:
// "ぴよもじ-こんしゅう-たろう.csv", "ぴよもじ-ぜんぶ-クラスぜんたい.csv". A character no file
// name may hold becomes "_".
QString export_file_name(const QString &periodName, const std::optional<QString> &learner);
// The answers file beside the quizzes file: "…-こたえ.csv".
QString answers_file_path(const QString &quizzesPath);

// The name a parent knows a set by: the shipped sets by their Japanese names ("doubutu" is
// どうぶつ), the grown-ups' own sets and the practice as they are named.
QString set_caption(const QString &setName);

} // namespace piyo
