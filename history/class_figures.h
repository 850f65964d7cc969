// SPDX-License-Identifier: GPL-3.0-or-later
// What a teacher sees of the whole class, and what a parent sees kana by kana, worked out
// from the history over a chosen period: this week, this month, or everything.
#pragma once

#include "history_store.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace piyo
{

enum class Period { ThisWeek, ThisMonth, Everything };

// The first moment of the period in local time (the week begins on Monday); invalid for
// everything.
QDateTime period_start(Period period, const QDateTime &now);
// Whether a time falls in the period that begins at `from` (an invalid `from`: always).
inline bool in_period(const QDateTime &at, const QDateTime &from)
{
    return !from.isValid() || at >= from;
}

// The period as the progress screen offers it: "こんしゅう", "こんげつ" or "ぜんぶ".
QString period_name(Period period);
// The quizzes begun and the answers given since `from`, in their order.
std::vector<QuizRow> quizzes_since(const std::vector<QuizRow> &quizzes, const QDateTime &from);
std::vector<AnswerRow> answers_since(const std::vector<AnswerRow> &answers, const QDateTime &from);

// One kana of the answers in a period, in the script it was asked in.
struct KanaCount {
    QString kana;
    int asked = 0; // answers to words holding it
    int right = 0; // of those, answers that charged it nothing
    int wrong = 0; // answers that charged it an error
    // What stood in its place most often: a kana, or "" when it was most often left out;
    // none when it was never wrong in its place.
    std::optional<QString> confused_with;
    double error_rate() const { return asked > 0 ? double(wrong) / asked : 0.0; }
};

// Every kana asked since `from`, in the order first asked.
std::vector<KanaCount> kana_counts(const std::vector<AnswerRow> &answers, const QDateTime &from);

// The finished quizzes of one script on one day (local time): the chart's one point.
struct DayScore {
    QDate day;
    QString kana_mode;
    double average = 0;
    int quizzes = 0;
};
// Day by day, oldest first; within a day in the order the scripts were first played.
std::vector<DayScore> daily_scores(const std::vector<QuizRow> &quizzes);

// One learner of the class. Figures of quizzes and answers are of the period; last played
// and the kana learned are of the whole history.
struct ClassLine {
    QString learner; // empty: the games played without a name
    QDateTime last_played; // invalid before the first quiz
    int quizzes = 0; // finished ones
    int best_score = -1; // -1 without a finished quiz
    double average_score = -1;
    int kana_learned = 0;
    QStringList most_missed; // up to three kana, the most missed first
    double seconds_per_word = 0; // answers to a new picture only, not corrections
    int hints = 0;
    int corrections = 0;
};

// One line for every learner the history knows: first those with quizzes, in the order of
// their first quiz, then those with answers only.
std::vector<ClassLine> class_lines(const std::vector<QuizRow> &quizzes,
                                   const std::vector<AnswerRow> &answers, const QDateTime &from);
// The line of one learner, from that learner's own rows.
ClassLine learner_line(const QString &learner, const std::vector<QuizRow> &quizzes,
                       const std::vector<AnswerRow> &answers, const QDateTime &from);

} // namespace piyo
