// SPDX-License-Identifier: GPL-3.0-or-later
// A message for the parent from a part of the game that has no screen (the history). Only the
// screens show message boxes: the program installs one that does, and until then the message
// goes to the log.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace piyo
{

using ParentTeller = std::function<void(const QString &title, const QStringList &lines)>;

void tell_parent(const QString &title, const QStringList &lines);
void set_parent_teller(ParentTeller teller);

} // namespace piyo
