// SPDX-License-Identifier: GPL-3.0-or-later
// Learners whose history was deleted, each with the moment of the deletion. A row of such a
// learner from that moment or before is gone for good: no screen shows it, no write keeps
// it, even when it arrives later from a copy that was still playing, or when a learner of the
// same name is added again. The deletions are kept in the history itself and, so that a
// deletion made while the history could not be written is never lost, in a small text file
// beside it.
#pragma once

#include <QDateTime>
#include <QString>
#include <map>

namespace piyo
{

// Beside the history file: one line a learner, "name<TAB>time", times as in the history.
inline const QString kForgottenFile = QStringLiteral("piyorireki-kesita.txt");

using ForgottenLearners = std::map<QString, QDateTime>;

// Whether a row of `learner` made at `at` belongs to a deleted history.
bool is_forgotten(const ForgottenLearners &forgotten, const QString &learner, const QDateTime &at);
// Keeps the later of the two moments for each learner.
void merge_forgotten(ForgottenLearners *into, const ForgottenLearners &from);

// A deletion dated later than now by more than this was not made yet: a clock running ahead,
// or a hand edit. Clocks of computers sharing a folder may differ by a minute or two.
inline constexpr qint64 kClockAllowanceSeconds = 300;

// Each deletion dated ahead (past kClockAllowanceSeconds) is taken as made at the moment this
// program first saw it, the same moment every time it is seen again in this run: honoured
// as it stands, it would hide every row the learner writes until then. True when any was.
bool settle_forgotten(ForgottenLearners *forgotten, const QDateTime &now);
// Forgets those first sightings (a history opened afresh, tests).
void forget_first_sightings();

struct ForgottenLines {
    ForgottenLearners learners; // as written, dates ahead and all
    bool unreadable = false;    // lines that are no deletion (blank lines aside)
};
ForgottenLines read_forgotten_lines(const QString &path);
// The file's deletions, settled.
ForgottenLearners read_forgotten_file(const QString &path, const QDateTime &now);
// Adds one deletion to the file, under the lock of its folder. False when it could not be
// saved (the deletion then still reaches the history itself when it can be written).
bool add_to_forgotten_file(const QString &path, const QString &learner, const QDateTime &at);

enum class ForgottenMending { Whole, Mended, Failed };
// A file with lines that are no deletion or deletions dated ahead is written again under the
// lock of its folder, read as it is then: without those lines, the dates settled.
ForgottenMending mend_forgotten_file(const QString &path, const QDateTime &now);

} // namespace piyo
