// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace piyo
{

// Ends the program at once: no screen runs a closing step. Files are always saved as they
// change, so nothing is lost; only the steps before the end run. Callers return right
// after it.
void end_program();
// A step run once before the program ends, by end_program() or at the end of the event loop
// (run_steps_before_end()): a last short wait for what is still being written.
void add_step_before_end(std::function<void()> step);
void run_steps_before_end();
// Tests replace the ending with a hook that only records it; an empty hook restores it.
void set_end_program_hook(std::function<void()> hook);

} // namespace piyo
