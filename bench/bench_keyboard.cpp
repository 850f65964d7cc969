// SPDX-License-Identifier: GPL-3.0-or-later
// From a key press on the quiz screen to its kana painted in the word label: the key goes to
// the focused button as a child's would, the romaji becomes kana through the board's own
// cell, and the label is repainted at once. Against it: a bare label given the same text
// and repainted.
#include "fonts.h"
#include "frmhiragana.h"
#include "quiz_bench_setup.h"
#include "layout.h"
#include "program_folder.h"
#include "shared_state.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <benchmark/benchmark.h>

namespace
{

QLabel *word_label(QWidget *quiz)
{
    return quiz->findChild<QLabel *>(QStringLiteral("lblkana"));
}

// Types the keys into the focused control; each iteration ends with the kana painted.
void type_and_paint(benchmark::State &state, const char *keys, const QString &kana)
{
    auto *quiz = new piyo::frmhiragana;
    quiz->show();
    if (!QTest::qWaitForWindowExposed(quiz))
        state.SkipWithError("window not exposed");
    QLabel *label = word_label(quiz);
    int typed = 0;
    for (auto _ : state) {
        for (const char *k = keys; *k; ++k)
            QTest::keyClick(quiz->focusWidget(), *k);
        label->repaint();
        // A long word is emptied now and then, out of the timing, as けす would.
        if (++typed == 8) {
            state.PauseTiming();
            if (!label->text().endsWith(kana))
                state.SkipWithError("the kana did not reach the word");
            QTest::keyClick(quiz->focusWidget(), Qt::Key_Escape);
            typed = 0;
            state.ResumeTiming();
        }
    }
    delete quiz;
}

void BM_KeyToKana(benchmark::State &state)
{
    type_and_paint(state, "a", QStringLiteral("あ"));
}
BENCHMARK(BM_KeyToKana)->Unit(benchmark::kMicrosecond);

// The last of three keys makes two kana.
void BM_ThreeKeysToKya(benchmark::State &state)
{
    type_and_paint(state, "kya", QStringLiteral("きゃ"));
}
BENCHMARK(BM_ThreeKeysToKya)->Unit(benchmark::kMicrosecond);

void BM_BareLabel(benchmark::State &state)
{
    QLabel label;
    label.setFont(piyo::japanese_font(piyo::kGothic, 60 * 1.3f, true));
    label.setAlignment(Qt::AlignCenter);
    label.resize(650, 260);
    label.show();
    if (!QTest::qWaitForWindowExposed(&label))
        state.SkipWithError("window not exposed");
    QString word;
    for (auto _ : state) {
        word = word.size() == 8 ? QString() : word + QStringLiteral("あ");
        label.setText(word);
        label.repaint();
    }
}
BENCHMARK(BM_BareLabel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    piyo::bench::prepare_quiz();

    return piyo::bench::run_benchmarks(argc, argv);
}
