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

ForgottenLearners read_forgotten_file(const QString &path);
// Adds one deletion to the file, under the lock of its folder. False when it could not be
// saved (the deletion then still reaches the history itself when it can be written).
bool add_to_forgotten_file(const QString &path, const QString &learner, const QDateTime &at);

} // namespace piyo
