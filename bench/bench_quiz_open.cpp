// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the quiz screen (its whole Load: the board, the picture set, the first question)
// against the least any such screen must do: build 90 plain buttons and decode one sheet.
// BM_PauseCpu runs the real one-second pause after a check with the screen shown and
// reports the processor time it took as a share of that second.
#include "clock.h"
#include "fonts.h"
#include "frmhiragana.h"
#include "quiz_bench_setup.h"
#include "layout.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QApplication>
#include <QImageReader>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace
{

const QString kSheet = QStringLiteral(PIYO_DATA_DIR "/doubutu.bmp");

double cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

piyo::frmhiragana *open_quiz()
{
    auto *quiz = new piyo::frmhiragana;
    if (!quiz->load_error().isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(quiz->load_error()));
    return quiz;
}

void BM_OpenQuiz(benchmark::State &state)
{
    for (auto _ : state) {
        piyo::frmhiragana *quiz = open_quiz();
        benchmark::DoNotOptimize(quiz);
        state.PauseTiming();
        delete quiz;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenQuiz)->Unit(benchmark::kMillisecond);

// What the quiz screen's opening is measured against: 90 plain buttons in a board's places,
// and the picture sheet decoded.
QWidget *bare_buttons_and_sheet()
{
    auto *w = new QWidget;
    for (int i = 0; i < 90; ++i)
        (new QPushButton(QStringLiteral("あ"), w))->setGeometry(i % 18 * 40, i / 18 * 40, 40, 40);
    QImage sheet = QImageReader(kSheet).read();
    benchmark::DoNotOptimize(sheet);
    return w;
}

void BM_BareButtonsAndSheet(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget *w = bare_buttons_and_sheet();
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareButtonsAndSheet)->Unit(benchmark::kMillisecond);

// The same two, up to the window drawn on screen.
void BM_OpenQuizShown(benchmark::State &state)
{
    for (auto _ : state) {
        piyo::frmhiragana *quiz = open_quiz();
        quiz->show();
        if (!QTest::qWaitForWindowExposed(quiz))
            state.SkipWithError("window not exposed");
        state.PauseTiming();
        delete quiz;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenQuizShown)->Unit(benchmark::kMillisecond);

void BM_BareButtonsAndSheetShown(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget *w = bare_buttons_and_sheet();
        w->resize(1024, 768);
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            state.SkipWithError("window not exposed");
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareButtonsAndSheetShown)->Unit(benchmark::kMillisecond);

void BM_PauseCpu(benchmark::State &state)
{
    piyo::frmhiragana *quiz = open_quiz();
    quiz->show();
    if (!QTest::qWaitForWindowExposed(quiz))
        state.SkipWithError("window not exposed");
    double share = 0;
    for (auto _ : state) {
        const double before = cpu_seconds();
        piyo::pause_with_events(1000);
        share = (cpu_seconds() - before) / 1.0;
    }
    state.counters["cpu_percent"] = 100.0 * share;
    delete quiz;
}
BENCHMARK(BM_PauseCpu)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    piyo::bench::prepare_quiz();

    return piyo::bench::run_benchmarks(argc, argv);
}
