// SPDX-License-Identifier: GPL-3.0-or-later
#include "locked_change.h"

#include "counted_file.h"
#include "folder_lock.h"
#include "message_box.h"
#include "program_folder.h"

namespace piyo
{

bool change_under_lock(QWidget *parent, const QString &title, const QString &fileName,
                       const QStringList &notDone, const std::function<void()> &change)
{
    FolderLock lock(program_folder());
    for (;;) {
        switch (lock.acquire()) {
        case LockStatus::Held:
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
        const MessageAnswer again = show_message(
            parent, title,
            {QStringLiteral("ほかのコンピューターが、いま記録を保存しています。"),
             QStringLiteral("（このコンピューターで、ぴよもじ２を二つ開いていませんか。）"),
             QStringLiteral("もう一度ためしますか。")},
            MessageButtons::YesNo);
        if (again != MessageAnswer::Yes) {
            show_message(parent, title, notDone);
            return false;
        }
    }
}

} // namespace piyo
