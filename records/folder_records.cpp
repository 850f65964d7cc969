// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_records.h"

#include "folder_lock.h"
#include "learner_name.h"
#include "text_file.h"

#include <QDir>
#include <QFile>

namespace piyo
{

LockedRun plain_locked_run(const QString &folder)
{
    // The folder is captured by value. The change runs only while this folder's lock is held, and
    // the result tells the caller whether it ran.
    return [folder](const std::function<void()> &change) {
        // The lock is released when it goes out of scope, after the change has returned.
        FolderLock lock(folder);
        if (lock.acquire() != LockStatus::Held)
            return false;
        change();
        return true;
    };
}

FolderRecords::FolderRecords(const QString &folder, const QString &recordsFile, Forget forget)
    : m_folder(folder), m_records_file(recordsFile), m_forget(std::move(forget))
{
}

QString FolderRecords::path(const QString &fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

RecordsRead FolderRecords::read()
{
    RecordsRead read = read_records_file(path(m_records_file));
    if (read.problem == ReadProblem::None && !read.records.isEmpty())
        m_own = OwnRecord{int(read.records.size()) - 1, read.records.last(), true};
    return read;
}

RecordsStep FolderRecords::add(Record quiz, const LockedRun &locked)
{
    RecordsStep step;
    // The same steps run with the lock and saving, or without the lock as a read only.
    const auto read_and_append = [&](bool save) {
        step.read = read_records_file(path(m_records_file));
        if (step.read.problem != ReadProblem::None)
            return;
        if (!step.read.records.isEmpty())
            quiz[kSchoolYear] = school_year_or_first(step.read.records.last()[kSchoolYear]);
        // The index is where the record would be appended; it counts as stored only once the save
        // succeeds.
        m_own = OwnRecord{int(step.read.records.size()), quiz, false};
        // A full file keeps its 100 records: the quiz is shown after them, unsaved.
        if (!save || step.read.records.size() >= kMaxRecords)
            return;
        step.saved = save_records_file(path(m_records_file),
                                       step.read.records + QList<Record>{m_own->fields});
        if (step.saved == SaveStatus::Ok) {
            m_own->stored = true;
            step.read.records.append(m_own->fields);
        }
    };
    // The lambda runs only if the lock is taken; ran tells which path filled step.
    step.ran = locked([&] { read_and_append(true); });
    // Without the lock the quiz still shows, unsaved, and a rename tries to save it again.
    if (!step.ran)
        read_and_append(false);
    return step;
}

// The own record is renamed in place if it is still stored, or appended if it has not been saved
// yet.
RecordsStep FolderRecords::rename_own(const QString &name, const QString &schoolYear,
                                      const LockedRun &locked)
{
    RecordsStep step;
    const auto change = [&] {
        step.read = read_records_file(path(m_records_file));
        // A file that cannot be read is never written.
        if (step.read.problem != ReadProblem::None)
            return;
        QList<Record> &records = step.read.records;
        // A copy is changed, and m_own is replaced only after a successful save.
        std::optional<OwnRecord> named = m_own;
        if (named) {
            named->fields[kName] = name;
            named->fields[kSchoolYear] = schoolYear;
            const int at = m_own->index;
            if (m_own->stored) {
                // A stored record that has moved or changed since it was read belongs to someone
                // else now; it is left alone and this copy stops claiming it.
                if (at >= records.size() || records[at] != m_own->fields)
                    named.reset();
                else
                    records[at] = named->fields;
            } else if (records.size() < kMaxRecords) {
                named->index = int(records.size());
                named->stored = true;
                records.append(named->fields);
            }
        }
        // The file is saved even when nothing was renamed, writing back the records just read.
        step.saved = save_records_file(path(m_records_file), records);
        if (step.saved == SaveStatus::Ok)
            m_own = named;
        else if (m_own && !m_own->stored)
            m_own->fields = named->fields; // for the next rename to save
    };
    step.ran = locked(change);
    return step;
}

RecordsStep FolderRecords::clear(const LockedRun &locked)
{
    RecordsStep step;
    step.ran =
        locked([&] { step.saved = save_cp932_lines(path(m_records_file), {QStringLiteral("0")}); });
    return step;
}

LearnersRead FolderRecords::read_learners() const
{
    return read_learner_list(path(kLearnerListFile));
}

LearnersStep FolderRecords::add_learner(const QString &name, const LockedRun &locked)
{
    LearnersStep step;
    const auto add = [&] {
        step.read = read_learners();
        if (step.read.problem != ReadProblem::None)
            return;
        // A refused name stops the change before any file is written.
        step.refusal = learner_name_refusal(name, step.read.names);
        if (step.refusal)
            return;
        // value() is called only after the name has passed learner_name_refusal.
        const QString recordsFile = learner_records_file_name(name).value();
        // An existing records file under that name is kept and reused, not overwritten.
        const bool created = !QFile::exists(path(recordsFile));
        if (created && save_cp932_lines(path(recordsFile), new_learner_records_lines()) !=
                           SaveStatus::Ok) {
            step.unsaved = recordsFile;
            return;
        }
        if (save_cp932_lines(path(kLearnerListFile),
                             learner_list_lines(step.read.names + QStringList{name})) !=
            SaveStatus::Ok) {
            // If the list cannot be saved, a records file created just now is removed again, so no
            // file is left that the list does not name.
            if (created)
                QFile::remove(path(recordsFile));
            step.unsaved = kLearnerListFile;
            return;
        }
        step.read.names.append(name);
    };
    step.ran = locked(add);
    return step;
}

LearnersStep FolderRecords::delete_learner(const QString &name, const LockedRun &locked)
{
    LearnersStep step;
    // With no records file name, only the list entry is removed.
    const std::optional<QString> recordsFile = learner_records_file_name(name);
    const auto remove = [&] {
        step.read = read_learners();
        if (step.read.problem != ReadProblem::None)
            return;
        QStringList kept = step.read.names;
        // Deleted on another computer already: nothing more to do here.
        if (!kept.removeOne(name))
            return;
        if (save_cp932_lines(path(kLearnerListFile), learner_list_lines(kept)) !=
            SaveStatus::Ok) {
            step.unsaved = kLearnerListFile;
            return;
        }
        step.read.names = kept;
        // The list is saved before the file is removed; a file that cannot be removed is reported
        // in file_kept and does not undo the deletion.
        if (recordsFile && QFile::exists(path(*recordsFile)) && !QFile::remove(path(*recordsFile)))
            step.file_kept = *recordsFile;
    };
    step.ran = locked(remove);
    // Forgets the name only when the lock was held, the list was read and nothing stayed unsaved,
    // which includes a name that was already gone.
    if (step.ran && step.read.problem == ReadProblem::None && step.unsaved.isEmpty() && m_forget)
        m_forget(name);
    return step;
}

const QStringList &school_years()
{
    static const QStringList years = {QStringLiteral("１年"), QStringLiteral("２年"),
                                      QStringLiteral("３年"), QStringLiteral("４年"),
                                      QStringLiteral("５年"), QStringLiteral("６年")};
    return years;
}

QString school_year_or_first(const QString &text)
{
    // Text not in the list has index -1, and max turns it into 0: "３年" gives "３年", while any other
    // text gives "１年".
    return school_years().value(std::max<qsizetype>(0, school_years().indexOf(text)));
}

} // namespace piyo
