// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud on the quiz's path, through the real speaker (Qt's text-to-speech on its own
// thread). BM_CheckToSpeechRequest: from a press of "たしかめる" to the word's speech request.
// BM_CheckPause: the whole check with its one-second pause, reading aloud on and off; the
// engine may still be starting (speech-dispatcher takes seconds), which must not lengthen it.
#include "clock.h"
#include "fonts.h"
#include "frmhiragana.h"
#include "quiz_bench_setup.h"
#include "layout.h"
#include "program_folder.h"
#include "shared_state.h"
#include "speaker.h"
#include "speech_engine.h"
#include "speech_switches.h"
#include "tts_speaker.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace
{

using Clock = std::chrono::steady_clock;

// Notes when each request arrives, then hands it to the real speaker.
class TimingSpeaker final : public piyo::Speaker
{
public:
    explicit TimingSpeaker(piyo::Speaker &real) : m_real(real) {}
    void speak(const piyo::Utterance &u) override
    {
        last_request = Clock::now();
        ++requests;
        m_real.speak(u);
    }
    QStringList japanese_voices() const override { return m_real.japanese_voices(); }
    bool engine_known() const override { return m_real.engine_known(); }
    void set_voice(const QString &name) override { m_real.set_voice(name); }

    Clock::time_point last_request;
    int requests = 0;

private:
    piyo::Speaker &m_real;
};

TimingSpeaker *timing = nullptr;

// A quiz on screen with a question to answer; a finished quiz is replaced by a new one.
class QuizOnScreen
{
public:
    QuizOnScreen() { open(); }
    ~QuizOnScreen() { delete m_quiz; }
    QPushButton *check_button()
    {
        if (++m_checks > 9) {
            delete m_quiz;
            open();
        }
        return m_quiz->findChild<QPushButton *>(QStringLiteral("cmdtasikame"));
    }

private:
    void open()
    {
        m_checks = 1;
        m_quiz = new piyo::frmhiragana;
        m_quiz->show();
        if (!QTest::qWaitForWindowExposed(m_quiz))
            std::fprintf(stderr, "the quiz window was not shown\n");
    }
    piyo::frmhiragana *m_quiz = nullptr;
    int m_checks = 0;
};

void BM_CheckToSpeechRequest(benchmark::State &state)
{
    piyo::speech_switches().reading = true;
    piyo::test_doubles().pause_scale = 0.001; // the pause is not what is timed here
    QuizOnScreen quiz;
    for (auto _ : state) {
        QPushButton *check = quiz.check_button();
        const int before = timing->requests;
        const Clock::time_point pressed = Clock::now();
        check->click(); // an empty answer: wrong, the buzz, then the name
        if (timing->requests == before) {
            state.SkipWithError("no speech request");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(timing->last_request - pressed).count());
    }
    piyo::test_doubles().pause_scale = 1.0;
}
BENCHMARK(BM_CheckToSpeechRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CheckPause(benchmark::State &state)
{
    piyo::speech_switches().reading = state.range(0) != 0;
    QuizOnScreen quiz;
    for (auto _ : state) {
        QPushButton *check = quiz.check_button();
        const Clock::time_point pressed = Clock::now();
        check->click();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - pressed).count());
    }
}
BENCHMARK(BM_CheckPause)
    ->ArgName("reading")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    piyo::bench::prepare_quiz();
    // Never destroyed, as in the game: its thread may still be starting the engine.
    auto *real = new piyo::TtsSpeaker(piyo::speech_engine_name(), {});
    timing = new TimingSpeaker(*real);
    piyo::test_doubles().speaker = timing;

    return piyo::bench::run_benchmarks(argc, argv);
}
