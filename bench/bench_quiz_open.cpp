// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the quiz screen (its whole Load: the board, the picture set, the first question)
// against the least any such screen must do: build 90 plain buttons and decode one sheet.
// The screen opens on a copy of the shipped data with the large sheets and their cells files
// (large:1), as installed, and on one with the small sheets alone (large:0), the path the
// crisp pictures must not slow. BM_CrispPicture times the crisp picture's arrival after the
// screen is shown and the memory the open screen holds. BM_PauseCpu runs the real one-second
// pause after a check with the screen shown and reports the processor time it took as a share
// of that second. BM_CellsPeak reports the memory peak of a fresh game process that plays a
// quiz with a hostile cells file beside the sheet, against the shipped one: first when it meets
// the file, then at the next start.
#include "clock.h"
#include "fonts.h"
#include "frmhiragana.h"
#include "large_pictures.h"
#include "picture_cells.h"
#include "quiz_bench_setup.h"
#include "layout.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <unistd.h>
#include <QTest>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <sys/resource.h>

namespace
{

const QString kSheet = QStringLiteral(PIYO_DATA_DIR "/doubutu.bmp");
QString g_large_folder;
QString g_small_folder;

void use_folder(const benchmark::State &state)
{
    piyo::test_doubles().program_folder = state.range(0) != 0 ? g_large_folder : g_small_folder;
}

double resident_mib()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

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
    use_folder(state);
    for (auto _ : state) {
        piyo::frmhiragana *quiz = open_quiz();
        benchmark::DoNotOptimize(quiz);
        state.PauseTiming();
        delete quiz;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenQuiz)->ArgName("large")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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
    use_folder(state);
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
BENCHMARK(BM_OpenQuizShown)->ArgName("large")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// From the screen shown to its crisp picture drawn (0 when it came before the screen was on
// the screen); with the screen's memory: the resident size with the screen open and its
// picture crisp, less that before it opened.
void BM_CrispPicture(benchmark::State &state)
{
    use_folder(state);
    double grown = -1;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        const double before = resident_mib();
        QElapsedTimer clock;
        clock.start();
        piyo::frmhiragana *quiz = open_quiz();
        // The small sheets alone: nothing comes after the screen.
        auto *large = quiz->findChild<piyo::LargePictures *>();
        qint64 crispAt = large ? -1 : 0;
        QEventLoop loop;
        if (large) {
            QObject::connect(large, &piyo::LargePictures::ready, &loop, [&] {
                crispAt = clock.nsecsElapsed();
                loop.quit();
            });
        }
        quiz->show();
        if (!QTest::qWaitForWindowExposed(quiz))
            state.SkipWithError("window not exposed");
        const qint64 shownAt = clock.nsecsElapsed();
        if (crispAt < 0) {
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (crispAt < 0)
            state.SkipWithError("no crisp picture");
        state.SetIterationTime(double(std::max<qint64>(0, crispAt - shownAt)) / 1e9);
        QCoreApplication::processEvents();
        // The first opening, as a child meets it; later ones find fonts and caches warm.
        if (grown < 0)
            grown = resident_mib() - before;
        delete quiz;
    }
    state.counters["first_screen_MiB"] = grown;
}
BENCHMARK(BM_CrispPicture)->ArgName("large")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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

std::string g_self; // by its full path: the quiz makes the program folder current

// In a fresh process, as a child meets it: the resident size the first quiz screen adds to a
// shown window's, open with its crisp picture in. With `replacing`, the window before it is
// as large as the screen and closes once the quiz is shown, as the start screen does (its
// drawing surface goes with it).
double first_quiz_mib(bool replacing)
{
    // The start screen came first: the fonts and the window system are already at hand.
    auto *start = new QLabel(QStringLiteral("どうぶつ　たべもの　そのほか　ひらがな　カタカナ"));
    start->setAttribute(Qt::WA_DeleteOnClose);
    if (replacing)
        start->resize(1024, 768 - 25);
    start->show();
    QTest::qWaitForWindowExposed(start);
    QCoreApplication::processEvents();
    const double before = resident_mib();
    piyo::frmhiragana *quiz = open_quiz();
    quiz->show();
    QTest::qWaitForWindowExposed(quiz);
    if (replacing)
        start->close();
    if (auto *large = quiz->findChild<piyo::LargePictures *>()) {
        QEventLoop loop;
        QObject::connect(large, &piyo::LargePictures::ready, &loop, &QEventLoop::quit);
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QTest::qWait(200);
    return resident_mib() - before;
}

void BM_QuizMemory(benchmark::State &state)
{
    std::vector<double> grown;
    for (auto _ : state) {
        const std::string command = g_self + " --memory=" + std::to_string(state.range(0)) +
                                    std::to_string(state.range(1));
        FILE *child = popen(command.c_str(), "r");
        double mib = 0;
        if (!child || std::fscanf(child, "%lf", &mib) != 1)
            state.SkipWithError("the child process failed");
        if (child)
            pclose(child);
        grown.push_back(mib);
    }
    std::sort(grown.begin(), grown.end());
    state.counters["quiz_MiB"] = grown.empty() ? 0 : grown[grown.size() / 2];
}
BENCHMARK(BM_QuizMemory)
    ->ArgNames({"large", "start_closes"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The cells files BM_CellsPeak plays with, in place of the shipped doubutu_4x.cells.
enum class Cells { Shipped, Huge, Damaged, Missing };

// The peak resident size of this process (VmHWM), in MiB.
double peak_mib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// A folder of the shipped data with the given cells file beside the animals' sheet. Huge: a
// header that fits the sheet and every cell one 5,700 x 5,700 PNG (about 100 KB, as a tester's
// file had); damaged: the shipped cells each cut in half.
QString folder_with_cells(Cells kind)
{
    const QString folder = piyo::bench::shipped_data_copy(true);
    const QDir dir(folder);
    QFile sheet(dir.filePath(QStringLiteral("doubutu_4x.png")));
    if (!sheet.open(QIODevice::ReadOnly))
        return folder;
    const QByteArray sheetBytes = sheet.readAll();
    const piyo::SheetStamp stamp = piyo::sheet_stamp(sheetBytes);
    const QString cellsPath = dir.filePath(QStringLiteral("doubutu_4x.cells"));
    if (kind == Cells::Missing) {
        QFile::remove(cellsPath);
    } else if (kind != Cells::Shipped) {
        QList<QByteArray> pngs;
        if (kind == Cells::Huge) {
            QImage huge(5700, 5700, QImage::Format_RGB32);
            huge.fill(Qt::white);
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            huge.save(&png, "PNG");
            for (int k = 0; k < piyo::kSetWords; ++k)
                pngs.append(png.data());
        } else {
            pngs = piyo::picture_cell_pngs(piyo::decode_large_sheet(sheetBytes));
            for (QByteArray &png : pngs)
                png.truncate(png.size() / 2);
        }
        QFile cells(cellsPath);
        if (cells.open(QIODevice::WriteOnly | QIODevice::Truncate))
            cells.write(piyo::picture_cells_bytes(pngs, stamp));
    }
    return folder;
}

// In a fresh process on `folder`: a quiz of the animals opened and shown, its crisp picture
// in, and a cells file that does not read made again; the process's memory peak.
double quiz_peak_mib(const QString &folder)
{
    piyo::test_doubles().program_folder = folder;
    auto *start = new QLabel(QStringLiteral("どうぶつ　たべもの　そのほか　ひらがな　カタカナ"));
    start->resize(1024, 768 - 25);
    start->show();
    QTest::qWaitForWindowExposed(start);
    piyo::frmhiragana *quiz = open_quiz();
    quiz->show();
    QTest::qWaitForWindowExposed(quiz);
    start->close();
    if (auto *large = quiz->findChild<piyo::LargePictures *>()) {
        QEventLoop loop;
        QObject::connect(large, &piyo::LargePictures::ready, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QString sheet = QDir(folder).filePath(QStringLiteral("doubutu_4x.png"));
    for (int waited = 0; waited < 10000; waited += 100) {
        const std::optional<piyo::PictureCells> cells = piyo::PictureCells::of_sheet(sheet);
        if (cells && cells->whole())
            break;
        QTest::qWait(100);
    }
    QTest::qWait(200);
    return peak_mib();
}

double child_peak(const QString &folder)
{
    const std::string command = g_self + " --peak=" + folder.toStdString();
    FILE *child = popen(command.c_str(), "r");
    double mib = 0;
    if (!child || std::fscanf(child, "%lf", &mib) != 1)
        mib = -1;
    if (child)
        pclose(child);
    return mib;
}

void BM_CellsPeak(benchmark::State &state)
{
    std::vector<double> first;
    std::vector<double> next;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = folder_with_cells(Cells(state.range(0)));
        state.ResumeTiming();
        first.push_back(child_peak(folder));
        next.push_back(child_peak(folder));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    if (median(first) < 0 || median(next) < 0)
        state.SkipWithError("the child process failed");
    state.counters["first_peak_MiB"] = median(first);
    state.counters["next_peak_MiB"] = median(next);
}
// 0 the shipped cells file, 1 huge cells, 2 damaged cells, 3 none.
BENCHMARK(BM_CellsPeak)->ArgName("cells")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PauseCpu(benchmark::State &state)
{
    use_folder(state);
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
BENCHMARK(BM_PauseCpu)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Before any copy of the data is made here: the folder is the parent's.
    if (argc > 1 && std::strncmp(argv[1], "--peak=", 7) == 0) {
        piyo::install_lean_style();
        piyo::install_font_substitutes();
        piyo::shared_state().kana_mode = piyo::kHiraganaMode;
        piyo::shared_state().layout_scale = piyo::layout_scale_for(768 - 25);
        std::printf("%.2f\n", quiz_peak_mib(QString::fromLocal8Bit(argv[1] + 7)));
        std::fflush(stdout);
        std::_Exit(0);
    }
    piyo::bench::prepare_quiz();
    g_large_folder = piyo::bench::shipped_data_copy(true);
    g_small_folder = piyo::bench::shipped_data_copy(false);
    g_self = QCoreApplication::applicationFilePath().toStdString();
    if (argc > 1 && std::strncmp(argv[1], "--memory=", 9) == 0) {
        piyo::test_doubles().program_folder = argv[1][9] == '1' ? g_large_folder : g_small_folder;
        std::printf("%.2f\n", first_quiz_mib(argv[1][10] == '1'));
        std::fflush(stdout);
        piyo::bench::remove_data_copies();
        std::_Exit(0);
    }

    return piyo::bench::run_benchmarks(argc, argv);
}
