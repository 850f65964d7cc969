// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_store.h"

#include "clock.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace piyo
{

namespace
{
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
    {
        "CREATE TABLE forgotten_learners ("
        " learner TEXT PRIMARY KEY,"
        " forgotten_at TEXT NOT NULL)",
    },
    {
        // A quiz's id is never handed out again: a copy still playing a quiz whose row went
        // (its learner deleted meanwhile) writes its answers and its end by that id, and must
        // not find another copy's quiz under it. AUTOINCREMENT lives in the file, so it holds
        // for every copy that writes into it, an older version's too.
        "CREATE TABLE quizzes_v3 ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " learner TEXT NOT NULL,"
        " started TEXT NOT NULL,"
        " ended TEXT,"
        " set_name TEXT NOT NULL,"
        " kana_mode TEXT NOT NULL,"
        " score INTEGER,"
        " practice INTEGER NOT NULL DEFAULT 0)",
        "INSERT INTO quizzes_v3 (id, learner, started, ended, set_name, kana_mode, score, practice)"
        " SELECT id, learner, started, ended, set_name, kana_mode, score, practice FROM quizzes",
        "DROP TABLE quizzes",
        "ALTER TABLE quizzes_v3 RENAME TO quizzes",
        "CREATE INDEX quizzes_by_learner ON quizzes (learner, started)",
        // Before, the newest quiz's id came back once its row was deleted, and such an id left
        // no trace: a copy of the older version may be playing under one right now. New ids
        // start far above anything the file can have handed out.
        "DELETE FROM sqlite_sequence WHERE name = 'quizzes'",
        "INSERT INTO sqlite_sequence (name, seq) SELECT 'quizzes',"
        " max(coalesce((SELECT max(id) FROM quizzes), 0),"
        " coalesce((SELECT max(quiz_id) FROM answers), 0)) + 1000000",
    },
};

// SQLite's result codes, as the driver gives them.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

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

QString forgotten_file_of(const QString &historyPath)
{
    return QFileInfo(historyPath).dir().filePath(kForgottenFile);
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

void HistoryStore::note(const QSqlError &error) const
{
    m_error = error.text();
    if (m_error.trimmed().isEmpty())
        m_error = QStringLiteral("unknown error");
    const int code = error.nativeErrorCode().toInt() & 0xff;
    m_busy = code == kSqliteBusy || code == kSqliteLocked;
    if (code == kSqliteCorrupt || code == kSqliteNotADatabase)
        m_damaged = true;
}

bool HistoryStore::open(const QString &path, int busyMilliseconds)
{
    close();
    m_path = path;
    m_error.clear();
    m_busy = false;
    m_damaged = false;
    m_applied.clear();
    m_busyMilliseconds = busyMilliseconds;
    m_connection = next_connection_name();
    bool opened = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        if (!db.isValid() || !db.open()) {
            note(db.lastError());
            opened = false;
        } else {
            QSqlQuery q(db);
            // Another copy of the game may hold the file for a moment: wait for it rather
            // than fail. The rollback journal, not WAL, since WAL breaks on network shares.
            if (!q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyMilliseconds))) {
                note(q.lastError());
                opened = false;
            }
            // Changing the journal mode takes a lock of its own, so only when needed.
            else if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
                     q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) &&
                     !q.exec(QStringLiteral("PRAGMA journal_mode = DELETE"))) {
                note(q.lastError());
                opened = false;
            }
        }
    }
    if (!opened) {
        close();
        return false;
    }
    if (!migrate())
        return false;
    // A deletion dated ahead is taken as made now, when first seen: before any row is read.
    forgotten();
    return true;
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

bool HistoryStore::check()
{
    if (!is_open())
        return false;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Stops at the first fault found: one is enough to know.
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next()) {
        note(q.lastError());
        return false;
    }
    const QString verdict = q.value(0).toString();
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
        m_error = verdict;
        m_busy = false;
        m_damaged = true;
        return false;
    }
    return true;
}

int HistoryStore::schema_version() const
{
    if (!is_open())
        return -1;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Reading waits for other copies as writing does, and may likewise be kept waiting; a
    // connection that must not wait long asks once.
    for (int attempt = 0; attempt < attempts(); ++attempt) {
        if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
            return q.value(0).toInt();
    }
    note(q.lastError());
    return -1;
}

