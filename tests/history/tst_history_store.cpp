// SPDX-License-Identifier: GPL-3.0-or-later
// The history file itself: a file of an earlier version brought up to date in place.
#include "history_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace piyo;

namespace
{
const QDateTime kT0(QDate(2025, 4, 8), QTime(9, 0), Qt::UTC);

// Runs statements on the file past the game's own connections, as another program would;
// returns the last insert's id, or -1 when one failed.
qint64 raw(const QString &path, const QStringList &statements)
{
    qint64 id = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (!db.open())
            id = -1;
        for (const QString &s : statements) {
            if (id < 0)
                break;
            if (!q.exec(s)) {
                qWarning("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
                id = -1;
            } else {
                id = q.lastInsertId().isValid() ? q.lastInsertId().toLongLong() : id;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return id;
}

QString quiz_insert(const QString &learner, const QDateTime &started, int score)
{
    return QStringLiteral("INSERT INTO quizzes (learner, started, ended, set_name, kana_mode, "
                          "score, practice) VALUES ('%1', '%2', '%2', 'doubutu', 'ひらがな', %3, 0)")
        .arg(learner, history_time_text(started))
        .arg(score);
}

QString answer_insert(qint64 quiz, const QDateTime &at)
{
    return QStringLiteral("INSERT INTO answers (quiz_id, at, learner, set_name, cell_column, "
                          "cell_row, hiragana, katakana, board, spelled, is_right, hint_shown, "
                          "is_correction, seconds) VALUES (%1, '%2', 'a', 'doubutu', 1, 2, 'きりん', "
                          "'キリン', 'ひらがな', 'きりん', 1, 0, 0, 1.5)")
        .arg(quiz)
        .arg(history_time_text(at));
}
} // namespace

class tst_history_store : public QObject
{
    Q_OBJECT
private slots:
    // A history of the version before, in which ids of deleted quizzes came back: every row
    // stays as it was, and no id it has handed out comes back again, neither to this version
    // nor to a copy of the older one that still writes into it as it did.
    void earlier_history_is_brought_up_to_date()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(kHistoryFile);
        // The file as the version before left it: quizzes 1 to 3, and answers of a quiz 5
        // since deleted (a copy went on writing under it).
        QVERIFY(raw(path,
                    {QStringLiteral("CREATE TABLE quizzes (id INTEGER PRIMARY KEY, learner TEXT NOT NULL,"
                                    " started TEXT NOT NULL, ended TEXT, set_name TEXT NOT NULL,"
                                    " kana_mode TEXT NOT NULL, score INTEGER,"
                                    " practice INTEGER NOT NULL DEFAULT 0)"),
                     QStringLiteral("CREATE TABLE answers (id INTEGER PRIMARY KEY, quiz_id INTEGER,"
                                    " at TEXT NOT NULL, learner TEXT NOT NULL, set_name TEXT NOT NULL,"
                                    " cell_column INTEGER NOT NULL, cell_row INTEGER NOT NULL,"
                                    " hiragana TEXT NOT NULL, katakana TEXT NOT NULL, board TEXT NOT NULL,"
                                    " spelled TEXT NOT NULL, is_right INTEGER NOT NULL,"
                                    " hint_shown INTEGER NOT NULL, is_correction INTEGER NOT NULL,"
                                    " seconds REAL NOT NULL)"),
                     QStringLiteral("CREATE INDEX answers_by_learner ON answers (learner, at)"),
                     QStringLiteral("CREATE INDEX quizzes_by_learner ON quizzes (learner, started)"),
                     QStringLiteral("CREATE TABLE forgotten_learners (learner TEXT PRIMARY KEY,"
                                    " forgotten_at TEXT NOT NULL)"),
                     QStringLiteral("PRAGMA user_version = 2"), quiz_insert("a", kT0, 10),
                     quiz_insert("b", kT0.addSecs(60), 20), quiz_insert("a", kT0.addSecs(120), 30),
                     answer_insert(1, kT0.addSecs(1)), answer_insert(1, kT0.addSecs(2)),
                     answer_insert(3, kT0.addSecs(121)), answer_insert(5, kT0.addSecs(200))}) > 0);

        HistoryStore store;
        QVERIFY(store.open(path));
        QCOMPARE(store.schema_version(), HistoryStore::kSchemaVersion);
        const std::vector<QuizRow> quizzes = store.quizzes();
        QCOMPARE(quizzes.size(), size_t(3));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(quizzes[size_t(i)].id, qint64(i + 1));
            QCOMPARE(quizzes[size_t(i)].started, kT0.addSecs(60 * i));
            QCOMPARE(quizzes[size_t(i)].ended, kT0.addSecs(60 * i));
            QCOMPARE(quizzes[size_t(i)].score, 10 * (i + 1));
            QCOMPARE(quizzes[size_t(i)].learner, i == 1 ? QStringLiteral("b") : QStringLiteral("a"));
        }
        const std::vector<AnswerRow> answers = store.answers();
        QCOMPARE(answers.size(), size_t(4));
        QCOMPARE(answers[0].quiz_id, 1);
        QCOMPARE(answers[2].quiz_id, 3);
        QCOMPARE(answers[3].quiz_id, 5);
        QCOMPARE(answers[3].spelled, QStringLiteral("きりん"));
        QCOMPARE(answers[3].seconds, 1.5);

        // No id handed out before comes back: not to this version, not to the older one.
        QuizRow next;
        next.learner = QStringLiteral("a");
        next.started = kT0.addSecs(300);
        next.set_name = QStringLiteral("doubutu");
        next.kana_mode = QStringLiteral("ひらがな");
        const std::optional<qint64> id = store.add_quiz(next);
        QVERIFY(id);
        QVERIFY2(*id > 5, qPrintable(QString::number(*id)));
        const qint64 older = raw(path, {quiz_insert("b", kT0.addSecs(360), 40)});
        QVERIFY2(older > *id, qPrintable(QString::number(older)));
        // The newest quiz deleted: its id is not handed out again either.
        QVERIFY(store.forget_learner(QStringLiteral("b"), kT0.addSecs(400)));
        const std::optional<qint64> after = store.add_quiz(next);
        QVERIFY(after);
        QVERIFY2(*after > older, qPrintable(QString::number(*after)));
        QCOMPARE(store.quizzes().size(), size_t(4)); // a's three and the two new
    }
};

QTEST_MAIN(tst_history_store)
#include "tst_history_store.moc"
