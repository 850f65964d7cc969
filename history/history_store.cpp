// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_store.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace piyo
{

namespace
{
constexpr int kBusyMilliseconds = 5000;
constexpr int kBeginAttempts = 3;

// A step for each schema version: steps[n] brings version n to n + 1. A new version adds a
// step; the old ones never change, since files of every age must still open.
const std::vector<std::vector<const char *>> kMigrations = {
    {
        "CREATE TABLE quizzes ("
        " id INTEGER PRIMARY KEY,"
        " learner TEXT NOT NULL,"
        " started TEXT NOT NULL,"
        " ended TEXT,"
        " set_name TEXT NOT NULL,"
        " kana_mode TEXT NOT NULL,"
        " score INTEGER,"
        " practice INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE answers ("
        " id INTEGER PRIMARY KEY,"
        " quiz_id INTEGER,"
        " at TEXT NOT NULL,"
        " learner TEXT NOT NULL,"
        " set_name TEXT NOT NULL,"
        " cell_column INTEGER NOT NULL,"
        " cell_row INTEGER NOT NULL,"
        " hiragana TEXT NOT NULL,"
        " katakana TEXT NOT NULL,"
        " board TEXT NOT NULL,"
        " spelled TEXT NOT NULL,"
        " is_right INTEGER NOT NULL,"
        " hint_shown INTEGER NOT NULL,"
        " is_correction INTEGER NOT NULL,"
        " seconds REAL NOT NULL)",
        "CREATE INDEX answers_by_learner ON answers (learner, at)",
        "CREATE INDEX quizzes_by_learner ON quizzes (learner, started)",
    },
};

QString next_connection_name()
{
    static QAtomicInt counter;
    return QStringLiteral("piyo_history_%1").arg(counter.fetchAndAddRelaxed(1));
}

// A null text would be stored as NULL; everyone's learner name is the empty text.
QVariant text_value(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QVariant time_value(const QDateTime &time)
{
    return time.isValid() ? QVariant(history_time_text(time)) : QVariant(QMetaType(QMetaType::QString));
}
} // namespace

QString history_time_text(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

namespace
{
// The form this program writes, 2024-05-07T00:30:05.123Z, read without the general parser:
// a class's history holds tens of thousands of these.
QDateTime written_time(const QString &text)
{
    if (text.size() != 24 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' ||
        text[13] != u':' || text[16] != u':' || text[19] != u'.' || text[23] != u'Z')
        return {};
    const auto number = [&text](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}
} // namespace

QDateTime history_time(const QString &text)
{
    if (QDateTime quick = written_time(text); quick.isValid())
        return quick;
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    return time;
}

HistoryStore::~HistoryStore()
{
    close();
}

bool HistoryStore::open(const QString &path)
{
    close();
    m_path = path;
    m_error.clear();
    m_connection = next_connection_name();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        if (!db.isValid() || !db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Another copy of the game may hold the file for a moment: wait for it rather
            // than fail. The rollback journal, not WAL, since WAL breaks on network shares.
            if (!q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyMilliseconds)))
                error = q.lastError().text();
            // Changing the journal mode takes a lock of its own, so only when needed.
            else if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
                     q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) &&
                     !q.exec(QStringLiteral("PRAGMA journal_mode = DELETE")))
                error = q.lastError().text();
        }
    }
    if (!error.isEmpty())
        return fail(error);
    return migrate();
}

void HistoryStore::close()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

bool HistoryStore::fail(const QString &what)
{
    m_error = what.isEmpty() ? QStringLiteral("unknown error") : what;
    close();
    return false;
}

int HistoryStore::schema_version() const
{
    if (!is_open())
        return -1;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Reading waits for other copies as writing does, and may likewise be kept waiting.
    for (int attempt = 0; attempt < kBeginAttempts; ++attempt) {
        if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
            return q.value(0).toInt();
    }
    m_error = q.lastError().text();
    return -1;
}

