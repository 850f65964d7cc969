// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_queue.h"

#include "clock.h"
#include "folder_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace piyo
{

namespace
{
// Only a file that begins as an SQLite file is a damaged history; anything else in its place
// is left as it is, and the history stays off.
bool looks_like_sqlite(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) &&
           file.read(16) == QByteArray("SQLite format 3\0", 16);
}
} // namespace

QString damaged_history_name(const QString &path, const QDateTime &found)
{
    const QFileInfo info(path);
    const QString base = info.completeBaseName() + QStringLiteral("-こわれた-") +
                         found.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base + QStringLiteral(".") + info.suffix();
    for (int n = 2; info.dir().exists(name) || info.dir().exists(name + QStringLiteral("-journal")); ++n)
        name = QStringLiteral("%1-%2.%3").arg(base, QString::number(n), info.suffix());
    return info.dir().filePath(name);
}

HistoryQueue::HistoryQueue(const QString &path, Events events)
    : m_path(path), m_events(std::move(events))
{
    // Qt finds its SQL drivers the first time one is asked for, by matching the plugin files'
    // names against a pattern. Done on the queue's thread, that match leaves Qt's per-thread
    // pattern stack there, and a Windows build with MinGW frees the thread's storage before
    // that stack's clean-up runs when the thread ends: a crash. So the drivers are found
    // here, on the thread that makes the queue.
    QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
    m_thread = std::thread([this] { run(); });
}

HistoryQueue::~HistoryQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void HistoryQueue::push(Step step)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_off)
            return;
        m_steps.push_back(std::move(step));
    }
    m_changed.notify_all();
}

qint64 HistoryQueue::add_quiz(const QuizRow &quiz)
{
    Step step;
    step.kind = Step::Quiz;
    step.quizRow = quiz;
    {
        std::lock_guard lock(m_mutex);
        step.quiz = m_nextQuiz++;
    }
    const qint64 number = step.quiz;
    push(std::move(step));
    return number;
}

void HistoryQueue::add_answer(qint64 quiz, const AnswerRow &answer)
{
    Step step;
    step.kind = Step::Answer;
    step.quiz = quiz;
    step.answer = answer;
    push(std::move(step));
}

void HistoryQueue::finish_quiz(qint64 quiz, const QDateTime &ended, int score)
{
    Step step;
    step.kind = Step::Finish;
    step.quiz = quiz;
    step.at = ended;
    step.score = score;
    push(std::move(step));
}

void HistoryQueue::forget_learner(const QString &learner, const QDateTime &at)
{
    Step step;
    step.kind = Step::Forget;
    step.learner = learner;
    step.at = at;
    push(std::move(step));
}

int HistoryQueue::wait_until_written(std::chrono::milliseconds wait)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, wait, [this] { return (m_steps.empty() && !m_writing) || m_off; });
    }
    return waiting();
}

int HistoryQueue::waiting() const
{
    std::lock_guard lock(m_mutex);
    int rows = 0;
    for (const Step &step : m_steps)
        rows += step.kind == Step::Forget ? 0 : 1;
    return rows;
}

int HistoryQueue::answers_waiting() const
{
    std::lock_guard lock(m_mutex);
    int rows = 0;
    for (const Step &step : m_steps)
        rows += step.kind == Step::Answer ? 1 : 0;
    return rows;
}

void HistoryQueue::pause()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, kRetry, [this] { return m_stop; });
}

void HistoryQueue::run()
{
    // Opened and checked at once, so that damage is found before a screen shows the file.
    if (open_store())
        mend_forgotten();
    for (;;) {
        Step step;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || (!m_steps.empty() && !m_off); });
            if (m_stop)
                break;
            step = m_steps.front();
            m_writing = true;
        }
        const bool done = open_store() && write(step);
        if (done)
            mend_forgotten(); // before the step counts as written: a file edited meanwhile
        {
            std::lock_guard lock(m_mutex);
            if (done && !m_steps.empty())
                m_steps.pop_front();
            m_writing = false;
        }
        m_changed.notify_all();
        if (!done && !m_off)
            pause();
    }
    m_store.close();
}

