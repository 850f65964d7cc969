// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program ends, whether a menu's おわり or the last window's close box ends it.
#pragma once

#include <chrono>
#include <functional>

namespace piyo
{

// Ends the program. No screen runs a closing step: files are saved as they change, so nothing
// is lost. The steps before the end run first (the history's last rows), each service given a
// short time; then whatever the parent has not read yet is shown, and the process ends without
// waiting on any thread still busy: a speech engine whose service never answers, a history
// another computer holds. It does not return in the game; tests replace the very end with a
// hook, and then it returns.
void end_program(int code = 0);
// A step run once before the program ends: a last short wait for what is still being written.
// The end does not wait for the steps past end_steps_bound(), all together.
void add_step_before_end(std::function<void()> step);
std::chrono::milliseconds end_steps_bound();
// What is still to be told before the end (the parent's unread notices); it waits for a person,
// not for a service, so no bound applies.
void set_last_words(std::function<void()> tell);
// Tests replace the ending with a hook that only records it; an empty hook restores it.
void set_end_program_hook(std::function<void()> hook);

} // namespace piyo
