// SPDX-License-Identifier: GPL-3.0-or-later
// The game while another copy holds the history's write lock for 30 s: the longest time the
// screens' thread is kept from its events at start-up (the start screen made and shown) and
// during whole quizzes played at the real pace, and whether every quiz's record is stored.
// The other copy is this program started again with --hold; "writer" (0) holds the lock a
// writer takes (others may read), "committing" (1) the one taken to commit (nobody may read);
// 2 plays the same with nobody holding it. The opening of the quiz screen (its pictures) is
// counted apart from the checks.
// Runs on a copy of the game's data in a temporary folder.
// BM_CopiesWhileLearnerDeleted: two copies playing in one folder while a third deletes and
// re-adds a learner; counts the quizzes whose rows got mixed with another's.
#include "drawing.h"
#include "fonts.h"
#include "history_access.h"
#include "history_queue.h"
#include "history_store.h"
#include "layout.h"
#include "message_box.h"
#include "program_folder.h"
#include "records_file.h"
#include "screens.h"
#include "shared_state.h"
#include "start_up.h"
#include "test_doubles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace
{

constexpr int kHoldMs = 30000;

// The other copy: holds the lock, then lets go.
int hold(const QString &path, const QString &mode, int ms)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hold"));
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("PRAGMA busy_timeout = 20000")) ||
            !q.exec(mode == QLatin1String("committing") ? QStringLiteral("BEGIN EXCLUSIVE")
                                                        : QStringLiteral("BEGIN IMMEDIATE")))
            return 1;
        std::printf("held\n");
        std::fflush(stdout);
        QThread::msleep(static_cast<unsigned long>(ms));
        q.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hold"));
    return 0;
}

