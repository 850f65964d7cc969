// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_exit.h"

#include <QtGlobal>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace piyo
{

namespace
{
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The history waits two seconds for its last rows; the rest is for the threads to let go.
constexpr milliseconds kStepsBound{3000};
// Writing out the game's own standard streams.
constexpr milliseconds kFlushBound{1000};

std::function<void()> &hook()
{
    static std::function<void()> h;
    return h;
}

std::function<void()> &last_words()
{
    static std::function<void()> tell;
    return tell;
}

std::vector<std::function<void()>> &steps_before_end()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

// Ends the process where it stands: no other thread is waited for, no library's own end runs
// (any of them may wait on a thread that never answers).
[[noreturn]] void end_process_now(int code)
{
#ifdef Q_OS_WIN
    // ExitProcess would run every library's detach step, under the loader's lock.
    TerminateProcess(GetCurrentProcess(), UINT(code));
#endif
    _exit(code);
}

// A thread of its own that ends the process when a part of the end is not done in time.
class EndWatch
{
public:
    void arm(milliseconds bound, int code)
    {
        std::lock_guard lock(m_mutex);
        m_deadline = Clock::now() + bound;
        m_code = code;
        if (!m_started) {
            m_started = true;
            std::thread([this] { watch(); }).detach();
        }
        m_changed.notify_all();
    }
    void disarm()
    {
        std::lock_guard lock(m_mutex);
        m_deadline.reset();
        m_changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_deadline)
                m_changed.wait(lock);
            else if (Clock::now() >= *m_deadline)
                end_process_now(m_code);
            else
                m_changed.wait_until(lock, *m_deadline);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Clock::time_point> m_deadline;
    int m_code = 0;
    bool m_started = false;
};

EndWatch &end_watch()
{
    // Never destroyed: its thread may still be waiting when the process ends.
    static EndWatch *watch = new EndWatch;
    return *watch;
}
} // namespace

void add_step_before_end(std::function<void()> step)
{
    steps_before_end().push_back(std::move(step));
}

milliseconds end_steps_bound()
{
    return kStepsBound;
}

void set_last_words(std::function<void()> tell)
{
    last_words() = std::move(tell);
}

void end_program(int code)
{
    // A second おわり while the first one ends (the last words' box runs an event loop).
    static bool ending = false;
    if (ending)
        return;
    ending = true;
    const bool real = !hook();
    if (real)
        end_watch().arm(kStepsBound, code);
    for (const auto &step : steps_before_end())
        step();
    if (real)
        end_watch().disarm();
    if (last_words())
        last_words()();
    if (!real) {
        hook()();
        ending = false;
        return;
    }
    end_watch().arm(kFlushBound, code);
    // The game's own streams only: flushing every stream of the process (fflush(nullptr))
    // waits on each one's lock, and the speech engine's reader holds its stream's lock for as
    // long as it waits for the speech service.
    std::fflush(stdout);
    std::fflush(stderr);
    end_process_now(code);
}

void set_end_program_hook(std::function<void()> h)
{
    hook() = std::move(h);
}

} // namespace piyo
