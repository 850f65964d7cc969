// SPDX-License-Identifier: GPL-3.0-or-later
// にがてなことば: a ten-picture practice drawn from a learner's own missed words, across all
// picture sets. A missed word enters the pool; each right answer since its last miss moves
// it up one box, and after three in a row it leaves (a small Leitner system). Words missed
// recently and often come first.
#pragma once

#include "history_store.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace piyo
{

class RandomSource;

// One word of one set: its place and the names it had when it was asked. A grown-up may put
// another picture in that place later; that is another word, and the history of the first
// stays with the first.
struct WordRef {
    QString set_name;
    int column = 0;
    int row = 0;
    QString hiragana;
    QString katakana;
    // The board a practice asks it on, "ひらがな" or "カタカナ": the one it was missed on.
    // Empty where it was never missed (a word that fills a practice up), or in a quiz of a set.
    QString board;
    friend bool operator==(const WordRef &, const WordRef &) = default;
};

// The same word of the same set, whatever board it is asked on.
bool same_word(const WordRef &a, const WordRef &b);

struct PoolWord {
    WordRef word;
    int misses = 0;
    int streak = 0; // right answers since the last miss: its box
    QDateTime last_miss;
    double weight = 0; // recent misses count more than old ones
};

inline constexpr int kPracticeQuestions = 10;
inline constexpr int kRightInARowToLeave = 3;

// The words in the pool, first the ones to practise first. Answers are taken in time order.
// A word is kept for each board it was missed on: knowing ぞう on the hiragana board says
// little of ゾウ, so only right answers on that board take it out.
std::vector<PoolWord> practice_pool(const std::vector<AnswerRow> &answers, const QDateTime &now);

// The ten pictures of one practice: the pool's first words, then, while fewer than ten,
// words drawn at random from `fill` (the words of the sets the learner has played) that are
// not yet chosen. Each word comes once, on the board of its first place in the pool. Fewer
// than ten only when there are not enough words at all.
std::vector<WordRef> choose_practice(const std::vector<PoolWord> &pool,
                                     const std::vector<WordRef> &fill, RandomSource &random);

// The sets a learner has played, in the order first played.
QStringList played_sets(const std::vector<AnswerRow> &answers);

} // namespace piyo
