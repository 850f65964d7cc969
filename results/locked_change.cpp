// SPDX-License-Identifier: GPL-3.0-or-later
#include "locked_change.h"

#include "counted_file.h"
#include "folder_lock.h"
#include "message_box.h"
#include "program_folder.h"

#include <QElapsedTimer>

namespace piyo
{

namespace
{
// A wait shorter than this is a save of another copy's, gone before anyone notices.
constexpr qint64 kNoteAfterMs = 300;

// The text depends on who held the lock at the last look. None and OtherComputer leave the switch
// and share the other-computer text after it.
QStringList wait_note(LockHolder holder)
{
    switch (holder) {
    case LockHolder::Unreadable:
        return {QStringLiteral("前に保存のとちゅうで止まったとき（停電など）のロックファイル（%1）が、のこっています。")
                    .arg(kFolderLockFile),
                QStringLiteral("少しのあいだに片づけて、保存します。そのままお待ちください。")};
    case LockHolder::ThisComputer:
        return {QStringLiteral("このコンピューターのもう一つのぴよもじ２が、いま記録を保存しています。"),
                QStringLiteral("おわるのを待っています。")};
    case LockHolder::None:
    case LockHolder::OtherComputer:
        break;
    }
    return {QStringLiteral("ほかのコンピューターが、いま記録を保存しています。"),
            QStringLiteral("おわるのを待っています。")};
}

// Only an Unreadable lock file gets its own question. Every other holder, None included, is asked
// about another computer, with the hint that two copies may be open on this one.
QStringList try_again_question(LockHolder holder)
{
    if (holder == LockHolder::Unreadable) {
        return {QStringLiteral("前に保存のとちゅうで止まったとき（停電など）のロックファイル（%1）を、片づけられませんでした。")
                    .arg(kFolderLockFile),
                QStringLiteral("もう一度ためしますか。")};
    }
    return {QStringLiteral("ほかのコンピューターが、いま記録を保存しています。"),
            QStringLiteral("（このコンピューターで、ぴよもじ２を二つ開いていませんか。）"),
            QStringLiteral("もう一度ためしますか。")};
}
} // namespace

// Each round of the loop makes one acquire. Held runs the change. Failed and Blocked tell the
// parent what went wrong and what was not saved. Busy asks the parent whether to try again.
bool change_under_lock(QWidget *parent, const QString &title, const QString &fileName,
                       const QStringList &notDone, const std::function<void()> &change)
{
    FolderLock lock(program_folder());
    WaitNote note(QStringLiteral("lock_wait_note"));
    QElapsedTimer waiting;
    bool noted = false;
    LockWaiting how;
    // Nobody is there to ask about a lock a stopped save left: wait for its age instead.
    how.outwait_unreadable = true;
    // The timer starts at the first pause, so the note shows only once a wait reaches
    // kNoteAfterMs. For example, pauses 0 ms and 350 ms into the wait show the note at the second.
    // Windows keep painting during each pause.
    how.pause = [&](std::chrono::milliseconds moment) {
        if (!waiting.isValid())
            waiting.start();
        if (!noted && waiting.elapsed() >= kNoteAfterMs) {
            note.show(wait_note(lock.last_holder()));
            noted = true;
        }
        pause_keeping_windows(moment);
    };
    for (;;) {
        const LockStatus status = lock.acquire(how);
        // Cleared after every attempt, so that a new round times its wait from zero and may show
        // the note again.
        note.hide();
        waiting.invalidate();
        noted = false;
        switch (status) {
        case LockStatus::Held:
            // The lock is released only after change returns, so its read, change and save happen
            // with no other copy saving in between.
            change();
            lock.release();
            return true;
        case LockStatus::Failed:
            show_message(parent, title, unsaved_file_message(fileName) + notDone);
            return false;
        case LockStatus::Blocked:
            show_message(parent, title, lock_blocked_message(lock.path()) + notDone);
            return false;
        case LockStatus::Busy:
            break;
        }
        // The question follows the holder seen last. Any answer but Yes ends the round with
        // notDone shown.
        const MessageAnswer again = show_message(
            parent, title, try_again_question(lock.last_holder()), MessageButtons::YesNo);
        if (again != MessageAnswer::Yes) {
            show_message(parent, title, notDone);
            return false;
        }
    }
}

} // namespace piyo
