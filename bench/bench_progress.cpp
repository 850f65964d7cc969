// SPDX-License-Identifier: GPL-3.0-or-later
// The progress screen of a class: 30 children who played 200 quizzes each (60,000 answers)
// over all four shipped sets, in a folder with the large sheets and their cells files, as the
// game is installed. Reported: the processor time (every thread) of opening the screen for one
// child and showing it, and the same with the large sheets taken away.
#include "fonts.h"
#include "frmsinchoku.h"
#include "history_access.h"
#include "history_store.h"
#include "message_box.h"
#include "program_folder.h"
#include "quiz_bench_setup.h"
#include "shared_state.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace
{

constexpr int kChildren = 30;
constexpr int kQuizzes = 200;
const QString kSets[] = {QStringLiteral("doubutu"), QStringLiteral("tabemono"),
                         QStringLiteral("sonota1"), QStringLiteral("sonota2")};

double cpu_ms()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QString child(int c)
{
    return QStringLiteral("こども%1").arg(c + 1);
}

bool fill_history()
{
    piyo::HistoryStore *store = piyo::history_store();
    if (!store)
        return false;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-300);
    for (int c = 0; c < kChildren; ++c) {
        std::vector<piyo::AnswerRow> rows;
        for (int q = 0; q < kQuizzes; ++q) {
            piyo::QuizRow quiz;
            quiz.learner = child(c);
            quiz.started = start.addSecs((q * kChildren + c) * 600);
            quiz.ended = quiz.started.addSecs(120);
            quiz.set_name = kSets[(q + c) % 4];
            quiz.kana_mode = q % 2 ? piyo::kHiraganaMode : piyo::kKatakanaMode;
            quiz.score = (q * 7 + c) % 11 * 10;
            const std::optional<qint64> id = store->add_quiz(quiz);
            if (!id)
                return false;
            for (int k = 0; k < 10; ++k) {
                const int i = q * 10 + k + c;
                piyo::AnswerRow a;
                a.quiz_id = *id;
                a.at = quiz.started.addSecs(k * 10);
                a.learner = quiz.learner;
                a.set_name = quiz.set_name;
                a.column = i % 8;
                a.row = (i / 8) % 6;
                a.hiragana = QStringLiteral("きりん");
                a.katakana = QStringLiteral("キリン");
                a.board = quiz.kana_mode;
                a.right = i % 3 != 0;
                a.spelled = a.right ? a.hiragana : QStringLiteral("きり");
                a.seconds = 3.5;
                rows.push_back(a);
            }
        }
        if (!store->add_answers(rows))
            return false;
    }
    return true;
}

void open_progress(benchmark::State &state)
{
    double spent = 0;
    for (auto _ : state) {
        const double before = cpu_ms();
        piyo::frmsinchoku screen(child(7));
        screen.show();
        if (!QTest::qWaitForWindowExposed(&screen))
            state.SkipWithError("window not exposed");
        spent = cpu_ms() - before;
        state.counters["cpu_ms"] = spent;
    }
}

void BM_ProgressScreenClass(benchmark::State &state)
{
    open_progress(state);
}
BENCHMARK(BM_ProgressScreenClass)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    piyo::install_font_substitutes();
    piyo::message_test::enable();
    // PIYO_BENCH_SMALL_SHEETS=1: the same folder without the large sheets, to compare with.
    piyo::test_doubles().program_folder = piyo::bench::shipped_data_copy(
        qEnvironmentVariableIntValue("PIYO_BENCH_SMALL_SHEETS") == 0);
    piyo::enter_program_folder();
    if (!fill_history())
        return 1;
    const int status = piyo::bench::run_benchmarks(argc, argv);
    piyo::close_history();
    return status;
}
