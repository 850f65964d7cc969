// SPDX-License-Identifier: GPL-3.0-or-later
// What the progress screen shows, worked out from the history: the line at the top, which
// kana of the board are missed how often, and the words missed most.
#pragma once

#include "history_store.h"
#include "kana_errors.h"
#include "practice_pool.h"

#include <QStringList>
#include <map>
#include <vector>

namespace piyo
{

// A kana counts as learned after this many right answers in a row of words that hold it.
inline constexpr int kRightInARowLearned = 3;

struct ProgressSummary {
    int quizzes_this_week = 0; // finished quizzes since Monday
    int best_score = -1;       // -1 before the first finished quiz
    int kana_learned = 0;
};

struct KanaHeat {
    int asked = 0;  // answers to words holding this kana
    int missed = 0; // errors charged to it
    int right_in_a_row = 0;
};

struct MissedWord {
    WordRef word;
    QString board; // the board it was asked on: a word is listed once for each
    int misses = 0;
    QStringList spelled; // what was spelled instead, latest first, each once

    // The word as it was asked: in katakana when asked on the katakana board.
    QString shown_name() const;
};

// The boards' names as answers and quizzes store them.
inline const QString kHiraganaBoard = QStringLiteral("ひらがな");
inline const QString kKatakanaBoard = QStringLiteral("カタカナ");

// The kana an answer asked, as the map, the table of kana and the class table all count them:
// a right answer's are those of the name it used (an accepted other name too), a wrong one's
// those of the name on its board, the one its errors are charged to.
const QString &asked_name(const AnswerRow &answer);
// The errors charged by an answer: none for a right one.
std::vector<KanaError> answer_errors(const AnswerRow &answer);

// Per kana of one board (kHiraganaBoard or kKatakanaBoard), keyed by its cell (0 to 89), from
// the answers given on that board. A wrong answer charges each kana it went wrong at once; a
// right one charges none.
std::map<int, KanaHeat> kana_heat(const std::vector<AnswerRow> &answers, const QString &board);
ProgressSummary summarize(const std::vector<QuizRow> &quizzes,
                          const std::vector<AnswerRow> &answers, const QDateTime &now);
// Most missed first; ties by the latest miss.
std::vector<MissedWord> missed_words(const std::vector<AnswerRow> &answers, int limit);

// The board cell of a kana on the hiragana or the katakana board, or -1.
int board_cell_of(QChar kana);

} // namespace piyo
