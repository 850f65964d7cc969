// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_access.h"

#include "history_store.h"
#include "message_box.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <memory>

namespace piyo
{

namespace
{
struct History {
    std::unique_ptr<HistoryStore> store;
    QString path;
    bool off = false;
    // The folders whose parent has been told that the history is off.
    QSet<QString> told;
    std::function<QDateTime()> clock;
    bool practice = false;
    std::function<void(QWidget *, const QString &)> progress;
};

History &history()
{
    // Never destroyed at exit: Qt's list of database connections may be gone by then. The
    // connection is closed when the application object goes (see history_store); a program
    // ended at once leaves nothing unwritten, since every write is committed as it is made.
    static History *h = new History;
    return *h;
}

void tell_history_off(const QString &path, const QString &error)
{
    if (history().told.contains(path))
        return;
    history().told.insert(path);
    // After the step that failed has returned: the failure may come in the middle of a
    // check, and the child's screen must first finish what it was doing.
    QTimer::singleShot(0, [error] {
        show_message(nullptr, QStringLiteral("ぴよもじ　２"),
                     {QStringLiteral("答えのきろく（%1）を開けないか、書きこめません。")
                          .arg(kHistoryFile),
                      QStringLiteral("このあいだは、答えのきろくをとりません。"),
                      QStringLiteral("ゲームはこのまま遊べます。成績表はいつもどおり保存されます。"),
                      error});
    });
}
} // namespace

HistoryStore *history_store()
{
    History &h = history();
    const QString path = QDir(program_folder()).filePath(kHistoryFile);
    if (h.path != path) {
        h.store.reset();
        h.path = path;
        h.off = false;
    }
    if (h.off)
        return nullptr;
    if (!h.store) {
        static const bool closeOnQuit = [] {
            qAddPostRoutine(close_history);
            return true;
        }();
        Q_UNUSED(closeOnQuit);
        auto store = std::make_unique<HistoryStore>();
        if (!store->open(path)) {
            h.off = true;
            tell_history_off(path, store->error());
            return nullptr;
        }
        h.store = std::move(store);
    }
    return h.store.get();
}

HistoryStore *existing_history_store()
{
    if (!QFile::exists(QDir(program_folder()).filePath(kHistoryFile)))
        return nullptr;
    return history_store();
}

void history_write_failed()
{
    History &h = history();
    const QString error = h.store ? h.store->error() : QString();
    h.store.reset();
    h.off = true;
    tell_history_off(h.path, error);
}

void close_history()
{
    History &h = history();
    h.store.reset();
    h.path.clear();
    h.off = false;
}

QString current_learner()
{
    const SharedState &s = shared_state();
    return s.seiseki_siyou && s.solo_learner ? s.learner_name : QString();
}

QDateTime history_now()
{
    return history().clock ? history().clock() : QDateTime::currentDateTime();
}

void set_history_clock_for_tests(std::function<QDateTime()> clock)
{
    history().clock = std::move(clock);
}

bool practice_next()
{
    return history().practice;
}

void set_practice_next(bool practice)
{
    history().practice = practice;
}

void set_progress_opener(std::function<void(QWidget *, const QString &)> opener)
{
    history().progress = std::move(opener);
}

void open_progress(QWidget *parent, const QString &learner)
{
    if (history().progress)
        history().progress(parent, learner);
}

} // namespace piyo
