// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice_pool.h"

#include "clock.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

namespace piyo
{

namespace
{
// A miss a week old counts half as much as one today.
constexpr double kHalfLifeDays = 7.0;
} // namespace

// Compares everything but the board, so a word missed on both boards still counts as one word when
// a practice is chosen.
bool same_word(const WordRef &a, const WordRef &b)
{
    return a.set_name == b.set_name && a.column == b.column && a.row == b.row &&
           a.hiragana == b.hiragana && a.katakana == b.katakana;
}

// Answers are grouped by word and board; `order` keeps each group's first appearance, so that
// equal weights and equal last misses still come out in a fixed order after the stable sort.
std::vector<PoolWord> practice_pool(const std::vector<AnswerRow> &answers, const QDateTime &now)
{
    using Key = std::tuple<QString, int, int, QString, QString, QString>;
    std::map<Key, PoolWord> words;
    std::vector<Key> order;
    for (const AnswerRow &a : answers) {
        const Key key{a.set_name, a.column, a.row, a.hiragana, a.katakana, a.board};
        auto [it, added] = words.try_emplace(key);
        PoolWord &w = it->second;
        if (added)
            order.push_back(key);
        w.word = {a.set_name, a.column, a.row, a.hiragana, a.katakana, a.board};
        // A right answer moves the word up one box; any miss sends it back to the bottom, so only
        // right answers since the last miss count towards leaving.
        if (a.right) {
            ++w.streak;
        } else {
            ++w.misses;
            w.streak = 0;
            w.last_miss = a.at;
            // Each miss adds 0.5^(days/7): a miss today adds 1, one a week old 0.5, two weeks
            // 0.25. An answer dated after `now` counts as today.
            const double days = std::max<double>(0, a.at.secsTo(now)) / 86400.0;
            w.weight += std::pow(0.5, days / kHalfLifeDays);
        }
    }
    std::vector<PoolWord> pool;
    for (const Key &key : order) {
        const PoolWord &w = words[key];
        // A word never missed, or right three times since its last miss, stays out of the pool.
        if (w.misses > 0 && w.streak < kRightInARowToLeave)
            pool.push_back(w);
    }
    // Heavier first; at equal weight, the more recent last miss comes first.
    std::stable_sort(pool.begin(), pool.end(), [](const PoolWord &a, const PoolWord &b) {
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.last_miss > b.last_miss;
    });
    return pool;
}

// The pool fills first; its words are checked with same_word, so the second board of a word
// already chosen is skipped.
std::vector<WordRef> choose_practice(const std::vector<PoolWord> &pool,
                                     const std::vector<WordRef> &fill, RandomSource &random)
{
    std::vector<WordRef> chosen;
    const auto taken = [&chosen](const WordRef &w) {
        return std::any_of(chosen.begin(), chosen.end(),
                           [&w](const WordRef &c) { return same_word(c, w); });
    };
    for (const PoolWord &w : pool) {
        if (int(chosen.size()) == kPracticeQuestions)
            return chosen;
        if (!taken(w.word))
            chosen.push_back(w.word);
    }
    // Fill words already chosen or repeated in `fill` are dropped, so each can be drawn only once.
    std::vector<WordRef> left;
    for (const WordRef &w : fill)
        if (!taken(w) && std::none_of(left.begin(), left.end(),
                                      [&w](const WordRef &l) { return same_word(l, w); }))
            left.push_back(w);
    while (int(chosen.size()) < kPracticeQuestions && !left.empty()) {
        // The draw scales random.next() by the words left and is held to the last index: with 4
        // left, 0.6 picks index 2.
        const auto pick = std::min<size_t>(size_t(random.next() * double(left.size())),
                                           left.size() - 1);
        chosen.push_back(left[pick]);
        left.erase(left.begin() + qsizetype(pick));
    }
    return chosen;
}

// Kept in the order the answers give, so first played only when the answers are oldest first.
QStringList played_sets(const std::vector<AnswerRow> &answers)
{
    QStringList sets;
    for (const AnswerRow &a : answers)
        if (!sets.contains(a.set_name))
            sets.append(a.set_name);
    return sets;
}

} // namespace piyo
