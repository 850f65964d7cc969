// SPDX-License-Identifier: GPL-3.0-or-later
// The history's writes, in the order they were made, written by a thread of their own with a
// connection of its own. Whoever plays only adds to the queue, which never waits: another
// copy holding the file, a slow disk or a long check delay the history alone, and the rows
// wait in the queue until the file frees.
#pragma once

#include "history_store.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace piyo
{

class HistoryQueue
{
public:
    // Called on the queue's thread; whoever receives them passes them to the screens.
    struct Events {
        // The history cannot be used (not a history, made by a newer version, cannot be
        // written): the rows waiting and all that follow are dropped.
        std::function<void()> off;
        // The file was damaged: it now lies under the name given, and a new one is begun.
        std::function<void(const QString &aside)> damaged;
        // The file was replaced by a new one: connections of others should open it afresh.
        std::function<void()> replaced;
        // The deletions' file beside held lines that are no deletion, or dates ahead, and
        // was written again without them (mend_forgotten_file).
        std::function<void()> forgotten_mended;
    };

    HistoryQueue(const QString &path, Events events);
    // Stops after the step under way; rows still waiting are dropped.
    ~HistoryQueue();
    HistoryQueue(const HistoryQueue &) = delete;
    HistoryQueue &operator=(const HistoryQueue &) = delete;

    // A quiz begins: the number returned names it in the calls that follow.
    qint64 add_quiz(const QuizRow &quiz);
    void add_answer(qint64 quiz, const AnswerRow &answer);
    void finish_quiz(qint64 quiz, const QDateTime &ended, int score);
    void forget_learner(const QString &learner, const QDateTime &at);

    // Waits up to `wait` for every row to be written; returns how many still wait.
    int wait_until_written(std::chrono::milliseconds wait);
    // Rows not yet written, a deletion of a learner not counted (it is kept beside the file).
    int waiting() const;
    // Of those, the answers: what a parent knows as the child's work.
    int answers_waiting() const;
    const QString &path() const { return m_path; }

    // How long the thread waits for another copy before it looks again.
    static constexpr std::chrono::milliseconds kRetry{200};
    static constexpr int kBusyMilliseconds = 200;

private:
    struct Step {
        enum Kind { Quiz, Answer, Finish, Forget } kind = Answer;
        qint64 quiz = 0;
        QuizRow quizRow;
        AnswerRow answer;
        QDateTime at;
        int score = 0;
        QString learner;
    };
    void push(Step step);
    void run();
    // Opens (and checks, the first time) the file; false to try again later.
    bool open_store();
    bool write(const Step &step);
    // Damage found: the file is put aside and a new one begun; false when it cannot be.
    bool put_damaged_aside();
    void go_off();
    void pause();
    // Mends the deletions' file beside when it needs it; gives up after a failed try.
    void mend_forgotten();

    const QString m_path;
    const Events m_events;
    HistoryStore m_store;
    bool m_checked = false;
    bool m_off = false;
    // A quiz's number here → its row in the file; 0 when it was not kept (its learner
    // deleted), and its answers and end are dropped with it.
    std::map<qint64, qint64> m_quizIds;
    bool m_mendingDone = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Step> m_steps;
    bool m_writing = false;
    bool m_stop = false;
    qint64 m_nextQuiz = 1;
    std::thread m_thread;
};

// The name a damaged history is kept under: the history's name with the moment it was found.
QString damaged_history_name(const QString &path, const QDateTime &found);

} // namespace piyo
