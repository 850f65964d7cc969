// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace piyo
{

// Ends the program at once: no screen runs a closing step. Files are always saved as they
// change, so nothing is lost. Callers return right after it.
void end_program();
// Tests replace the ending with a hook that only records it; an empty hook restores it.
void set_end_program_hook(std::function<void()> hook);

} // namespace piyo