bool HistoryQueue::open_store()
{
    if (!m_store.is_open() && !m_store.open(m_path, kBusyMilliseconds)) {
        if (m_store.busy())
            return false;
        if (m_store.damaged() && looks_like_sqlite(m_path))
            put_damaged_aside();
        else
            go_off();
        return false;
    }
    // Once, when first opened: a damaged file would take every new row down with it.
    if (!m_checked) {
        if (!m_store.check()) {
            if (m_store.busy())
                return false;
            if (m_store.damaged())
                put_damaged_aside();
            else
                go_off();
            return false;
        }
        m_checked = true;
    }
    return true;
}

bool HistoryQueue::write(const Step &step)
{
    bool done = false;
    switch (step.kind) {
    case Step::Quiz:
        if (const std::optional<qint64> id = m_store.add_quiz(step.quizRow)) {
            m_quizIds[step.quiz] = *id;
            done = true;
        }
        break;
    case Step::Answer: {
        AnswerRow answer = step.answer;
        const auto id = m_quizIds.find(step.quiz);
        if (id != m_quizIds.end() && id->second == 0)
            return true; // its quiz was not kept
        // Unknown when the file was replaced since the quiz began: kept without its quiz.
        answer.quiz_id = id == m_quizIds.end() ? 0 : id->second;
        done = m_store.add_answer(answer);
        break;
    }
    case Step::Finish: {
        const auto id = m_quizIds.find(step.quiz);
        done = m_store.finish_quiz(id == m_quizIds.end() ? 0 : id->second, step.at, step.score);
        break;
    }
    case Step::Forget:
        done = m_store.forget_learner(step.learner, step.at);
        break;
    }
    if (done || m_store.busy())
        return done;
    qWarning("history: %s", qPrintable(m_store.error()));
    if (m_store.damaged())
        put_damaged_aside();
    else
        go_off();
    return false;
}

bool HistoryQueue::put_damaged_aside()
{
    m_store.close();
    m_checked = false;
    const QFileInfo file(m_path);
    FolderLock lock(file.absolutePath());
    switch (lock.acquire()) {
    case LockStatus::Held:
        break;
    case LockStatus::Busy:
        return false; // looked at again later
    case LockStatus::Failed:
    case LockStatus::Blocked:
        go_off();
        return false;
    }
    // With the lock held, look again: another copy may have put it aside already.
    {
        HistoryStore again;
        const bool whole = again.open(m_path, kBusyMilliseconds) && again.check();
        if (whole)
            return true;
        if (again.busy())
            return false;
        if (!again.damaged() || !looks_like_sqlite(m_path)) {
            go_off();
            return false;
        }
    }
    const QString aside = damaged_history_name(m_path, QDateTime::currentDateTime());
    if (!QFile::rename(m_path, aside)) {
        go_off();
        return false;
    }
    // Its journal belongs to it: left here, it would be played into the new file.
    const QString journal = m_path + QStringLiteral("-journal");
    if (QFile::exists(journal))
        QFile::rename(journal, aside + QStringLiteral("-journal"));
    m_quizIds.clear();
    if (m_events.damaged)
        m_events.damaged(aside);
    if (m_events.replaced)
        m_events.replaced();
    return true;
}

void HistoryQueue::mend_forgotten()
{
    if (m_mendingDone || !m_store.forgotten_file_needs_mending())
        return;
    const QString beside = QFileInfo(m_path).dir().filePath(kForgottenFile);
    switch (mend_forgotten_file(beside, clock_now())) {
    case ForgottenMending::Whole:
        return; // mended by another copy
    case ForgottenMending::Mended:
        if (m_events.forgotten_mended)
            m_events.forgotten_mended();
        break;
    case ForgottenMending::Failed:
        // Read as settled all the same; not tried at every row, each try waiting for the lock.
        break;
    }
    m_mendingDone = true;
}

void HistoryQueue::go_off()
{
    m_store.close();
    {
        std::lock_guard lock(m_mutex);
        m_off = true;
        m_steps.clear();
    }
    m_changed.notify_all();
    if (m_events.off)
        m_events.off();
}

} // namespace piyo
