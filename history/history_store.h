// SPDX-License-Identifier: GPL-3.0-or-later
// The answer history in one SQLite file: a row for every check and correction, a row for
// every quiz. Several copies of the game may write to the same file (two PCs, a school's
// shared folder): each write is one short transaction that waits for the other copies.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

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
    static constexpr int kSchemaVersion = 1;

    HistoryStore() = default;
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // Opens or creates the file and brings its schema up to date. False, with error(), when
    // the file cannot be opened, is not a database, or is newer than this program.
    bool open(const QString &path);
    void close();
    bool is_open() const { return !m_connection.isEmpty(); }
    const QString &path() const { return m_path; }
    const QString &error() const { return m_error; }

    // Each returns false (and sets error()) when the row could not be written.
    std::optional<qint64> add_quiz(const QuizRow &quiz);
    bool finish_quiz(qint64 id, const QDateTime &ended, int score);
    bool add_answer(const AnswerRow &answer);
    // Many rows in one transaction (imports, fixtures).
    bool add_answers(const std::vector<AnswerRow> &answers);
    // Removes every row of one learner in one transaction.
    bool delete_learner(const QString &learner);

    // Oldest first.
    std::vector<QuizRow> quizzes(const std::optional<QString> &learner = std::nullopt) const;
    std::vector<AnswerRow> answers(const std::optional<QString> &learner = std::nullopt) const;
    // Every answer with what the class figures read, the quiz, set and cell left out;
    // learner by learner (by name), each learner's oldest first: the order the file keeps
    // them in, so that a whole class is read without sorting it first.
    std::vector<AnswerRow> class_answers() const;
    bool has_answers(const QString &learner) const;
    int schema_version() const;

private:
    std::vector<AnswerRow> select_answers(const std::optional<QString> &learner,
                                          const QString &order, bool whole) const;
    bool fail(const QString &what);
    bool migrate();
    bool run_in_transaction(const std::function<bool()> &steps);

    QString m_connection;
    QString m_path;
    mutable QString m_error;
};

// Times are kept in UTC with milliseconds, so that rows from copies in other time zones
// sort together and text order is time order.
QString history_time_text(const QDateTime &time);
QDateTime history_time(const QString &text);

} // namespace piyo