bool HistoryStore::run_in_transaction(const std::function<bool()> &steps)
{
    if (!is_open())
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock at once, so two copies queue up on the busy timeout
    // instead of one failing half-way through. SQLite's waiting is not fair: a copy that
    // writes without pause can keep another waiting past the timeout, so it tries again.
    bool begun = false;
    for (int attempt = 0; attempt < kBeginAttempts && !begun; ++attempt)
        begun = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!begun) {
        m_error = q.lastError().text();
        return false;
    }
    if (!steps()) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        m_error = q.lastError().text();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

bool HistoryStore::migrate()
{
    const int version = schema_version();
    if (version < 0)
        return fail(m_error);
    if (version > kSchemaVersion)
        return fail(QStringLiteral("made by a newer version (schema %1)").arg(version));
    if (version == kSchemaVersion)
        return true;
    const bool done = run_in_transaction([this] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        // Read again inside the lock: another copy may have migrated meanwhile.
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
            return false;
        for (int v = q.value(0).toInt(); v < kSchemaVersion; ++v) {
            for (const char *statement : kMigrations[static_cast<size_t>(v)]) {
                if (!q.exec(QLatin1String(statement))) {
                    m_error = q.lastError().text();
                    return false;
                }
            }
            if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(v + 1))) {
                m_error = q.lastError().text();
                return false;
            }
        }
        return true;
    });
    if (!done)
        return fail(m_error);
    return true;
}

std::optional<qint64> HistoryStore::add_quiz(const QuizRow &quiz)
{
    qint64 id = 0;
    const bool done = run_in_transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QStringLiteral("INSERT INTO quizzes (learner, started, ended, set_name, "
                                 "kana_mode, score, practice) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(text_value(quiz.learner));
        q.addBindValue(time_value(quiz.started));
        q.addBindValue(time_value(quiz.ended));
        q.addBindValue(text_value(quiz.set_name));
        q.addBindValue(text_value(quiz.kana_mode));
        q.addBindValue(quiz.score >= 0 ? QVariant(quiz.score) : QVariant(QMetaType(QMetaType::Int)));
        q.addBindValue(quiz.practice ? 1 : 0);
        if (!q.exec()) {
            m_error = q.lastError().text();
            return false;
        }
        id = q.lastInsertId().toLongLong();
        return true;
    });
    if (!done)
        return std::nullopt;
    return id;
}

bool HistoryStore::finish_quiz(qint64 id, const QDateTime &ended, int score)
{
    return run_in_transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QStringLiteral("UPDATE quizzes SET ended = ?, score = ? WHERE id = ?"));
        q.addBindValue(time_value(ended));
        q.addBindValue(score);
        q.addBindValue(id);
        if (!q.exec() || q.numRowsAffected() != 1) {
            m_error = q.lastError().text();
            return false;
        }
        return true;
    });
}

bool HistoryStore::add_answer(const AnswerRow &a)
{
    return add_answers({a});
}

bool HistoryStore::add_answers(const std::vector<AnswerRow> &answers)
{
    return run_in_transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QStringLiteral(
            "INSERT INTO answers (quiz_id, at, learner, set_name, cell_column, cell_row, "
            "hiragana, katakana, board, spelled, is_right, hint_shown, is_correction, seconds) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const AnswerRow &a : answers) {
            q.addBindValue(a.quiz_id > 0 ? QVariant(a.quiz_id) : QVariant(QMetaType(QMetaType::LongLong)));
            q.addBindValue(time_value(a.at));
            q.addBindValue(text_value(a.learner));
            q.addBindValue(text_value(a.set_name));
            q.addBindValue(a.column);
            q.addBindValue(a.row);
            q.addBindValue(text_value(a.hiragana));
            q.addBindValue(text_value(a.katakana));
            q.addBindValue(text_value(a.board));
            q.addBindValue(text_value(a.spelled));
            q.addBindValue(a.right ? 1 : 0);
            q.addBindValue(a.hint ? 1 : 0);
            q.addBindValue(a.correction ? 1 : 0);
            q.addBindValue(a.seconds);
            if (!q.exec()) {
                m_error = q.lastError().text();
                return false;
            }
        }
        return true;
    });
}

