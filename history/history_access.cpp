// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_access.h"

#include "app_exit.h"
#include "clock.h"
#include "forgotten_learners.h"
#include "history_queue.h"
#include "history_store.h"
#include "parent_notice.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <memory>

namespace piyo
{

namespace
{
// The screens' connection waits this long at most for another copy: a look at the history
// never holds up a child's screen.
constexpr int kScreenBusyMilliseconds = 20;
// At the end, the rows still waiting get this long to be written.
constexpr std::chrono::milliseconds kEndWait{2000};

struct History {
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<HistoryQueue> queue;
    QString path;
    bool off = false;
    // The deletions of this run, for connections opened later.
    ForgottenLearners forgotten;
    // The files whose parent has been told that the history is off, or that the deletions'
    // file beside was mended.
    QSet<QString> told;
};

History &history()
{
    // Never destroyed at exit: Qt's list of database connections may be gone by then. The
    // connections are closed when the application object goes.
    static History *h = new History;
    return *h;
}

const QString kTitle = QStringLiteral("ぴよもじ　２");

void tell_history_off(const QString &path)
{
    if (history().told.contains(path))
        return;
    history().told.insert(path);
    // After the step that failed has returned: the failure may come in the middle of a
    // check, and the child's screen must first finish what it was doing.
    QTimer::singleShot(0, [] {
        tell_parent(kTitle,
                     {QStringLiteral("答えのきろく（%1）を開けないか、書きこめません。")
                          .arg(kHistoryFile),
                      QStringLiteral("このあいだは、答えのきろくをとりません。"),
                      QStringLiteral("ゲームはこのまま遊べます。成績表はいつもどおり保存されます。")});
    });
}

void tell_history_damaged(const QString &aside)
{
    QTimer::singleShot(0, [aside] {
        tell_parent(kTitle,
                     {QStringLiteral("答えのきろく（%1）がこわれていました。").arg(kHistoryFile),
                      QStringLiteral("こわれたファイルは「%1」という名前にして、同じフォルダーにのこしてあります。")
                          .arg(QFileInfo(aside).fileName()),
                      QStringLiteral("答えのきろくは、ここから新しくつけはじめます。"),
                      QStringLiteral("ゲームはこのまま遊べます。成績表はいつもどおり保存されます。")});
    });
}

void tell_forgotten_mended(const QString &path)
{
    // Once a run for a folder: another copy's edit would otherwise be told again and again.
    const QString beside = QFileInfo(path).dir().filePath(kForgottenFile);
    if (history().told.contains(beside))
        return;
    history().told.insert(beside);
    QTimer::singleShot(0, [] {
        tell_parent(kTitle,
                     {QStringLiteral("けした学習者のメモ（%1）に、読めない行か、これから先の日時が書いてありました。")
                          .arg(kForgottenFile),
                      QStringLiteral("読めない行はのぞき、先の日時は今の日時にして、ファイルをなおしました。"),
                      QStringLiteral("ゲームはこのまま遊べます。成績表はいつもどおり保存されます。")});
    });
}

// Runs `step` on the screens' thread, for a path that is still the history's then.
void on_screens_thread(const QString &path, std::function<void()> step)
{
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [path, step = std::move(step)] {
                if (history().path == path)
                    step();
            },
            Qt::QueuedConnection);
    }
}

// Follows a change of the program's folder.
History &history_here()
{
    static const bool closeOnQuit = [] {
        qAddPostRoutine(close_history);
        return true;
    }();
    Q_UNUSED(closeOnQuit);
    History &h = history();
    const QString path = QDir(program_folder()).filePath(kHistoryFile);
    if (h.path != path) {
        h.store.reset();
        h.queue.reset();
        h.path = path;
        h.off = false;
    }
    return h;
}
} // namespace

HistoryStore *history_store()
{
    History &h = history_here();
    if (h.off)
        return nullptr;
    if (!h.store) {
        auto store = std::make_unique<HistoryStore>();
        if (!store->open(h.path, kScreenBusyMilliseconds)) {
            if (store->busy())
                return nullptr; // another copy holds it just now; asked again next time
            qWarning("history: %s", qPrintable(store->error()));
            if (store->damaged()) {
                history_queue(); // which checks the file and puts a damaged one aside
                return nullptr;
            }
            h.off = true;
            tell_history_off(h.path);
            return nullptr;
        }
        for (const auto &[learner, at] : h.forgotten)
            store->remember_forgotten(learner, at);
        h.store = std::move(store);
        // The file is checked by the queue's thread, once, whoever opens it first.
        history_queue();
    }
    return h.store.get();
}

