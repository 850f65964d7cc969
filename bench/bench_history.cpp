// SPDX-License-Identifier: GPL-3.0-or-later
// The answer history on local disk: the time a check spends writing its row (median and
// worst, as counters), opening the progress screen for a learner with 10,000 answers, and
// the file's size after those answers.
#include "fonts.h"
#include "frmsinchoku.h"
#include "history_access.h"
#include "history_store.h"
#include "message_box.h"
#include "program_folder.h"
#include "quiz_recorder.h"
#include "shared_state.h"
#include "test_doubles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{

// main sets g_folder, and BM_OpenProgressScreen reads it to size the history file.
QString g_folder;
const QString kLearner = QStringLiteral("たろう");
constexpr int kAnswers = 10000;

piyo::AnswerRow a_row(int i, const QDateTime &at)
{
    static const QString words[] = {QStringLiteral("きりん"), QStringLiteral("しまうま"),
                                    QStringLiteral("らいおん"), QStringLiteral("ぱんだ")};
    static const QString katakana[] = {QStringLiteral("キリン"), QStringLiteral("シマウマ"),
                                       QStringLiteral("ライオン"), QStringLiteral("パンダ")};
    // Every third index is a wrong answer missing its first kana. For example, i = 0 gives きりん
    // spelled りん, and i = 1 gives しまうま spelled correctly.
    piyo::AnswerRow a;
    a.at = at;
    a.learner = kLearner;
    a.set_name = QStringLiteral("doubutu");
    a.column = i % 8;
    a.row = i % 6;
    a.hiragana = words[i % 4];
    a.katakana = katakana[i % 4];
    a.board = piyo::kHiraganaMode;
    a.right = i % 3 != 0;
    a.spelled = a.right ? a.hiragana : a.hiragana.mid(1);
    a.seconds = 3.5;
    return a;
}

// What a check itself spends on the history: taking the row down; the row is written once
// the mark is shown (below).
void BM_CheckRecordsItsRow(benchmark::State &state)
{
    piyo::QuizRecorder recorder;
    // A picture is shown before the loop, so each answered() call has a picture to record against.
    recorder.picture_shown({QStringLiteral("doubutu"), 0, 0, QStringLiteral("きりん"),
                            QStringLiteral("キリン")});
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Only this call is timed; the row it takes down is written later.
        recorder.answered(QStringLiteral("きりん"), true, false, piyo::kHiraganaMode);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        // Pending events, including the queued write, run while timing is paused, so the write
        // stays out of both the benchmark time and ms.
        QCoreApplication::processEvents(); // the write, during the pause after the mark
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    // The samples are sorted, so the middle one is the median; with 300 iterations that is
    // ms[150].
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_CheckRecordsItsRow)->Unit(benchmark::kMillisecond)->Iterations(300);

// One row written: one transaction, committed to the disk.
void BM_WriteAnswerRow(benchmark::State &state)
{
    // This store lives in its own temporary folder, so its 500 rows never reach the shared history
    // the progress screen reads.
    QTemporaryDir dir;
    piyo::HistoryStore store;
    if (!store.open(QDir(dir.path()).filePath(piyo::kHistoryFile))) {
        state.SkipWithError("cannot open the history");
        return;
    }
    std::vector<double> ms;
    int i = 0;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Each row gets its own time, one second after the previous one.
        benchmark::DoNotOptimize(store.add_answer(a_row(i, start.addSecs(i))));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        ++i;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_WriteAnswerRow)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_OpenProgressScreen(benchmark::State &state)
{
    for (auto _ : state) {
        // Every iteration builds and destroys a screen, so both count in the time.
        piyo::frmsinchoku screen(kLearner);
        benchmark::DoNotOptimize(screen.learner());
    }
    // The size is read after the loop, so it counts whatever has reached the shared file by then.
    state.counters["db_bytes"] =
        double(QFileInfo(QDir(g_folder).filePath(piyo::kHistoryFile)).size());
}
BENCHMARK(BM_OpenProgressScreen)->Unit(benchmark::kMillisecond);

// A learner's 10,000 answers in a thousand quizzes of ten, written in one go.
bool fill_history()
{
    piyo::HistoryStore *store = piyo::history_store();
    // Without a store this returns false, and main exits with 1.
    if (!store)
        return false;
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-200);
    std::vector<piyo::AnswerRow> rows;
    // This makes 1000 quizzes an hour apart, about 42 days starting 200 days ago.
    for (int q = 0; q < kAnswers / 10; ++q) {
        piyo::QuizRow quiz;
        quiz.learner = kLearner;
        quiz.started = start.addSecs(q * 3600);
        quiz.ended = quiz.started.addSecs(120);
        quiz.set_name = QStringLiteral("doubutu");
        quiz.kana_mode = q % 2 ? piyo::kHiraganaMode : piyo::kKatakanaMode;
        // For example, q = 1 gives 7 × 10 = 70, and q = 3 gives 21 % 11 = 10, so 100.
        quiz.score = (q * 7) % 11 * 10;
        const std::optional<qint64> id = store->add_quiz(quiz);
        if (!id)
            return false;
        for (int k = 0; k < 10; ++k) {
            // The index q × 10 + k keeps a_row's word and right-or-wrong pattern running
            // continuously across quizzes.
            piyo::AnswerRow a = a_row(q * 10 + k, quiz.started.addSecs(k * 10));
            a.quiz_id = *id;
            rows.push_back(a);
        }
    }
    return store->add_answers(rows);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // dir outlives every benchmark; it holds the history and the copied set files.
    QTemporaryDir dir;
    g_folder = dir.path();
    QApplication app(argc, argv);
    piyo::install_font_substitutes();
    piyo::test_doubles().program_folder = dir.path();
    piyo::message_test::enable();
    for (const char *name : {"doubutu.bmp", "doubutu.txt"})
        QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, dir.filePath(name));
    if (!fill_history())
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The history is closed before dir, declared earlier, is destroyed at return.
    piyo::close_history();
    // Any message box that message_test recorded during the run makes the exit code 1.
    return piyo::message_test::shown().isEmpty() ? 0 : 1;
}
