// SPDX-License-Identifier: GPL-3.0-or-later
// The answer history in one SQLite file: a row for every check and correction, a row for
// every quiz. Several copies of the game may write to the same file (two PCs, a school's
// shared folder): each write is one short transaction that waits for the other copies.
#pragma once

#include "forgotten_learners.h"

#include <QDateTime>
#include <QSqlError>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QSqlQuery;

namespace piyo
{

// The file beside the records files.
inline const QString kHistoryFile = QStringLiteral("piyorireki.db");

struct AnswerRow {
    qint64 quiz_id = 0;
    QDateTime at;
    QString learner; // empty: everyone together, the shared records
    QString set_name;
    int column = 0;
    int row = 0;
    QString hiragana;
    QString katakana;
    QString board; // "ひらがな" or "カタカナ"
    QString spelled;
    bool right = false;
    bool hint = false;
    bool correction = false;
    double seconds = 0;
};

struct QuizRow {
    qint64 id = 0;
    QString learner;
    QDateTime started;
    QDateTime ended; // invalid while the quiz is unfinished or was left
    QString set_name;
    QString kana_mode;
    int score = -1; // 0 to 100; -1 while unfinished
    bool practice = false;
};

class HistoryStore
{
public:
    // 2: the learners whose history was deleted. 3: a quiz's id is never handed out again.
    static constexpr int kSchemaVersion = 3;
    // How long a statement waits for another copy that holds the file.
    static constexpr int kBusyMilliseconds = 5000;

    HistoryStore() = default;
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // Opens or creates the file and brings its schema up to date. False, with error(), when
    // the file cannot be opened, is not a database, or is newer than this program; busy()
    // then tells whether another copy only held it for longer than `busyMilliseconds`.
    bool open(const QString &path, int busyMilliseconds = kBusyMilliseconds);
    void close();
    bool is_open() const { return !m_connection.isEmpty(); }
    const QString &path() const { return m_path; }
    // The driver's own words, for the log only: never for a parent's eyes.
    const QString &error() const { return m_error; }
    // The last failure came from another copy holding the file: trying later will do.
    bool busy() const { return m_busy; }
    // The last failure, or check(), found the file damaged.
    bool damaged() const { return m_damaged; }

    // SQLite's quick check of the whole file; false with damaged() when it finds damage.
    bool check();

    // Each returns false (and sets error()) when the row could not be written. A row of a
    // deleted history is not written, and that counts as done: add_quiz then gives 0, and an
    // answer or an end of a quiz no longer in the file is dropped with it.
    std::optional<qint64> add_quiz(const QuizRow &quiz);
    bool finish_quiz(qint64 id, const QDateTime &ended, int score);
    bool add_answer(const AnswerRow &answer);
    // Many rows in one transaction (imports, fixtures).
    bool add_answers(const std::vector<AnswerRow> &answers);
    // Deletes every row of one learner up to `at` and remembers the deletion, in one
    // transaction.
    bool forget_learner(const QString &learner, const QDateTime &at);
    // A deletion this program knows of that the file may not hold yet: reads leave its rows
    // out at once.
    void remember_forgotten(const QString &learner, const QDateTime &at);

    // Oldest first, without the rows of deleted histories. An empty answer may mean that the
    // file could not be read: last_read_failed() tells.
    std::vector<QuizRow> quizzes(const std::optional<QString> &learner = std::nullopt) const;
    std::vector<AnswerRow> answers(const std::optional<QString> &learner = std::nullopt) const;
    // Every answer with what the class figures read, the quiz, set and cell left out;
    // learner by learner (by name), each learner's oldest first: the order the file keeps
    // them in, so that a whole class is read without sorting it first.
    std::vector<AnswerRow> class_answers() const;
    bool has_answers(const QString &learner) const;
    bool last_read_failed() const { return m_readFailed; }
    int schema_version() const;
    // Every deletion known: those in the file, beside it and remembered; one dated ahead as
    // of the moment this program first saw it (settle_forgotten).
    ForgottenLearners forgotten() const;
    // The file beside holds lines that are no deletion, or deletions dated ahead.
    bool forgotten_file_needs_mending() const;

private:
    std::vector<AnswerRow> select_answers(const std::optional<QString> &learner,
                                          const QString &order, bool whole) const;
    bool fail(const QString &what);
    bool migrate();
    bool run_in_transaction(const std::function<bool()> &steps);
    // How often a step kept waiting is tried: again only where the connection may wait long.
    int attempts() const;
    // Takes the write lock; false when every attempt found the database busy.
    bool begin_immediate(QSqlQuery &q) const;
    void note(const QSqlError &error) const;
    bool apply_forgotten();

    QString m_connection;
    QString m_path;
    int m_busyMilliseconds = kBusyMilliseconds;
    mutable QString m_error;
    mutable bool m_busy = false;
    mutable bool m_damaged = false;
    mutable bool m_readFailed = false;
    ForgottenLearners m_remembered;
    mutable ForgottenLearners m_fileForgotten; // as written
    mutable bool m_fileUnreadable = false;
    mutable std::pair<qint64, qint64> m_fileStamp{-2, -2};
    // The deletions this connection has already carried out in the file.
    ForgottenLearners m_applied;
};

// Times are kept in UTC with milliseconds, so that rows from copies in other time zones
// sort together and text order is time order.
QString history_time_text(const QDateTime &time);
QDateTime history_time(const QString &text);

} // namespace piyo
