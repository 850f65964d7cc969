// SPDX-License-Identifier: GPL-3.0-or-later
#include "forgotten_learners.h"

#include "atomic_save.h"
#include "clock.h"
#include "folder_lock.h"
#include "history_store.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <mutex>

namespace piyo
{

namespace
{
// Files larger than this are not read at all: read_forgotten_lines then returns an empty, readable
// result, just as it does for a missing file.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

// Deletions dated ahead, by learner and date as written: when this program first saw each.
// Shared by the screens' connection and the queue's thread, so both read the same moment.
struct FirstSightings {
    std::mutex mutex;
    // Keyed by learner and the date as written, so one learner with two different dates ahead gets
    // a sighting for each.
    std::map<std::pair<QString, QDateTime>, QDateTime> seen;
};
FirstSightings &first_sightings()
{
    // Created once and never destroyed, so both threads can reach it for the whole run, however
    // late they call.
    static FirstSightings *s = new FirstSightings;
    return *s;
}

// Writes one "name<TAB>time" line per learner, ending in CR LF, in the map's order by name. The
// file is always rewritten whole from this.
QByteArray forgotten_bytes(const ForgottenLearners &forgotten)
{
    QByteArray bytes;
    for (const auto &[name, when] : forgotten)
        bytes += (name + QLatin1Char('\t') + history_time_text(when)).toUtf8() + "\r\n";
    return bytes;
}
} // namespace

bool is_forgotten(const ForgottenLearners &forgotten, const QString &learner, const QDateTime &at)
{
    const auto it = forgotten.find(learner);
    // A row at exactly the deletion moment is forgotten too, and so is a row with an invalid time
    // whenever the learner is listed.
    return it != forgotten.end() && (!at.isValid() || at <= it->second);
}

void merge_forgotten(ForgottenLearners *into, const ForgottenLearners &from)
{
    for (const auto &[learner, at] : from) {
        // operator[] inserts an invalid time for a learner not yet present, and the test below
        // then replaces it with `at`.
        QDateTime &kept = (*into)[learner];
        if (!kept.isValid() || kept < at)
            kept = at;
    }
}

bool settle_forgotten(ForgottenLearners *forgotten, const QDateTime &now)
{
    // For example, at now 12:00:00 the latest allowed is 12:05:00: a deletion dated 12:04 stands,
    // while one dated 12:06 is settled.
    const QDateTime latest = now.addSecs(kClockAllowanceSeconds);
    bool settled = false;
    for (auto &[learner, at] : *forgotten) {
        if (at <= latest)
            continue;
        FirstSightings &s = first_sightings();
        std::lock_guard lock(s.mutex);
        // try_emplace keeps the first sighting, so a later call with the same learner and date
        // gets the stored moment, not its own `now`.
        at = s.seen.try_emplace({learner, at}, now.toUTC()).first->second;
        settled = true;
    }
    return settled;
}

void forget_first_sightings()
{
    FirstSightings &s = first_sightings();
    std::lock_guard lock(s.mutex);
    s.seen.clear();
}

ForgottenLines read_forgotten_lines(const QString &path)
{
    ForgottenLines read;
    QFile file(path);
    const QFileInfo info(path);
    // A missing path, a folder, an oversized file or one that cannot be opened all give an empty
    // result with `unreadable` false.
    if (!info.isFile() || info.size() > kLargestFile || !file.open(QIODevice::ReadOnly))
        return read;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Removing CR lets both LF and CR LF line ends work.
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty())
            continue;
        // The time follows the last tab, so a name may hold tabs. A tab at position 0 means an
        // empty name, and that line counts as unreadable.
        const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
        const QDateTime at = tab > 0 ? history_time(line.mid(tab + 1)) : QDateTime();
        if (!at.isValid()) {
            read.unreadable = true;
            continue;
        }
        // Duplicate lines for one learner keep the latest date.
        merge_forgotten(&read.learners, {{line.left(tab), at}});
    }
    return read;
}

ForgottenLearners read_forgotten_file(const QString &path, const QDateTime &now)
{
    ForgottenLearners forgotten = read_forgotten_lines(path).learners;
    // The dates are settled only in memory; this function never rewrites the file.
    settle_forgotten(&forgotten, now);
    return forgotten;
}

bool add_to_forgotten_file(const QString &path, const QString &learner, const QDateTime &at)
{
    FolderLock lock(QFileInfo(path).absolutePath());
    if (lock.acquire() != LockStatus::Held)
        return false;
    // Read again with the lock held: another copy may have added one meanwhile.
    ForgottenLearners forgotten = read_forgotten_file(path, clock_now());
    merge_forgotten(&forgotten, {{learner, at}});
    // The rewrite also drops any unreadable lines, because read_forgotten_lines skipped them.
    return save_file_atomically(path, forgotten_bytes(forgotten));
}

ForgottenMending mend_forgotten_file(const QString &path, const QDateTime &now)
{
    // True when a rewrite would change the file, either to drop lines or to settle dates ahead. It
    // also fills `forgotten` with what should be written.
    const auto needs_mending = [&path, &now](ForgottenLearners *forgotten) {
        ForgottenLines read = read_forgotten_lines(path);
        const bool settled = settle_forgotten(&read.learners, now);
        *forgotten = std::move(read.learners);
        return read.unreadable || settled;
    };
    ForgottenLearners forgotten;
    // A sound file is left as it is, without taking the folder lock.
    if (!needs_mending(&forgotten))
        return ForgottenMending::Whole;
    FolderLock lock(QFileInfo(path).absolutePath());
    if (lock.acquire() != LockStatus::Held)
        return ForgottenMending::Failed;
    // With the lock held, as it is now: another copy may have mended it, or added to it.
    if (!needs_mending(&forgotten))
        return ForgottenMending::Whole;
    return save_file_atomically(path, forgotten_bytes(forgotten)) ? ForgottenMending::Mended
                                                                    : ForgottenMending::Failed;
}

} // namespace piyo