HistoryStore *existing_history_store()
{
    if (!QFile::exists(QDir(program_folder()).filePath(kHistoryFile)))
        return nullptr;
    return history_store();
}

HistoryQueue *history_queue()
{
    History &h = history_here();
    if (h.off)
        return nullptr;
    if (!h.queue) {
        const QString path = h.path;
        HistoryQueue::Events events;
        events.off = [path] {
            on_screens_thread(path, [path] {
                History &here = history();
                here.off = true;
                here.store.reset();
                tell_history_off(path);
            });
        };
        events.damaged = [path](const QString &aside) {
            on_screens_thread(path, [aside] { tell_history_damaged(aside); });
        };
        events.forgotten_mended = [path] {
            on_screens_thread(path, [path] { tell_forgotten_mended(path); });
        };
        events.replaced = [path] {
            // The screens' connection may still read the old file: the next look opens anew.
            on_screens_thread(path, [] { history().store.reset(); });
        };
        h.queue = std::make_unique<HistoryQueue>(path, std::move(events));
        static const bool finishAtEnd = [] {
            add_step_before_end(finish_history_writes);
            return true;
        }();
        Q_UNUSED(finishAtEnd);
    }
    return h.queue.get();
}

void forget_learner_history(const QString &learner)
{
    History &h = history_here();
    const QDateTime at = clock_now();
    merge_forgotten(&h.forgotten, {{learner, at}});
    if (h.store)
        h.store->remember_forgotten(learner, at);
    if (!QFileInfo::exists(h.path))
        return; // no history, nothing of the learner's in it
    // Kept beside the file at once, so that it outlives a history that cannot be written
    // now; the queue carries it into the history itself.
    if (!add_to_forgotten_file(QFileInfo(h.path).dir().filePath(kForgottenFile), learner, at))
        qWarning("history: the deletion of a learner could not be noted beside the history");
    if (HistoryQueue *queue = history_queue())
        queue->forget_learner(learner, at);
}

void finish_history_writes()
{
    History &h = history();
    if (!h.queue || h.off)
        return;
    if (h.queue->wait_until_written(kEndWait) > 0) {
        // The answers are counted; a quiz's own rows (its start, its end) are no answers.
        const int answers = h.queue->answers_waiting();
        tell_parent(kTitle,
                     {QStringLiteral("答えのきろく（%1）を、ほかのパソコンが使っていて書きこめませんでした。")
                          .arg(kHistoryFile),
                      answers > 0 ? QStringLiteral("まだ書きこんでいない答え %1 こは、きろくにのこりません。")
                                        .arg(answers)
                                  : QStringLiteral("さいごのクイズのはじめと終わりは、きろくにのこりません。"),
                      QStringLiteral("成績表には、かかわりありません。")});
    }
    // Stops the queue's thread, which gives up what it has not written.
    h.queue.reset();
}

void close_history()
{
    History &h = history();
    h.store.reset();
    h.queue.reset();
    h.path.clear();
    h.off = false;
    h.forgotten.clear();
    forget_first_sightings();
}

QStringList history_unread_message(const HistoryStore &store)
{
    if (store.damaged())
        return {QStringLiteral("答えのきろく（%1）がこわれていて、ぜんぶは読めませんでした。").arg(kHistoryFile),
                QStringLiteral("ゲームをいちど終わらせて、もう一度始めてください。"),
                QStringLiteral("始めるときに、こわれたファイルは別の名前にして同じフォルダーにのこし、"
                               "答えのきろくを新しくつけはじめます。")};
    return {QStringLiteral("ほかのパソコンが答えのきろく（%1）を使っていて、ぜんぶは読めませんでした。")
                .arg(kHistoryFile),
            QStringLiteral("少し待ってから、もう一度ためしてください。")};
}

QString current_learner()
{
    const SharedState &s = shared_state();
    return s.seiseki_siyou && s.solo_learner ? s.learner_name : QString();
}

} // namespace piyo