bool HistoryStore::delete_learner(const QString &learner)
{
    return run_in_transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        for (const QString &sql : {QStringLiteral("DELETE FROM answers WHERE learner = ?"),
                                   QStringLiteral("DELETE FROM quizzes WHERE learner = ?")}) {
            q.prepare(sql);
            q.addBindValue(text_value(learner));
            if (!q.exec()) {
                m_error = q.lastError().text();
                return false;
            }
        }
        return true;
    });
}

std::vector<QuizRow> HistoryStore::quizzes(const std::optional<QString> &learner) const
{
    std::vector<QuizRow> rows;
    if (!is_open())
        return rows;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, learner, started, ended, set_name, kana_mode, score, "
                             "practice FROM quizzes") +
              (learner ? QStringLiteral(" WHERE learner = ?") : QString()) +
              QStringLiteral(" ORDER BY started, id"));
    if (learner)
        q.addBindValue(text_value(*learner));
    if (!q.exec())
        return rows;
    while (q.next()) {
        QuizRow r;
        r.id = q.value(0).toLongLong();
        r.learner = q.value(1).toString();
        r.started = history_time(q.value(2).toString());
        r.ended = q.value(3).isNull() ? QDateTime() : history_time(q.value(3).toString());
        r.set_name = q.value(4).toString();
        r.kana_mode = q.value(5).toString();
        r.score = q.value(6).isNull() ? -1 : q.value(6).toInt();
        r.practice = q.value(7).toInt() != 0;
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<AnswerRow> HistoryStore::answers(const std::optional<QString> &learner) const
{
    return select_answers(learner, QStringLiteral("at, id"), true);
}

std::vector<AnswerRow> HistoryStore::class_answers() const
{
    return select_answers(std::nullopt, QStringLiteral("learner, at, id"), false);
}

std::vector<AnswerRow> HistoryStore::select_answers(const std::optional<QString> &learner,
                                                    const QString &order, bool whole) const
{
    std::vector<AnswerRow> rows;
    if (!is_open())
        return rows;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // The quiz, the set and the cell stand in the same places, as constants, when not read.
    q.prepare(QStringLiteral("SELECT ") +
              (whole ? QStringLiteral("quiz_id, at, learner, set_name, cell_column, cell_row, ")
                     : QStringLiteral("0, at, learner, '', 0, 0, ")) +
              QStringLiteral("hiragana, katakana, board, spelled, is_right, hint_shown, "
                             "is_correction, seconds FROM answers") +
              (learner ? QStringLiteral(" WHERE learner = ?") : QString()) +
              QStringLiteral(" ORDER BY ") + order);
    if (learner)
        q.addBindValue(text_value(*learner));
    if (!q.exec())
        return rows;
    while (q.next()) {
        AnswerRow a;
        a.quiz_id = q.value(0).toLongLong();
        a.at = history_time(q.value(1).toString());
        a.learner = q.value(2).toString();
        a.set_name = q.value(3).toString();
        a.column = q.value(4).toInt();
        a.row = q.value(5).toInt();
        a.hiragana = q.value(6).toString();
        a.katakana = q.value(7).toString();
        a.board = q.value(8).toString();
        a.spelled = q.value(9).toString();
        a.right = q.value(10).toInt() != 0;
        a.hint = q.value(11).toInt() != 0;
        a.correction = q.value(12).toInt() != 0;
        a.seconds = q.value(13).toDouble();
        rows.push_back(std::move(a));
    }
    return rows;
}

bool HistoryStore::has_answers(const QString &learner) const
{
    if (!is_open())
        return false;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT 1 FROM answers WHERE learner = ? LIMIT 1"));
    q.addBindValue(text_value(learner));
    return q.exec() && q.next();
}

} // namespace piyo
