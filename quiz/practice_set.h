// SPDX-License-Identifier: GPL-3.0-or-later
// The picture set of a にがてなことば practice: the chosen words' pictures, gathered from
// their own sets onto one sheet, so that the quiz asks them like any other set.
#pragma once

#include "picture_set.h"
#include "practice_pool.h"
#include "quiz_rules.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace piyo
{

// What the quiz rows of a practice name as their set.
inline const QString kPracticeSetName = QStringLiteral("にがてなことば");

struct PracticeSetLoad {
    std::optional<PictureSet> set;
    // The word asked at each question, in order; question k asks plan[k] at plan_cell(k).
    std::vector<WordRef> plan;
    QString error;
};

// The sets are looked for where find_set says, from the game's folder.
PracticeSetLoad load_practice_set(const QString &programFolder,
                                  const std::vector<AnswerRow> &answers, const QDateTime &now,
                                  RandomSource &random);

// Whether the set's cell still holds the word as it was asked: a grown-up may have put
// another picture and name there since, and then the picture is no longer that word's.
bool cell_holds(const PictureSet &set, const WordRef &word);

// The script a practice of `plan` is recorded with: that of `kanaMode`, the script it was
// started in, which the words never missed are asked in; both scripts (ひらがなとカタカナ) when
// a missed word is asked on the other board.
QString practice_kana_mode(const std::vector<WordRef> &plan, const QString &kanaMode);

// Where the practice sheet holds the k-th word.
inline PictureCell plan_cell(int k)
{
    return {k / kSetRows, k % kSetRows};
}

} // namespace piyo
