// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture_set.h"
#include "practice_pool.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

namespace piyo
{

class RandomSource;

// What the child chose for the next quiz.
struct QuizSetChoice {
    bool practice = false; // a にがてなことば practice of the learner's missed words
    QString own_set;       // else a grown-ups' own set of this name
    int category_no = 0;   // else the category's set
};

struct QuizSetLoad {
    std::optional<PictureSet> set;
    // A practice's words, asked in this order; empty for any other quiz.
    std::vector<WordRef> plan;
    // Where the set's readings and recordings lie, and the lock of that folder.
    QString folder;
    QString lock_file;
    // Why there is no set, for the parent.
    QString error;
    bool save_unfinished = false; // no set only until its save is through
};

// What a practice is drawn from: the learner's answers, and now.
struct PracticeHistory {
    std::vector<AnswerRow> answers;
    QDateTime now;
};

// The set a quiz plays, from the game's folder. The source is restarted from the clock first:
// the everyday things draw one of their two sets. `history` is asked for a practice only.
QuizSetLoad load_quiz_set(const QString &programFolder, const QuizSetChoice &choice,
                          const std::function<PracticeHistory()> &history, RandomSource &random);

} // namespace piyo