// The longest gap between two turns of the screens' event loop, less the timer's own period.
class BlockWatch : public QObject
{
public:
    BlockWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_since.restart() - 1);
        });
        reset();
        m_timer.start();
    }
    void reset()
    {
        m_longest = 0;
        m_since.start();
    }
    // Includes the gap still open now.
    qint64 longest() const { return std::max(m_longest, m_since.elapsed() - 1); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

QString g_self;
QString g_folder;

QWidget *top_level(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

void close_all_screens()
{
    // A screen's deletion may take another with it.
    QList<QPointer<QWidget>> screens;
    for (QWidget *w : QApplication::topLevelWidgets())
        screens << w;
    for (const QPointer<QWidget> &w : screens)
        delete w.data();
    QCoreApplication::processEvents();
}

int stored_records()
{
    return int(piyo::read_records_file(QDir(g_folder).filePath(piyo::kSharedRecordsFile)).records.size());
}

// Plays one quiz from the open start screen, or from the score screen's もういちどする;
// returns whether it reached the score screen.
bool play_quiz(QPushButton *start, BlockWatch &watch, qint64 *opening)
{
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::qWait(50);
    *opening = watch.longest();
    watch.reset();
    QPointer<QWidget> quiz = top_level("frmhiragana");
    if (!quiz)
        return false;
    for (int k = 0; k < 10 && quiz; ++k) {
        QTest::qWait(300); // the child looks at the picture
        if (auto *check = quiz ? quiz->findChild<QPushButton *>(QStringLiteral("cmdtasikame")) : nullptr)
            QTest::mouseClick(check, Qt::LeftButton);
    }
    return QTest::qWaitFor([] { return top_level("frmtokuten") != nullptr; }, 10000);
}

void BM_GameWhileHistoryHeld(benchmark::State &state)
{
    const QString mode = state.range(0) == 0   ? QStringLiteral("writer")
                         : state.range(0) == 1 ? QStringLiteral("committing")
                                               : QString();
    for (auto _ : state) {
        close_all_screens();
        piyo::close_history();
        const int recordsBefore = stored_records();
        QProcess other;
        if (mode.isEmpty()) // the same play with nobody else holding the history, to compare
            other.start(QStringLiteral("sleep"), {QString::number(kHoldMs / 1000)});
        else
            other.start(g_self, {QStringLiteral("--hold"), QDir(g_folder).filePath(piyo::kHistoryFile),
                                 mode, QString::number(kHoldMs)});
        if (!mode.isEmpty() && !other.waitForReadyRead(20000)) {
            state.SkipWithError("the other copy did not hold the lock");
            return;
        }
        QElapsedTimer held;
        held.start();
        BlockWatch watch;

        // Start-up: the start screen made, shown, and its first moments.
        watch.reset();
        QPointer<QWidget> start = piyo::open_screen(piyo::ScreenId::Start);
        QTest::qWait(500);
        const qint64 startup = watch.longest();

        // Whole quizzes while the lock is held.
        qint64 quizBlock = 0;
        qint64 openBlock = 0;
        int quizzes = 0;
        QPushButton *next = start ? start->findChild<QPushButton *>(QStringLiteral("Command4")) : nullptr;
        while (next && held.elapsed() < kHoldMs - 12000) {
            watch.reset();
            qint64 opening = 0;
            const bool finished = play_quiz(next, watch, &opening);
            openBlock = std::max(openBlock, opening);
            quizBlock = std::max(quizBlock, watch.longest());
            if (!finished)
                break;
            ++quizzes;
            QWidget *score = top_level("frmtokuten");
            next = score ? score->findChild<QPushButton *>(QStringLiteral("Command1")) : nullptr;
        }
        const int stored = stored_records() - recordsBefore;
        const int waiting = piyo::history_queue() ? piyo::history_queue()->waiting() : -1;

        // Once the other copy lets go, the history catches up.
        other.waitForFinished(kHoldMs + 20000);
        QElapsedTimer catchUp;
        catchUp.start();
        const int left = piyo::history_queue()
                             ? piyo::history_queue()->wait_until_written(std::chrono::seconds(30))
                             : -1;
        state.counters["startup_block_ms"] = double(startup);
        state.counters["quiz_open_block_ms"] = double(openBlock);
        state.counters["checks_block_ms"] = double(quizBlock);
        state.counters["quizzes"] = quizzes;
        state.counters["records_stored"] = stored;
        state.counters["rows_waiting"] = waiting;
        state.counters["rows_left_after"] = left;
        state.counters["catch_up_ms"] = double(catchUp.elapsed());
        state.counters["messages"] = double(piyo::message_test::shown().size());
        close_all_screens();
    }
}
BENCHMARK(BM_GameWhileHistoryHeld)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// Two copies play in one folder while a third deletes their learner again and again (and
// the learner is added again, as a parent would: for the history, a deletion that hides
// nothing the learner does afterwards). Each copy writes through the game's own
// queue; every quiz is named by its copy and round, and so are its answers, and its score is
// the round's. In the file afterwards, a quiz whose score or answers are another's is mixed.
constexpr int kRounds = 100;
constexpr int kDeletions = 25;
const QString kPlayed = QStringLiteral("たろう");

QString quiz_tag(const QString &copy, int round)
{
    return QStringLiteral("%1-%2").arg(copy).arg(round);
}
int round_score(int round)
{
    return (round % 11) * 10;
}

// One copy playing kRounds quizzes as `learner`, at a quick pace.
int play(const QString &path, const QString &copy, const QString &learner)
{
    piyo::HistoryQueue queue(path, {});
    for (int round = 0; round < kRounds; ++round) {
        piyo::QuizRow quiz;
        quiz.learner = learner;
        quiz.started = QDateTime::currentDateTimeUtc();
        quiz.set_name = quiz_tag(copy, round);
        quiz.kana_mode = QStringLiteral("ひらがな");
        const qint64 number = queue.add_quiz(quiz);
        for (int k = 0; k < 10; ++k) {
            QThread::msleep(10);
            piyo::AnswerRow a;
            a.at = QDateTime::currentDateTimeUtc();
            a.learner = learner;
            a.set_name = quiz.set_name;
            a.spelled = QString::number(k);
            a.right = k < round_score(round) / 10;
            queue.add_answer(number, a);
        }
        queue.finish_quiz(number, QDateTime::currentDateTimeUtc(), round_score(round));
        // A child's quiz takes minutes: its rows are written before the next one begins.
        if (queue.wait_until_written(std::chrono::seconds(60)) != 0)
            return 1;
    }
    return 0;
}

// The parent at the third copy: deletes the learner, adds them again, over and over.
int delete_again_and_again(const QString &path, const QString &learner)
{
    const QString beside = QDir(QFileInfo(path).absolutePath()).filePath(piyo::kForgottenFile);
    piyo::HistoryStore store;
    if (!store.open(path))
        return 1;
    // About one deletion every few quizzes, over the first half or so of the play, so that
    // the quizzes after the last one stay to be looked at.
    for (int round = 0; round < kDeletions; ++round) {
        QThread::msleep(200);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        piyo::add_to_forgotten_file(beside, learner, now);
        if (!store.forget_learner(learner, now) && !store.busy())
            return 1;
    }
    return 0;
}

void BM_CopiesWhileLearnerDeleted(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString path = dir.filePath(piyo::kHistoryFile);
        {
            piyo::HistoryStore made;
            if (!made.open(path)) {
                state.SkipWithError("no history");
                return;
            }
        }
        QElapsedTimer took;
        took.start();
        QProcess copies[3];
        copies[0].start(g_self, {QStringLiteral("--play"), path, QStringLiteral("A"), kPlayed});
        copies[1].start(g_self, {QStringLiteral("--play"), path, QStringLiteral("B"), QStringLiteral("はなこ")});
        copies[2].start(g_self, {QStringLiteral("--forget"), path, kPlayed});
        int failed = 0;
        for (QProcess &p : copies)
            failed += p.waitForFinished(300000) && p.exitCode() == 0 ? 0 : 1;
        const double seconds = double(took.elapsed()) / 1000.0;

        piyo::HistoryStore store;
        if (!store.open(path)) {
            state.SkipWithError("cannot read the history");
            return;
        }
        std::map<qint64, piyo::QuizRow> byId;
        int mixed = 0;
        for (const piyo::QuizRow &q : store.quizzes()) {
            byId[q.id] = q;
            const QStringList tag = q.set_name.split(u'-');
            if (tag.size() != 2 || q.score != round_score(tag[1].toInt()))
                ++mixed; // another quiz's end, or none
        }
        int astray = 0;
        int answers = 0;
        std::map<qint64, int> answersOf;
        for (const piyo::AnswerRow &a : store.answers()) {
            ++answers;
            const auto q = byId.find(a.quiz_id);
            if (q == byId.end() || q->second.set_name != a.set_name)
                ++astray; // under another quiz, or under none
            else
                ++answersOf[a.quiz_id];
        }
        for (const auto &[id, q] : byId)
            mixed += answersOf[id] == 10 ? 0 : 1;
        state.counters["rounds"] = kRounds;
        state.counters["deletions"] = kDeletions;
        state.counters["copies_failed"] = failed;
        state.counters["quizzes_kept"] = double(byId.size());
        state.counters["quizzes_mixed"] = mixed;
        state.counters["answers_kept"] = answers;
        state.counters["answers_astray"] = astray;
        state.counters["seconds"] = seconds;
    }
}
BENCHMARK(BM_CopiesWhileLearnerDeleted)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--hold") {
        QCoreApplication app(argc, argv);
        return hold(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                    QByteArray(argv[4]).toInt());
    }
    if (argc == 5 && QByteArray(argv[1]) == "--play") {
        QCoreApplication app(argc, argv);
        return play(app.arguments()[2], app.arguments()[3], app.arguments()[4]);
    }
    if (argc == 4 && QByteArray(argv[1]) == "--forget") {
        QCoreApplication app(argc, argv);
        return delete_again_and_again(app.arguments()[2], app.arguments()[3]);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;
    g_folder = dir.path();
    // A copy of the game's data: nothing is written beside the sources.
    const QDir data(QStringLiteral(PIYO_DATA_DIR));
    for (const QString &name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), dir.filePath(name));
    piyo::install_font_substitutes();
    piyo::test_doubles().program_folder = dir.path();
    QDir::setCurrent(dir.path());
    piyo::message_test::enable();
    piyo::register_screens();
    piyo::test_doubles().screen_size = QSize(1024, 768);
    piyo::shared_state().seiseki_siyou = true;
    piyo::shared_state().category_no = 0;
    // A history with a year of play in it, so that the start screen has something to read.
    {
        piyo::HistoryStore store;
        if (!store.open(dir.filePath(piyo::kHistoryFile)))
            return 1;
        std::vector<piyo::AnswerRow> rows;
        const QDateTime t0 = QDateTime::currentDateTimeUtc().addDays(-365);
        for (int i = 0; i < 5000; ++i) {
            piyo::AnswerRow a;
            a.at = t0.addSecs(i * 600);
            a.set_name = QStringLiteral("doubutu");
            a.column = i % 8;
            a.row = i % 6;
            a.hiragana = QStringLiteral("きりん");
            a.spelled = i % 3 ? a.hiragana : QStringLiteral("きり");
            a.right = i % 3 != 0;
            rows.push_back(a);
        }
        if (!store.add_answers(rows))
            return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    piyo::close_history();
    return 0;
}
