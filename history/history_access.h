// SPDX-License-Identifier: GPL-3.0-or-later
// The one history of the game's folder, opened when first needed. When it cannot be opened
// or written, play goes on as before: the parent is told once (through tell_parent), and the
// records files are never touched by any of this.
#pragma once

#include <QString>
#include <QStringList>

namespace piyo
{

class HistoryQueue;
class HistoryStore;

// The history of the game's folder as the screens read it, on a connection of their own
// that never waits long for another copy; nullptr while it is off, or held by another copy
// at this moment.
HistoryStore *history_store();
// The same, but nullptr while the folder has no history file yet: for looking, which need
// not create one.
HistoryStore *existing_history_store();
// Where the quiz's rows go, to be written in order off the screens' thread; nullptr while
// the history is off. Starting it checks the file, once.
HistoryQueue *history_queue();
// Deletes a learner's history for good, now or, when the history is off or held by another
// copy, as soon as it can be written; either way no screen shows it from now on.
void forget_learner_history(const QString &learner);
// At the end of the program: waits a moment for the rows still waiting, and tells the parent
// in one message how many could not be written.
void finish_history_writes();
// Closes the history, so that the next use opens it afresh (tests, a changed folder).
void close_history();

// For a parent, when a look at the history could not read it all (last_read_failed()): what
// happened and what to do, damaged or only held by another copy.
QStringList history_unread_message(const HistoryStore &store);

// The learner whose records the quiz goes to: the chosen learner's name, or empty for
// everyone together.
QString current_learner();

} // namespace piyo
