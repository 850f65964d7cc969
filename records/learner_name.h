// SPDX-License-Identifier: GPL-3.0-or-later
// A learner's name becomes the name of a file. Every name is checked here before a path is
// built from it: one typed for a new learner, and every entry of the learner list, which a
// parent may have edited by hand or carried over from another program.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace piyo
{

// What everyone playing together is called where learners are named.
inline const QString kEveryoneName = QStringLiteral("みんな");

// The lines of a short message saying why the name cannot be a new learner, or nullopt when
// it can. The name is taken as typed, with blanks at either end already trimmed.
std::optional<QStringList> learner_name_refusal(const QString &name, const QStringList &learners);

// Why the name cannot name a records file of its own in the program folder (a path out of
// it, a device, one of the game's own files, a name too long, ...), or nullopt when it can.
std::optional<QStringList> learner_file_refusal(const QString &name);

// The learner's own records file, by bare name in the program folder; nullopt when the name
// cannot be one. The only way the game turns a learner's name into a file name.
std::optional<QString> learner_records_file_name(const QString &name);

} // namespace piyo
