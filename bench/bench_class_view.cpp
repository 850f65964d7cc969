// SPDX-License-Identifier: GPL-3.0-or-later
// The class at a glance for a class of 30 learners with 200 quizzes of 10 answers each
// (60,000 answers) in a history on local disk: the figures alone (reading the history and
// working out every line), and the progress screen's class view as a teacher opens it. Times
// are CPU times of the program's thread; the target is 300 ms for the view.
#include "class_figures.h"
#include "fonts.h"
#include "frmsinchoku.h"
#include "history_access.h"
#include "history_store.h"
#include "message_box.h"
#include "program_folder.h"
#include "shared_state.h"
#include "test_doubles.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kLearners = 30;
constexpr int kQuizzes = 200;
constexpr int kAnswersPerQuiz = 10;

const QString kWords[][2] = {
    {QStringLiteral("きりん"), QStringLiteral("キリン")},
    {QStringLiteral("しまうま"), QStringLiteral("シマウマ")},
    {QStringLiteral("らいおん"), QStringLiteral("ライオン")},
    {QStringLiteral("ぱんだ"), QStringLiteral("パンダ")},
    {QStringLiteral("ねずみ"), QStringLiteral("ネズミ")},
    {QStringLiteral("ちょうちょう"), QStringLiteral("チョウチョウ")},
};

// Every learner played every other day or so over the last 400 days; about one answer in
// four is wrong, in one of a few ways.
bool fill_history()
{
    piyo::HistoryStore *store = piyo::history_store();
    if (!store)
        return false;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-400);
    std::vector<piyo::AnswerRow> rows;
    rows.reserve(kLearners * kQuizzes * kAnswersPerQuiz);
    for (int l = 0; l < kLearners; ++l) {
        const QString learner = QStringLiteral("せいと%1").arg(l + 1);
        for (int q = 0; q < kQuizzes; ++q) {
            piyo::QuizRow quiz;
            quiz.learner = learner;
            quiz.started = start.addSecs(qint64(q) * 2 * 86400 + l * 600);
            quiz.ended = quiz.started.addSecs(150);
            quiz.set_name = QStringLiteral("doubutu");
            quiz.kana_mode = q % 3 ? piyo::kHiraganaMode : piyo::kKatakanaMode;
            quiz.score = (q * 7 + l) % 11 * 10;
            const std::optional<qint64> id = store->add_quiz(quiz);
            if (!id)
                return false;
            for (int k = 0; k < kAnswersPerQuiz; ++k) {
                const int i = q * kAnswersPerQuiz + k + l;
                piyo::AnswerRow a;
                a.quiz_id = *id;
                a.at = quiz.started.addSecs(k * 12);
                a.learner = learner;
                a.set_name = quiz.set_name;
                a.column = i % 8;
                a.row = i % 6;
                a.hiragana = kWords[i % 6][0];
                a.katakana = kWords[i % 6][1];
                a.board = q % 3 ? piyo::kHiraganaMode : piyo::kKatakanaMode;
                const QString &word = q % 3 ? a.hiragana : a.katakana;
                switch (i % 8) {
                case 0: a.spelled = word.mid(1); break;                       // left out
                case 3: a.spelled = word.left(1) + word.mid(2); break;        // left out
                default: a.spelled = word;
                }
                a.right = a.spelled == word;
                a.hint = i % 9 == 0;
                a.correction = false;
                a.seconds = 3 + i % 7;
                rows.push_back(std::move(a));
            }
        }
    }
    return store->add_answers(rows);
}

void BM_ClassFigures(benchmark::State &state)
{
    piyo::HistoryStore *store = piyo::history_store();
    for (auto _ : state) {
        const std::vector<piyo::ClassLine> lines =
            piyo::class_lines(store->quizzes(), store->class_answers(), QDateTime());
        benchmark::DoNotOptimize(lines.data());
        if (lines.size() != size_t(kLearners))
            state.SkipWithError("not one line a learner");
    }
}
BENCHMARK(BM_ClassFigures)->Unit(benchmark::kMillisecond);

// The parts: reading every row, and working out the lines from rows already read.
void BM_ReadHistory(benchmark::State &state)
{
    piyo::HistoryStore *store = piyo::history_store();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->quizzes().size());
        benchmark::DoNotOptimize(store->class_answers().size());
    }
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

void BM_ClassLinesFromRows(benchmark::State &state)
{
    piyo::HistoryStore *store = piyo::history_store();
    const std::vector<piyo::QuizRow> quizzes = store->quizzes();
    const std::vector<piyo::AnswerRow> answers = store->class_answers();
    for (auto _ : state)
        benchmark::DoNotOptimize(piyo::class_lines(quizzes, answers, QDateTime()).data());
}
BENCHMARK(BM_ClassLinesFromRows)->Unit(benchmark::kMillisecond);

// From the click on the tab until the table is filled, for everything the history holds.
void BM_ClassView(benchmark::State &state)
{
    piyo::frmsinchoku screen(QStringLiteral("せいと1"));
    screen.show_period(piyo::Period::Everything);
    auto *tabs = screen.findChild<QTabWidget *>(QStringLiteral("tabsinchoku"));
    auto *table = screen.findChild<QTableWidget *>(QStringLiteral("grdclass"));
    for (auto _ : state) {
        state.PauseTiming();
        tabs->setCurrentIndex(0);
        state.ResumeTiming();
        tabs->setCurrentIndex(1);
        if (table->rowCount() != kLearners)
            state.SkipWithError("not one row a learner");
    }
}
BENCHMARK(BM_ClassView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // In memory where the system has such a folder: 6,000 quizzes written one by one would
    // otherwise wait minutes for the disk. Reading is from the page cache either way.
    const QString shm = QStringLiteral("/dev/shm");
    QTemporaryDir dir(QDir(shm).exists() ? QDir(shm).filePath(QStringLiteral("piyo-XXXXXX"))
                                         : QDir::tempPath() + QStringLiteral("/piyo-XXXXXX"));
    QApplication app(argc, argv);
    piyo::install_font_substitutes();
    piyo::test_doubles().program_folder = dir.path();
    piyo::message_test::enable();
    if (!fill_history())
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    piyo::close_history();
    return piyo::message_test::shown().isEmpty() ? 0 : 1;
}