ForgottenLearners HistoryStore::forgotten() const
{
    // The file beside is read again only when it has changed.
    const QFileInfo file(forgotten_file_of(m_path));
    const std::pair<qint64, qint64> stamp{
        file.exists() ? file.lastModified().toMSecsSinceEpoch() : -1, file.size()};
    if (stamp != m_fileStamp) {
        ForgottenLines read = read_forgotten_lines(file.filePath());
        m_fileForgotten = std::move(read.learners);
        m_fileUnreadable = read.unreadable;
        m_fileStamp = stamp;
    }
    ForgottenLearners all = m_fileForgotten;
    merge_forgotten(&all, m_remembered);
    if (is_open()) {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.setForwardOnly(true);
        // A file not yet brought to version 2 has no such table: nothing deleted in it.
        if (q.exec(QStringLiteral("SELECT learner, forgotten_at FROM forgotten_learners"))) {
            while (q.next()) {
                const QDateTime at = history_time(q.value(1).toString());
                if (at.isValid())
                    merge_forgotten(&all, {{q.value(0).toString(), at}});
            }
        }
    }
    settle_forgotten(&all, clock_now());
    return all;
}

bool HistoryStore::forgotten_file_needs_mending() const
{
    forgotten();
    const QDateTime latest = clock_now().addSecs(kClockAllowanceSeconds);
    if (m_fileUnreadable)
        return true;
    for (const auto &entry : m_fileForgotten)
        if (entry.second > latest)
            return true;
    return false;
}

void HistoryStore::remember_forgotten(const QString &learner, const QDateTime &at)
{
    merge_forgotten(&m_remembered, {{learner, at}});
}

bool HistoryStore::apply_forgotten()
{
    // Inside the transaction of a write: whatever a deletion left behind, or a copy still
    // playing as a deleted learner wrote since, goes before anything else is written.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // A date ahead that the file holds (an older version's, a clock running ahead) gives way
    // to the settled one: kept, it would hide the learner's rows until that day.
    const QString latest = history_time_text(clock_now().addSecs(kClockAllowanceSeconds));
    for (const auto &[learner, at] : forgotten()) {
        const auto done = m_applied.find(learner);
        if (done != m_applied.end() && done->second >= at)
            continue;
        const QString time = history_time_text(at);
        const std::pair<const char *, QVariantList> steps[] = {
            {"INSERT INTO forgotten_learners (learner, forgotten_at) VALUES (?, ?) "
             "ON CONFLICT (learner) DO UPDATE SET forgotten_at = CASE WHEN forgotten_at > ? "
             "THEN excluded.forgotten_at ELSE max(forgotten_at, excluded.forgotten_at) END",
             {text_value(learner), time, latest}},
            {"DELETE FROM answers WHERE learner = ? AND at <= ?", {text_value(learner), time}},
            {"DELETE FROM quizzes WHERE learner = ? AND started <= ?", {text_value(learner), time}},
            // The answers of a quiz that went, written after the deletion by a copy still
            // playing it, go with their quiz.
            {"DELETE FROM answers WHERE learner = ? AND quiz_id IS NOT NULL AND NOT EXISTS "
             "(SELECT 1 FROM quizzes WHERE quizzes.id = answers.quiz_id)",
             {text_value(learner)}},
        };
        for (const auto &[statement, values] : steps) {
            q.prepare(QLatin1String(statement));
            for (const QVariant &value : values)
                q.addBindValue(value);
            if (!q.exec()) {
                note(q.lastError());
                return false;
            }
        }
    }
    return true;
}

int HistoryStore::attempts() const
{
    return m_busyMilliseconds >= 1000 ? kBeginAttempts : 1;
}

bool HistoryStore::begin_immediate(QSqlQuery &q) const
{
    for (int attempt = 0; attempt < attempts(); ++attempt) {
        if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return true;
    }
    return false;
}

