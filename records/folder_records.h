// SPDX-License-Identifier: GPL-3.0-or-later
// The records of the program folder: a records file and the learner list, each changed in one
// step on the file as it is now, with the folder's lock held, so that another copy of the game
// sharing the folder never saves over a change in between. Nothing here shows anything: the
// screens tell what a step did.
#pragma once

#include "learner_list.h"
#include "records_file.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace piyo
{

// Runs a change with the folder's lock held and says whether it ran. The screens' runner asks
// a parent to wait or give up while another copy keeps the lock.
using LockedRun = std::function<bool(const std::function<void()> &change)>;
// A runner without anyone to ask: it waits as the folder lock waits, then gives up.
LockedRun plain_locked_run(const QString &folder);

// A quiz's record as this copy knows it: where it went and what it held. Other copies may add
// records or clear the file meanwhile, so a rename finds it again where it was and unchanged.
struct OwnRecord {
    int index = 0;
    Record fields;
    // False for a quiz not yet in the file (full, or the lock was not had).
    bool stored = false;
};

struct RecordsStep {
    // False when the lock was not had: nothing was read or written.
    bool ran = false;
    // The file as the step left it; with a problem, it was not written.
    RecordsRead read;
    SaveStatus saved = SaveStatus::Ok;
};

struct LearnersStep {
    bool ran = false;
    // The list as the step left it; with a problem, nothing was changed.
    LearnersRead read;
    // add_learner: why the name cannot be a new learner in the list as it is now.
    std::optional<QStringList> refusal;
    // The file that could not be saved; nothing was changed.
    QString unsaved;
    // delete_learner: the learner's records file that could not be deleted.
    QString file_kept;
};

class FolderRecords
{
public:
    // Deletes what else the game keeps of a learner, once the learner has left the list.
    using Forget = std::function<void(const QString &learner)>;

    // `recordsFile`, by bare name in `folder`, is the file the quizzes go to.
    FolderRecords(const QString &folder, const QString &recordsFile, Forget forget = {});

    const QString &records_file() const { return m_records_file; }
    QString path(const QString &fileName) const;
    // The record a rename names: the quiz added, or the last record read.
    const std::optional<OwnRecord> &own() const { return m_own; }

    // Reads the records file; its last record becomes the one a rename names.
    RecordsRead read();
    // Appends the finished quiz to the file as it is now and saves it. The quiz takes the
    // school year of the file's last record. A full file keeps its records, and without the
    // lock nothing is saved: either way the quiz stays unstored, for a rename to store.
    RecordsStep add(Record quiz, const LockedRun &locked);
    // Gives the own record this name and school year where it is in the file now, or stores
    // it if it was not stored yet. A record gone from its place (the file cleared meanwhile)
    // is not named. The file is saved in every case, so past 100 records it is written back
    // as it is.
    RecordsStep rename_own(const QString &name, const QString &schoolYear,
                           const LockedRun &locked);
    // Empties the file: only the count 0 is left. The caller never clears a file it could
    // not read.
    RecordsStep clear(const LockedRun &locked);
    void forget_own() { m_own.reset(); }

    LearnersRead read_learners() const;
    // Adds the name to the list as it is now, with the learner's records file in the same
    // step. Records already kept under the name stay; a new learner starts with none.
    LearnersStep add_learner(const QString &name, const LockedRun &locked);
    // Takes the name off the list as it is now and deletes the learner's records file; the
    // list is rewritten first, so that when that fails nothing has changed at all. A name
    // that cannot be a file of its own leaves the list and nothing else. Once it is off the
    // list, the rest the game keeps of the learner is forgotten.
    LearnersStep delete_learner(const QString &name, const LockedRun &locked);

private:
    QString m_folder;
    QString m_records_file;
    Forget m_forget;
    std::optional<OwnRecord> m_own;
};

// The school years a record can hold; any other is taken as the first.
const QStringList &school_years();
QString school_year_or_first(const QString &text);

} // namespace piyo
