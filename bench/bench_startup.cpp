// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the start screen shown, against a bare window with as many widgets.
// BM_StartUp runs each as a fresh process, from exec to the window shown, so library loading
// and the font database count as they do for a child starting the game; peak_MiB is the
// largest resident size of those processes. BM_Window* time only building and showing the
// window inside one warm process.
#include "fonts.h"
#include "frmhajime.h"
#include "program_folder.h"
#include "settings_store.h"
#include "test_doubles.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

namespace
{

void wait_shown(QWidget *w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        std::fputs("window not exposed\n", stderr);
}

QWidget *make_start()
{
    piyo::load_seiseki_siyou();
    auto *screen = new piyo::frmhajime;
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    return screen;
}

// The same number of widgets and menu entries, with no layout rules, pictures or fonts.
QWidget *make_bare()
{
    auto *w = new QMainWindow;
    auto *client = new QWidget;
    w->setCentralWidget(client);
    for (int i = 0; i < 5; ++i)
        (new QPushButton(QStringLiteral("ぼたん"), client))->setGeometry(100, 60 * i, 300, 50);
    auto *panel = new QFrame(client);
    new QLabel(QStringLiteral("もんだい"), panel);
    for (int i = 0; i < 3; ++i)
        new QPushButton(QStringLiteral("えらぶ"), panel);
    for (const char *title : {"a", "b", "c"}) {
        QMenu *m = w->menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 4; ++i)
            m->addAction(QStringLiteral("x"));
    }
    w->resize(1024, 768);
    return w;
}

void BM_WindowStartScreen(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget *w = make_start();
        wait_shown(w);
        delete w;
    }
}
BENCHMARK(BM_WindowStartScreen)->Unit(benchmark::kMillisecond);

void BM_WindowBare(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget *w = make_bare();
        wait_shown(w);
        delete w;
    }
}
BENCHMARK(BM_WindowBare)->Unit(benchmark::kMillisecond);

const char *g_self = nullptr;
long g_peak_kib = 0;

// The peak resident size of this process image since exec (the parent's pages, which a
// spawned child shares until exec, do not count here as they would in ru_maxrss).
long own_peak_kib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Starts this program to show one window and end; false when it failed.
bool run_once(const char *which)
{
    const std::string command = std::string(g_self) + " --once=" + which;
    FILE *child = popen(command.c_str(), "r");
    if (!child)
        return false;
    long kib = 0;
    const bool told = std::fscanf(child, "%ld", &kib) == 1;
    const int status = pclose(child);
    g_peak_kib = std::max(g_peak_kib, kib);
    return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartUp(benchmark::State &state, const char *which)
{
    g_peak_kib = 0;
    for (auto _ : state) {
        if (!run_once(which))
            state.SkipWithError("the child process failed");
    }
    state.counters["peak_MiB"] = g_peak_kib / 1024.0;
}
BENCHMARK_CAPTURE(BM_StartUp, bare_window, "bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, start_screen, "start")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    g_self = argv[0];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    QApplication app(argc, argv);
    piyo::install_font_substitutes();
    piyo::test_doubles().program_folder = dir.path();
    piyo::test_doubles().settings_file = dir.filePath(QStringLiteral("settings.ini"));

    if (argc > 1 && std::strncmp(argv[1], "--once=", 7) == 0) {
        QWidget *w = std::strcmp(argv[1] + 7, "start") == 0 ? make_start() : make_bare();
        wait_shown(w);
        std::printf("%ld\n", own_peak_kib());
        std::fflush(stdout);
        std::_Exit(0); // as the game ends: at once
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
