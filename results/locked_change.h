// SPDX-License-Identifier: GPL-3.0-or-later
// Every change to a records file or the learner list is one step with the game folder's lock
// held: read the file as it is now, change it, save it. Another copy of the game, on this
// computer or another one sharing the folder, then never saves over it in between.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace piyo
{

// Runs `change` with the lock held. `change` reads, changes and saves, and shows nothing: every
// other copy waits while it runs. When another copy keeps the lock past a few seconds, the
// parent is told and asked whether to try again. Returns false when `change` did not run: the
// parent gave up, or the lock file could not be made (then `fileName` could not be written);
// either way the parent is told `notDone`, what was not saved.
bool change_under_lock(QWidget *parent, const QString &title, const QString &fileName,
                       const QStringList &notDone, const std::function<void()> &change);

} // namespace piyo