bool HistoryStore::run_in_transaction(const std::function<bool()> &steps)
{
    if (!is_open())
        return false;
    m_busy = false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // IMMEDIATE takes the write lock at once, so two copies queue up on the busy timeout
    // instead of one failing half-way through. SQLite's waiting is not fair: a copy that
    // writes without pause can keep another waiting past the timeout, so it tries again.
    if (!begin_immediate(q)) {
        note(q.lastError());
        return false;
    }
    const ForgottenLearners applying = forgotten();
    if (!apply_forgotten() || !steps()) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        note(q.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    merge_forgotten(&m_applied, applying);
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
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    if (!begin_immediate(q)) {
        note(q.lastError());
        return fail(m_error);
    }
    // Read again inside the lock: another copy may have migrated meanwhile.
    bool done = q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
    for (int v = done ? q.value(0).toInt() : kSchemaVersion; done && v < kSchemaVersion; ++v) {
        for (const char *statement : kMigrations[static_cast<size_t>(v)])
            done = done && q.exec(QLatin1String(statement));
        done = done && q.exec(QStringLiteral("PRAGMA user_version = %1").arg(v + 1));
    }
    if (!done || !q.exec(QStringLiteral("COMMIT"))) {
        note(q.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return fail(m_error);
    }
    return true;
}

std::optional<qint64> HistoryStore::add_quiz(const QuizRow &quiz)
{
    qint64 id = 0;
    const bool done = run_in_transaction([&] {
        if (is_forgotten(forgotten(), quiz.learner, quiz.started))
            return true; // a deleted learner's: kept nowhere, and its answers follow it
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
            note(q.lastError());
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
    if (id <= 0)
        return true; // a quiz that was not kept
    // A quiz deleted meanwhile changes nothing: its id is never another quiz's.
    return run_in_transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QStringLiteral("UPDATE quizzes SET ended = ?, score = ? WHERE id = ?"));
        q.addBindValue(time_value(ended));
        q.addBindValue(score);
        q.addBindValue(id);
        if (!q.exec()) {
            note(q.lastError());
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
        const ForgottenLearners gone = forgotten();
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        // An answer of a quiz whose row went (its learner deleted meanwhile) goes with it.
        q.prepare(QStringLiteral(
            "INSERT INTO answers (quiz_id, at, learner, set_name, cell_column, cell_row, "
            "hiragana, katakana, board, spelled, is_right, hint_shown, is_correction, seconds) "
            "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? "
            "WHERE ? IS NULL OR EXISTS (SELECT 1 FROM quizzes WHERE id = ?)"));
        for (const AnswerRow &a : answers) {
            if (is_forgotten(gone, a.learner, a.at))
                continue;
            const QVariant quiz =
                a.quiz_id > 0 ? QVariant(a.quiz_id) : QVariant(QMetaType(QMetaType::LongLong));
            q.addBindValue(quiz);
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
            q.addBindValue(quiz);
            q.addBindValue(quiz);
            if (!q.exec()) {
                note(q.lastError());
                return false;
            }
        }
        return true;
    });
}

bool HistoryStore::forget_learner(const QString &learner, const QDateTime &at)
{
    remember_forgotten(learner, at);
    return run_in_transaction([] { return true; });
}

std::vector<QuizRow> HistoryStore::quizzes(const std::optional<QString> &learner) const
{
    std::vector<QuizRow> rows;
    m_readFailed = !is_open();
    if (!is_open())
        return rows;
    const ForgottenLearners gone = forgotten();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, learner, started, ended, set_name, kana_mode, score, "
                             "practice FROM quizzes") +
              (learner ? QStringLiteral(" WHERE learner = ?") : QString()) +
              QStringLiteral(" ORDER BY started, id"));
    if (learner)
        q.addBindValue(text_value(*learner));
    if (!q.exec()) {
        note(q.lastError());
        m_readFailed = true;
        return rows;
    }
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
        if (!is_forgotten(gone, r.learner, r.started))
            rows.push_back(std::move(r));
    }
    // A row that cannot be read (a damaged page) ends the rows early.
    if (q.lastError().isValid()) {
        note(q.lastError());
        m_readFailed = true;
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
    m_readFailed = !is_open();
    if (!is_open())
        return rows;
    const ForgottenLearners gone = forgotten();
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
    if (!q.exec()) {
        note(q.lastError());
        m_readFailed = true;
        return rows;
    }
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
        if (!is_forgotten(gone, a.learner, a.at))
            rows.push_back(std::move(a));
    }
    if (q.lastError().isValid()) {
        note(q.lastError());
        m_readFailed = true;
    }
    return rows;
}

bool HistoryStore::has_answers(const QString &learner) const
{
    m_readFailed = !is_open();
    if (!is_open())
        return false;
    const ForgottenLearners gone = forgotten();
    const auto deleted = gone.find(learner);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Text order is time order: every time is written the same way.
    q.prepare(QStringLiteral("SELECT 1 FROM answers WHERE learner = ? AND at > ? LIMIT 1"));
    q.addBindValue(text_value(learner));
    q.addBindValue(deleted == gone.end() ? QStringLiteral("") : history_time_text(deleted->second));
    if (!q.exec()) {
        note(q.lastError());
        m_readFailed = true;
        return false;
    }
    return q.next();
}

} // namespace piyo
