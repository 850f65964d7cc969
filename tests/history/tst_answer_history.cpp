// SPDX-License-Identifier: GPL-3.0-or-later
// The answer history as the quiz writes it, played through the real screens: one row for
// every check and correction, one for the quiz; and play that goes on exactly as before
// when the history file cannot be used.
#include "clock.h"
#include "drawing.h"
#include "frmsiyousya.h"
#include "history_access.h"
#include "history_queue.h"
#include "history_store.h"
#include "app_exit.h"
#include "frmsinchoku.h"
#include "message_box.h"
#include "parent_notice.h"
#include "picture_set.h"
#include "quiz_recorder.h"
#include "quiz_rules.h"
#include "quiz_fakes.h"
#include "raw_history.h"
#include "records_bytes.h"
#include "screens.h"
#include "shared_state.h"
#include "sound.h"
#include "start_up.h"
#include "test_support.h"
#include "quiz_stage.h"
#include "text_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QComboBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <atomic>

using namespace piyo;
using piyo::testing::RecordingSound;
using piyo::testing::ScriptedRandom;

namespace
{
QPushButton *button(QWidget *w, const QString &name)
{
    return w->findChild<QPushButton *>(name);
}
void click(QWidget *w, const char *name)
{
    QTest::mouseClick(button(w, QLatin1String(name)), Qt::LeftButton);
}
QWidget *top_level(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}
// Clicks the kana of a word on the board.
void spell(QWidget *quiz, const QString &word)
{
    for (const QChar c : word) {
        for (int i = 0; i < 90; ++i) {
            QPushButton *cell = button(quiz, QStringLiteral("lbl1(%1)").arg(i));
            if (cell->text() == c) {
                QTest::mouseClick(cell, Qt::LeftButton);
                break;
            }
        }
    }
}
// What the parent has been told of the history: kept for a grown-up, or shown in a box.
QStringList history_notices()
{
    QStringList told;
    for (const ParentNotice &notice : waiting_parent_notices())
        told << notice.lines.join(u'\n');
    for (const ShownMessage &m : message_test::shown())
        told << m.text;
    return told.filter(kHistoryFile);
}
int history_messages()
{
    return int(history_notices().size());
}
const QDateTime kT0(QDate(2024, 5, 7), QTime(9, 0), Qt::UTC);

// Another copy of the game, a process of its own, holding the history's write lock until
// release() (or its end).
class LockHolder
{
public:
    LockHolder(const QString &path, const QString &mode)
    {
        m_process.start(QStringLiteral(HISTORY_HOLDER), {path, mode, QStringLiteral("120000")});
        while (m_process.waitForReadyRead(20000)) {
            m_output += m_process.readAllStandardOutput();
            if (m_output.contains("held"))
                return;
        }
    }
    ~LockHolder() { release(); }
    bool holding() const
    {
        return m_output.contains("held") && m_process.state() == QProcess::Running;
    }
    void release()
    {
        if (m_process.state() != QProcess::Running)
            return;
        m_process.write("go\n");
        m_process.waitForFinished(20000);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// No message may show the database driver's own words.
bool any_driver_text()
{
    QStringList texts = history_notices();
    for (const ShownMessage &m : message_test::shown())
        texts << m.text;
    for (const QString &text : texts)
        if (text.contains(QLatin1String("database"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("Unable"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("locked"), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

class tst_answer_history : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const PictureSetLoad load =
            load_picture_set(QStringLiteral(PIYO_DATA_DIR), {"doubutu.bmp", "doubutu.txt"});
        QVERIFY2(load.set, qPrintable(load.error));
        m_words = load.set->words;
    }

    void init()
    {
        m_random = ScriptedRandom();
        m_box = std::make_unique<testing::QuizStage>(&m_random, &m_sound);
        m_box->write("piyomoji.dat", "0\r\n");
        test_doubles().today = testing::kToday;
        // Each call a second later, so that rows keep their order by time. The queue's thread
        // looks at the clock too.
        m_tick = 0;
        test_doubles().clock = [this] { return kT0.addSecs(m_tick++); };
    }

    void cleanup()
    {
        testing::delete_top_level_windows();
        close_history();
        set_practice_next(false);
        m_box.reset();
    }

    // Ten checks, one correction, two hints: eleven answer rows and one quiz row, each
    // holding what the child saw and did.
    void whole_quiz_is_recorded()
    {
        shared_state().seiseki_siyou = true;
        shared_state().solo_learner = true;
        shared_state().learner_name = QStringLiteral("たろう");
        m_box->write(QStringLiteral("たろう.dat"), " 0 \r\n");
        const PictureCell picks[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0},
                                     {6, 1}, {7, 2}, {0, 3}, {1, 4}, {2, 5}};
        for (const PictureCell &p : picks)
            m_random.queue_picture(p.column, p.row);
        shared_state().kana_mode = kHiraganaMode;
        QPointer<QWidget> quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);

        const auto name = [this](PictureCell p) { return m_words.hiragana_words[p.column][p.row]; };
        // Question 1: the hint, then right.
        QTest::mouseClick(quiz->findChild<QLabel *>("lblhinto"), Qt::LeftButton);
        spell(quiz, name(picks[0]));
        click(quiz, "cmdtasikame");
        // Question 2: wrong.
        spell(quiz, QStringLiteral("ぬ"));
        click(quiz, "cmdtasikame");
        // Question 3 shows; もどる asks question 2's picture again, with the hint, right.
        click(quiz, "cmdmodoru");
        QTest::mouseClick(quiz->findChild<QLabel *>("lblhinto"), Qt::LeftButton);
        spell(quiz, name(picks[1]));
        click(quiz, "cmdtasikame");
        // Questions 3 to 10, right, on new pictures.
        for (int k = 3; k < 11; ++k) {
            spell(quiz, name(picks[k]));
            click(quiz, "cmdtasikame");
        }
        QTRY_VERIFY(!quiz);
        QVERIFY(top_level("frmtokuten"));

        QVERIFY(history_queue());
        QCOMPARE(history_queue()->wait_until_written(std::chrono::seconds(20)), 0);
        HistoryStore *store = history_store();
        QVERIFY(store);
        const std::vector<QuizRow> quizzes = store->quizzes();
        QCOMPARE(quizzes.size(), size_t(1));
        const QuizRow &q = quizzes.front();
        QCOMPARE(q.learner, QStringLiteral("たろう"));
        QCOMPARE(q.set_name, QStringLiteral("doubutu"));
        QCOMPARE(q.kana_mode, kHiraganaMode);
        QCOMPARE(q.score, 90);
        QCOMPARE(q.started, kT0);
        QVERIFY(q.ended > q.started);

        const std::vector<AnswerRow> rows = store->answers();
        QCOMPARE(rows.size(), size_t(11));
        struct Expected {
            PictureCell cell;
            bool right, hint, correction;
        };
        const Expected expected[] = {
            {picks[0], true, true, false},  {picks[1], false, false, false},
            {picks[1], true, true, true},   {picks[3], true, false, false},
            {picks[4], true, false, false}, {picks[5], true, false, false},
            {picks[6], true, false, false}, {picks[7], true, false, false},
            {picks[8], true, false, false}, {picks[9], true, false, false},
            {picks[10], true, false, false}};
        for (size_t i = 0; i < rows.size(); ++i) {
            const AnswerRow &a = rows[i];
            const Expected &e = expected[i];
            QCOMPARE(a.quiz_id, q.id);
            QCOMPARE(a.learner, QStringLiteral("たろう"));
            QCOMPARE(a.set_name, QStringLiteral("doubutu"));
            QCOMPARE(PictureCell({a.column, a.row}), e.cell);
            QCOMPARE(a.hiragana, m_words.hiragana_words[e.cell.column][e.cell.row]);
            QCOMPARE(a.katakana, m_words.katakana_words[e.cell.column][e.cell.row]);
            QCOMPARE(a.board, kHiraganaMode);
            QCOMPARE(a.spelled, i == 1 ? QStringLiteral("ぬ") : a.hiragana);
            QCOMPARE(a.right, e.right);
            QCOMPARE(a.hint, e.hint);
            QCOMPARE(a.correction, e.correction);
            QVERIFY(a.seconds >= 0 && a.seconds < 60);
            QVERIFY(a.at > q.started && a.at < q.ended);
        }
        QCOMPARE(history_messages(), 0);
    }

    // A history that cannot be opened or written: the quiz plays, its record reaches the
    // records file, and the parent is told once.
    void unusable_history_changes_nothing_else_data()
    {
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("a folder in its place") << QByteArray() << true;
        QTest::newRow("not a database") << QByteArray("these are not the droids\n") << false;
        QTest::newRow("a later version") << newer_database() << false;
    }
    void unusable_history_changes_nothing_else()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(bool, asFolder);
        if (asFolder)
            QVERIFY(QDir(m_box->folder()).mkdir(kHistoryFile));
        else
            m_box->write(kHistoryFile, fileBytes);
        shared_state().seiseki_siyou = true;

        for (int quizNo = 0; quizNo < 2; ++quizNo) {
            shared_state().kana_mode = kKatakanaMode;
            QPointer<QWidget> quiz = open_screen(ScreenId::Quiz);
            QVERIFY(quiz);
            for (int k = 0; k < 10 && quiz; ++k)
                click(quiz, "cmdtasikame");
            QTRY_VERIFY(!quiz);
            QVERIFY(top_level("frmtokuten"));
            testing::delete_top_level_windows();
        }
        const QStringList record{"", testing::kToday, "１年", kKatakanaMode, "0点"};
        QCOMPARE(m_box->read("piyomoji.dat"), testing::records_bytes({record, record}));
        QTRY_COMPARE(history_messages(), 1);
        QVERIFY(message_test::shown().isEmpty()); // kept for a grown-up, not over the child
        if (!asFolder)
            QCOMPARE(m_box->read(kHistoryFile), fileBytes); // nothing stored is lost
    }

    // Deleting a learner takes that learner's history with the records file, and only theirs.
    void deleting_a_learner_deletes_their_history()
    {
        m_box->write("piyosiyou.dat", testing::sjis(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        m_box->write(QStringLiteral("たろう.dat"), " 0 \r\n");
        m_box->write(QStringLiteral("はなこ.dat"), " 0 \r\n");
        HistoryStore *store = history_store();
        QVERIFY(store);
        for (const QString &learner : {QStringLiteral("たろう"), QStringLiteral("はなこ"), QString()}) {
            QuizRow quiz;
            quiz.learner = learner;
            quiz.started = kT0;
            quiz.set_name = QStringLiteral("doubutu");
            quiz.kana_mode = kHiraganaMode;
            QVERIFY(store->add_quiz(quiz));
            AnswerRow a;
            a.learner = learner;
            a.at = kT0;
            a.set_name = QStringLiteral("doubutu");
            QVERIFY(store->add_answer(a));
        }
        frmsiyousya learners;
        click(&learners, "Option2");
        learners.findChild<QListWidget *>("List1")->setCurrentRow(0);
        message_test::set_next_answer(MessageAnswer::Yes);
        click(&learners, "cmddel");
        QVERIFY(!QFile::exists(m_box->path(QStringLiteral("たろう.dat"))));
        QVERIFY(store->quizzes(QStringLiteral("たろう")).empty());
        QVERIFY(store->answers(QStringLiteral("たろう")).empty());
        QCOMPARE(store->quizzes().size(), size_t(2));
        QCOMPARE(store->answers(QStringLiteral("はなこ")).size(), size_t(1));
        QCOMPARE(store->answers(QString()).size(), size_t(1));
    }

    // にがてなことば from the start screen: off with no history, then the missed words first,
    // each recorded under its own set, the quiz as a practice in the script played last.
    void practice_from_the_start_screen()
    {
        for (const char *name : {"tabemono.bmp", "tabemono.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, m_box->path(name));
        QPointer<QWidget> start = open_screen(ScreenId::Start);
        QPushButton *practice = button(start, "cmdnigate");
        QVERIFY(practice->isVisible());
        QVERIFY(!practice->isEnabled());
        QVERIFY(practice->toolTip().contains(QStringLiteral("きろく")));
        delete start;

        const PictureSetLoad food =
            load_picture_set(QStringLiteral(PIYO_DATA_DIR), {"tabemono.bmp", "tabemono.txt"});
        QVERIFY(food.set);
        HistoryStore *store = history_store();
        QuizRow earlier;
        earlier.started = kT0.addDays(-1);
        earlier.set_name = QStringLiteral("doubutu");
        earlier.kana_mode = kKatakanaMode;
        QVERIFY(store->add_quiz(earlier));
        const auto add = [&](const QString &set, const WordTable &words, int c, int r, bool right) {
            AnswerRow a;
            a.at = kT0.addDays(-1);
            a.set_name = set;
            a.column = c, a.row = r;
            a.hiragana = words.hiragana_words[c][r];
            a.katakana = words.katakana_words[c][r];
            a.right = right;
            QVERIFY(store->add_answer(a));
        };
        add("doubutu", m_words, 1, 1, false);
        add("tabemono", food.set->words, 2, 3, false);
        add("tabemono", food.set->words, 2, 3, false);
        add("doubutu", m_words, 0, 0, true);

        start = open_screen(ScreenId::Start);
        practice = button(start, "cmdnigate");
        QVERIFY(practice->isEnabled());
        QTest::mouseClick(practice, Qt::LeftButton);
        QPointer<QWidget> quiz = top_level("frmhiragana");
        QVERIFY(quiz);
        QCOMPARE(shared_state().kana_mode, kKatakanaMode);
        spell(quiz, food.set->words.katakana_words[2][3]);
        click(quiz, "cmdtasikame");
        spell(quiz, m_words.katakana_words[1][1]);
        click(quiz, "cmdtasikame");
        for (int k = 2; k < 10 && quiz; ++k)
            click(quiz, "cmdtasikame");
        QTRY_VERIFY(!quiz);

        QVERIFY(history_queue());
        QCOMPARE(history_queue()->wait_until_written(std::chrono::seconds(20)), 0);
        const std::vector<QuizRow> quizzes = store->quizzes();
        QCOMPARE(quizzes.size(), size_t(2));
        QVERIFY(quizzes.back().practice);
        QCOMPARE(quizzes.back().set_name, QStringLiteral("にがてなことば"));
        QCOMPARE(quizzes.back().kana_mode, kKatakanaMode);
        QCOMPARE(quizzes.back().score, 20);
        const std::vector<AnswerRow> rows = store->answers();
        QCOMPARE(rows.size(), size_t(4 + 10));
        QCOMPARE(rows[4].set_name, QStringLiteral("tabemono"));
        QCOMPARE(PictureCell({rows[4].column, rows[4].row}), PictureCell({2, 3}));
        QVERIFY(rows[4].right);
        QCOMPARE(rows[5].set_name, QStringLiteral("doubutu"));
        QCOMPARE(PictureCell({rows[5].column, rows[5].row}), PictureCell({1, 1}));
        QVERIFY(rows[5].right);
        // The rest come from the sets played, each word once.
        QSet<QString> asked;
        for (size_t i = 4; i < rows.size(); ++i) {
            QVERIFY(rows[i].set_name == "doubutu" || rows[i].set_name == "tabemono");
            asked.insert(QStringLiteral("%1/%2/%3").arg(rows[i].set_name).arg(rows[i].column).arg(rows[i].row));
        }
        QCOMPARE(asked.size(), 10);
    }

    // にがてなことば asks each missed word on the board it was missed on, whichever script the
    // child played last: a food word missed on the hiragana board, an animal missed on the
    // katakana one. The words never missed come in the script of the last quiz that was not a
    // practice, and the practice is recorded as both scripts.
    void practice_asks_each_word_on_its_board_data()
    {
        QTest::addColumn<QString>("played");
        QTest::newRow("katakana played last") << kKatakanaMode;
        QTest::newRow("hiragana played last") << kHiraganaMode;
    }
    void practice_asks_each_word_on_its_board()
    {
        QFETCH(QString, played);
        for (const char *name : {"tabemono.bmp", "tabemono.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, m_box->path(name));
        const PictureSetLoad food =
            load_picture_set(QStringLiteral(PIYO_DATA_DIR), {"tabemono.bmp", "tabemono.txt"});
        QVERIFY(food.set);
        HistoryStore *store = history_store();
        QuizRow earlier;
        earlier.started = kT0.addDays(-2);
        earlier.set_name = QStringLiteral("doubutu");
        earlier.kana_mode = played;
        QVERIFY(store->add_quiz(earlier));
        QuizRow practice = earlier;
        practice.started = kT0.addDays(-1);
        practice.set_name = QStringLiteral("にがてなことば");
        practice.kana_mode = kMixedMode;
        practice.practice = true;
        QVERIFY(store->add_quiz(practice));
        const auto add = [&](const QString &set, const WordTable &words, int c, int r,
                             const QString &board) {
            AnswerRow a;
            a.at = kT0.addDays(-1);
            a.set_name = set;
            a.column = c, a.row = r;
            a.hiragana = words.hiragana_words[c][r];
            a.katakana = words.katakana_words[c][r];
            a.board = board;
            QVERIFY(store->add_answer(a));
        };
        add("tabemono", food.set->words, 2, 3, kHiraganaMode);
        add("tabemono", food.set->words, 2, 3, kHiraganaMode);
        add("doubutu", m_words, 1, 1, kKatakanaMode);

        QPointer<QWidget> start = open_screen(ScreenId::Start);
        QTest::mouseClick(button(start, "cmdnigate"), Qt::LeftButton);
        QPointer<QWidget> quiz = top_level("frmhiragana");
        QVERIFY(quiz);
        QCOMPARE(shared_state().kana_mode, played);
        // Spelt on the board shown: each is right only when its board is the one it was
        // missed on.
        spell(quiz, food.set->words.hiragana_words[2][3]);
        click(quiz, "cmdtasikame");
        spell(quiz, m_words.katakana_words[1][1]);
        click(quiz, "cmdtasikame");
        for (int k = 2; k < 10 && quiz; ++k)
            click(quiz, "cmdtasikame");
        QTRY_VERIFY(!quiz);

        QCOMPARE(history_queue()->wait_until_written(std::chrono::seconds(20)), 0);
        const std::vector<QuizRow> quizzes = store->quizzes();
        QCOMPARE(quizzes.size(), size_t(3));
        QCOMPARE(quizzes.back().kana_mode, kMixedMode);
        QCOMPARE(quizzes.back().score, 20);
        const std::vector<AnswerRow> rows = store->answers();
        QCOMPARE(rows.size(), size_t(3 + 10));
        QCOMPARE(rows[3].set_name, QStringLiteral("tabemono"));
        QCOMPARE(rows[3].board, kHiraganaMode);
        QVERIFY(rows[3].right);
        QCOMPARE(rows[4].set_name, QStringLiteral("doubutu"));
        QCOMPARE(rows[4].board, kKatakanaMode);
        QVERIFY(rows[4].right);
        for (size_t i = 5; i < rows.size(); ++i)
            QCOMPARE(rows[i].board, played);
    }

    // Another copy holds the history's write lock the whole time: the start screen, the
    // quiz and the score screen go on without waiting, the record is stored at once, no
    // message is shown; the rows wait, and are written once the file is free. (The history
    // once froze the game 15 s at every step, then showed the driver's text, and wrote the
    // tenth answer before the record.)
    void history_held_by_another_copy_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("a writer's lock") << "immediate";
        QTest::newRow("a committing writer's lock") << "exclusive";
    }
    void history_held_by_another_copy()
    {
        QFETCH(QString, lock);
        {
            HistoryStore made;
            QVERIFY(made.open(m_box->path(kHistoryFile)));
        }
        shared_state().seiseki_siyou = true;
        LockHolder other(m_box->path(kHistoryFile), lock);
        QVERIFY(other.holding());

        QPointer<QWidget> start = open_screen(ScreenId::Start);
        QVERIFY(start);
        shared_state().kana_mode = kHiraganaMode;
        QPointer<QWidget> quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);
        for (int k = 0; k < 10 && quiz; ++k)
            click(quiz, "cmdtasikame");
        QTRY_VERIFY(!quiz);
        QVERIFY(top_level("frmtokuten"));
        // Stored while the other copy still holds the history.
        const QStringList record{"", testing::kToday, "１年", kHiraganaMode, "0点"};
        QCOMPARE(m_box->read("piyomoji.dat"), testing::records_bytes({record}));
        QVERIFY(other.holding());
        QCoreApplication::processEvents();
        QCOMPARE(message_test::shown().size(), 0);
        HistoryQueue *queue = history_queue();
        QVERIFY(queue);
        QCOMPARE(queue->waiting(), 12); // the quiz, ten answers, its end

        other.release();
        QCOMPARE(queue->wait_until_written(std::chrono::seconds(20)), 0);
        QCOMPARE(raw_count(m_box->path(kHistoryFile), "SELECT count(*) FROM answers"), 10);
        QCOMPARE(raw_count(m_box->path(kHistoryFile),
                           "SELECT count(*) FROM quizzes WHERE score = 0 AND ended IS NOT NULL"),
                 1);
        QCOMPARE(message_test::shown().size(), 0);
    }

    // At the end, rows that another copy kept from the file are waited for a moment, then
    // said to be lost in one plain message.
    void rows_left_at_the_end_are_told_once()
    {
        {
            HistoryStore made;
            QVERIFY(made.open(m_box->path(kHistoryFile)));
        }
        LockHolder other(m_box->path(kHistoryFile), QStringLiteral("immediate"));
        QVERIFY(other.holding());
        QuizRecorder recorder;
        recorder.start(QStringLiteral("doubutu"), kHiraganaMode, false);
        recorder.picture_shown({QStringLiteral("doubutu"), 0, 0, QStringLiteral("きりん"),
                                QStringLiteral("キリン")});
        for (int k = 0; k < 3; ++k)
            recorder.answered(QStringLiteral("きりん"), true, false, kHiraganaMode);
        bool ended = false;
        set_end_program_hook([&ended] { ended = true; });
        end_program();
        set_end_program_hook({});
        QVERIFY(ended);
        QCOMPARE(message_test::shown().size(), 1);
        const QString text = message_test::shown().at(0).text;
        // Three answers: the quiz's own row is no answer.
        QVERIFY2(text.contains(kHistoryFile) && text.contains(QStringLiteral(" 3 こ")), qPrintable(text));
        QVERIFY(!any_driver_text());
    }

    // Deleting a learner deletes their history for good, also while another copy holds the
    // file, and even when this copy ends before it frees: no screen shows the rows from that
    // moment, the next write removes them, a copy still writing the learner's earlier
    // answers brings none back, and a learner of that name added later starts afresh.
    void deleted_history_stays_deleted_data()
    {
        QTest::addColumn<bool>("heldToTheEnd");
        QTest::newRow("freed while this copy runs") << false;
        QTest::newRow("held until this copy has ended") << true;
    }
    void deleted_history_stays_deleted()
    {
        QFETCH(bool, heldToTheEnd);
        m_box->write("piyosiyou.dat", testing::sjis(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")));
        m_box->write(QStringLiteral("たろう.dat"), " 0 \r\n");
        m_box->write(QStringLiteral("はなこ.dat"), " 0 \r\n");
        {
            HistoryStore made;
            QVERIFY(made.open(m_box->path(kHistoryFile)));
            for (const QString &learner : {QStringLiteral("たろう"), QStringLiteral("はなこ")}) {
                QuizRow quiz;
                quiz.learner = learner;
                quiz.started = kT0.addDays(-1);
                quiz.set_name = QStringLiteral("doubutu");
                quiz.kana_mode = kHiraganaMode;
                QVERIFY(made.add_quiz(quiz));
                AnswerRow a;
                a.learner = learner;
                a.at = kT0.addDays(-1);
                a.set_name = QStringLiteral("doubutu");
                QVERIFY(made.add_answer(a));
            }
        }
        auto other = std::make_unique<LockHolder>(m_box->path(kHistoryFile), QStringLiteral("immediate"));
        QVERIFY(other->holding());
        {
            frmsiyousya learners;
            click(&learners, "Option2");
            learners.findChild<QListWidget *>("List1")->setCurrentRow(0);
            message_test::set_next_answer(MessageAnswer::Yes);
            click(&learners, "cmddel");
        }
        QVERIFY(!QFile::exists(m_box->path(QStringLiteral("たろう.dat"))));
        // Gone from every screen at once, while the file still holds the rows.
        HistoryStore *store = history_store();
        QVERIFY(store);
        QVERIFY(store->answers(QStringLiteral("たろう")).empty());
        QVERIFY(store->quizzes(QStringLiteral("たろう")).empty());
        QVERIFY(!store->has_answers(QStringLiteral("たろう")));
        QCOMPARE(store->answers().size(), size_t(1));
        {
            frmsinchoku progress{QString()};
            auto *who = progress.findChild<QComboBox *>("cbodare");
            QCOMPARE(who->findData(QStringLiteral("たろう")), -1);
            QVERIFY(who->findData(QStringLiteral("はなこ")) >= 0);
        }
        if (heldToTheEnd)
            close_history(); // this copy ends with the deletion still unwritten
        other->release();
        other.reset();

        // Another copy, still playing as たろう, writes what was answered before the deletion.
        const qint64 before = -(kT0.secsTo(QDateTime::currentDateTimeUtc()) + 3600);
        QProcess late;
        late.start(QStringLiteral(HISTORY_WRITER), {m_box->path(kHistoryFile), QStringLiteral("たろう"),
                                                    QStringLiteral("5"), QString::number(before)});
        QVERIFY(late.waitForFinished(60000));
        QCOMPARE(late.exitCode(), 0);

        // The next write of this copy carries the deletion into the file.
        QuizRecorder recorder;
        shared_state().seiseki_siyou = true;
        shared_state().solo_learner = true;
        shared_state().learner_name = QStringLiteral("はなこ");
        recorder.start(QStringLiteral("doubutu"), kHiraganaMode, false);
        QVERIFY(history_queue());
        QCOMPARE(history_queue()->wait_until_written(std::chrono::seconds(20)), 0);
        const QString file = m_box->path(kHistoryFile);
        QCOMPARE(raw_count(file, "SELECT count(*) FROM answers WHERE learner = 'たろう'"), 0);
        QCOMPARE(raw_count(file, "SELECT count(*) FROM quizzes WHERE learner = 'たろう'"), 0);
        QCOMPARE(raw_count(file, "SELECT count(*) FROM forgotten_learners WHERE learner = 'たろう'"), 1);
        QCOMPARE(raw_count(file, "SELECT count(*) FROM answers WHERE learner = 'はなこ'"), 1);

        // たろう again, a new child: starts with nothing, and keeps what they do from now.
        shared_state().learner_name = QStringLiteral("たろう");
        QVERIFY(!history_store()->has_answers(QStringLiteral("たろう")));
        recorder.start(QStringLiteral("doubutu"), kHiraganaMode, false);
        recorder.picture_shown({QStringLiteral("doubutu"), 0, 0, QStringLiteral("きりん"),
                                QStringLiteral("キリン")});
        recorder.answered(QStringLiteral("きりん"), true, false, kHiraganaMode);
        QVERIFY(history_queue());
        QCOMPARE(history_queue()->wait_until_written(std::chrono::seconds(20)), 0);
        QCOMPARE(history_store()->answers(QStringLiteral("たろう")).size(), size_t(1));
        QCOMPARE(history_store()->quizzes(QStringLiteral("たろう")).size(), size_t(1));
        QCOMPARE(message_test::shown().size(), 1); // the question before the deletion
    }

    // A history damaged on disk (random bytes over part of it) is found when first opened,
    // told once, kept aside under a new name, and a new one is begun; the quiz is stored and
    // its rows go to the new file. (It was once used as it was: 0 missed words shown, and
    // an export of only the headers called a success.)
    void damaged_history_is_put_aside()
    {
        const QString path = m_box->path(kHistoryFile);
        {
            HistoryStore made;
            QVERIFY(made.open(path));
            std::vector<AnswerRow> rows;
            for (int q = 0; q < 32; ++q) {
                QuizRow quiz;
                quiz.started = kT0.addSecs(q * 600);
                quiz.set_name = QStringLiteral("doubutu");
                quiz.kana_mode = kHiraganaMode;
                const std::optional<qint64> id = made.add_quiz(quiz);
                QVERIFY(id);
                for (int k = 0; k < 10; ++k) {
                    AnswerRow a;
                    a.quiz_id = *id;
                    a.at = quiz.started.addSecs(k * 10);
                    a.set_name = QStringLiteral("doubutu");
                    a.hiragana = QStringLiteral("きりん");
                    a.spelled = QStringLiteral("きりん");
                    rows.push_back(a);
                }
            }
            QVERIFY(made.add_answers(rows));
        }
        QByteArray bytes = m_box->read(kHistoryFile);
        QVERIFY(bytes.size() > 8192 + 12288);
        QRandomGenerator random(18);
        for (int i = 0; i < 12288; ++i)
            bytes[4096 + i] = char(random.bounded(256));
        m_box->write(kHistoryFile, bytes);

        shared_state().seiseki_siyou = true;
        shared_state().kana_mode = kHiraganaMode;
        QPointer<QWidget> quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);
        for (int k = 0; k < 10 && quiz; ++k)
            click(quiz, "cmdtasikame");
        QTRY_VERIFY(!quiz);
        QVERIFY(history_queue());
        QCOMPARE(history_queue()->wait_until_written(std::chrono::seconds(20)), 0);
        QTRY_COMPARE(history_messages(), 1);
        QVERIFY(history_notices().value(0).contains(QStringLiteral("こわれて")));
        QVERIFY(!any_driver_text());

        const QStringList aside = QDir(m_box->folder()).entryList({"piyorireki-*.db"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(history_notices().value(0).contains(aside.first()));
        QCOMPARE(m_box->read(aside.first()), bytes); // nothing stored is lost
        HistoryStore fresh;
        QVERIFY(fresh.open(path));
        QVERIFY(fresh.check());
        QCOMPARE(fresh.quizzes().size(), size_t(1));
        QCOMPARE(fresh.answers().size(), size_t(10));
        const QStringList record{"", testing::kToday, "１年", kHiraganaMode, "0点"};
        QCOMPARE(m_box->read("piyomoji.dat"), testing::records_bytes({record}));
    }

    // A deletion dated far ahead (a hand edit, a computer whose clock runs ahead), also amid
    // lines that are no deletion at all: taken as made when this copy first saw it. たろう's
    // earlier rows go; the quiz played afterwards stays, on the screens and in the file; the
    // history keeps no date ahead; the file beside is mended, and the parent told once.
    // (Such a date once hid every later row of the learner for good.)
    void deletion_dated_ahead_data()
    {
        QTest::addColumn<QByteArray>("beside"); // the deletions' file, or none
        QTest::addColumn<bool>("inHistory");    // the history itself holds the date ahead
        QTest::newRow("in the file beside")
            << QStringLiteral("たろう\t2099-01-01T00:00:00.000Z\r\n").toUtf8() << false;
        QTest::newRow("amid lines that are none")
            << (QStringLiteral("garbage\r\n\t2024-01-01T00:00:00.000Z\r\nたろう\t2099-01-01T00:00:00.000Z\r\n"
                               "はなこ\tあした\r\n").toUtf8() + "\xff\xfe\t\r\n")
            << false;
        QTest::newRow("in the history itself") << QByteArray() << true;
    }
    void deletion_dated_ahead()
    {
        QFETCH(QByteArray, beside);
        QFETCH(bool, inHistory);
        const QString file = m_box->path(kHistoryFile);
        {
            HistoryStore made;
            QVERIFY(made.open(file));
            for (const QString &learner : {QStringLiteral("たろう"), QStringLiteral("はなこ")}) {
                QuizRow quiz;
                quiz.learner = learner;
                quiz.started = kT0.addDays(-1);
                quiz.set_name = QStringLiteral("doubutu");
                quiz.kana_mode = kHiraganaMode;
                const std::optional<qint64> id = made.add_quiz(quiz);
                QVERIFY(id);
                AnswerRow a;
                a.quiz_id = *id;
                a.learner = learner;
                a.at = kT0.addDays(-1);
                a.set_name = QStringLiteral("doubutu");
                QVERIFY(made.add_answer(a));
            }
        }
        if (inHistory)
            QCOMPARE(raw_count(file, "INSERT INTO forgotten_learners VALUES ('たろう', "
                                     "'2099-01-01T00:00:00.000Z') RETURNING 1"),
                     1);
        if (!beside.isEmpty())
            m_box->write(kForgottenFile, beside);

        QVERIFY(history_store()); // the start screen's look
        shared_state().seiseki_siyou = true;
        shared_state().solo_learner = true;
        shared_state().learner_name = QStringLiteral("たろう");
        QuizRecorder recorder;
        recorder.start(QStringLiteral("doubutu"), kHiraganaMode, false);
        recorder.picture_shown({QStringLiteral("doubutu"), 0, 0, QStringLiteral("きりん"),
                                QStringLiteral("キリン")});
        recorder.answered(QStringLiteral("きりん"), true, false, kHiraganaMode);
        recorder.answered(QStringLiteral("きりん"), true, false, kHiraganaMode);
        recorder.finished(100);
        QVERIFY(history_queue());
        QCOMPARE(history_queue()->wait_until_written(std::chrono::seconds(20)), 0);
        // Kept for a grown-up, or shown in a box: what the parent is told of the file.
        const auto everything_told = [] {
            QStringList told;
            for (const ParentNotice &notice : waiting_parent_notices())
                told << notice.lines.join(u'\n');
            for (const ShownMessage &m : message_test::shown())
                told << m.text;
            return told;
        };
        const auto told = [&] { return int(everything_told().filter(kForgottenFile).size()); };
        if (!beside.isEmpty())
            QTRY_COMPARE(told(), 1);

        for (int run = 0; run < 2; ++run) { // this run, and the next one after the mending
            HistoryStore *store = history_store();
            QVERIFY(store);
            const std::vector<QuizRow> quizzes = store->quizzes(QStringLiteral("たろう"));
            QCOMPARE(quizzes.size(), size_t(1));
            QCOMPARE(quizzes.front().score, 100);
            QCOMPARE(store->answers(QStringLiteral("たろう")).size(), size_t(2));
            QCOMPARE(store->answers(QStringLiteral("はなこ")).size(), size_t(1));
            close_history();
        }
        QCOMPARE(raw_count(file, "SELECT count(*) FROM answers WHERE learner = 'たろう'"), 2);
        QCOMPARE(raw_count(file, "SELECT count(*) FROM quizzes WHERE learner = 'たろう'"), 1);
        QCOMPARE(raw_count(file, "SELECT count(*) FROM forgotten_learners WHERE forgotten_at > '2030'"), 0);
        QCOMPARE(raw_count(file, "SELECT count(*) FROM forgotten_learners WHERE learner = 'たろう'"), 1);
        QCoreApplication::processEvents();
        if (beside.isEmpty()) {
            QCOMPARE(everything_told().size(), 0);
            return;
        }
        QCOMPARE(told(), 1);
        QCOMPARE(everything_told().size(), 1);
        const QString mended = QString::fromUtf8(m_box->read(kForgottenFile));
        QVERIFY2(mended.startsWith(QStringLiteral("たろう\t")) && !mended.contains(QLatin1String("2099")) &&
                     mended.count(QLatin1Char('\n')) == 1,
                 qPrintable(mended));
    }

    // A history damaged while the game runs (another program wrote over part of it): the
    // progress screen and the export say that it is damaged and what will mend it, instead
    // of showing what could be read as all there is, or asking to wait, which cannot help.
    void damaged_while_running_is_told()
    {
        HistoryStore *store = history_store();
        QVERIFY(store);
        std::vector<AnswerRow> rows;
        for (int k = 0; k < 400; ++k) {
            AnswerRow a;
            a.at = kT0.addSecs(-k);
            a.set_name = QStringLiteral("doubutu");
            a.hiragana = QStringLiteral("きりん");
            a.spelled = QStringLiteral("きりんきりんきりんきりん");
            rows.push_back(a);
        }
        QVERIFY(store->add_answers(rows));
        // The queue has looked the file over once, whole.
        QuizRecorder recorder;
        recorder.start(QStringLiteral("doubutu"), kHiraganaMode, false);
        QCOMPARE(history_queue()->wait_until_written(std::chrono::seconds(20)), 0);

        QByteArray bytes = m_box->read(kHistoryFile);
        QVERIFY(bytes.size() > 4096 + 12288);
        QRandomGenerator random(18);
        for (int i = 0; i < 12288; ++i)
            bytes[4096 + i] = char(random.bounded(256));
        bytes[27] = char(bytes[27] + 1); // the change counter, as any writer moves it
        m_box->write(kHistoryFile, bytes);
        QVERIFY(store->answers().size() < rows.size());
        QVERIFY(store->last_read_failed() && store->damaged());

        message_test::reset();
        frmsinchoku progress{QString()};
        progress.show_class();
        QCOMPARE(message_test::shown().size(), 1);
        QString text = message_test::shown().at(0).text;
        QVERIFY2(text.contains(QStringLiteral("こわれて")) && text.contains(QStringLiteral("終わらせて")),
                 qPrintable(text));
        message_test::reset();
        QVERIFY(!progress.export_csv(m_box->path("out.csv")));
        QCOMPARE(message_test::shown().size(), 1);
        text = message_test::shown().at(0).text;
        QVERIFY2(text.contains(QStringLiteral("こわれて")) && !text.contains(QStringLiteral("待って")),
                 qPrintable(text));
        QVERIFY(!QFile::exists(m_box->path("out.csv")));
        QVERIFY(!any_driver_text());
    }

    // An export that cannot read the history says so, and writes nothing.
    void export_that_cannot_read_says_so()
    {
        HistoryStore *store = history_store();
        QVERIFY(store);
        QuizRow quiz;
        quiz.started = kT0;
        quiz.set_name = QStringLiteral("doubutu");
        quiz.kana_mode = kHiraganaMode;
        QVERIFY(store->add_quiz(quiz));
        frmsinchoku progress{QString()};
        LockHolder other(m_box->path(kHistoryFile), QStringLiteral("exclusive"));
        QVERIFY(other.holding());
        message_test::reset();
        QVERIFY(!progress.export_csv(m_box->path("out.csv")));
        QCOMPARE(message_test::shown().size(), 1);
        const QString text = message_test::shown().at(0).text;
        QVERIFY2(text.contains(QStringLiteral("書き出せません")), qPrintable(text));
        QVERIFY(!QFile::exists(m_box->path("out.csv")));
        other.release();
        QVERIFY(progress.export_csv(m_box->path("out.csv")));
    }

private:
    // A history file written by a later version of the game, which this one must not touch.
    static QByteArray newer_database()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("later.db");
        {
            HistoryStore store;
            if (!store.open(path))
                return {};
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "later");
            db.setDatabaseName(path);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99"));
            db.close();
        }
        QSqlDatabase::removeDatabase("later");
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    std::unique_ptr<testing::QuizStage> m_box;
    WordTable m_words;
    ScriptedRandom m_random;
    RecordingSound m_sound;
    std::atomic<int> m_tick = 0;
};

QTEST_MAIN(tst_answer_history)
#include "tst_answer_history.moc"
