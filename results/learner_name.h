// SPDX-License-Identifier: GPL-3.0-or-later
// A learner's name becomes the name of a file, so a new name is checked before anything is
// written.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace piyo
{

// The lines of a short message saying why the name cannot be a new learner, or nullopt when
// it can. The name is taken as typed, with blanks at either end already trimmed.
std::optional<QStringList> learner_name_refusal(const QString &name, const QStringList &learners);

// Whether the name followed by ".dat" is a plain file of its own in the program folder,
// and neither the shared records file nor the learner list: only then may it be deleted.
bool is_own_learner_file_name(const QString &name);

} // namespace piyo
