// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace piyo
{

// Registers how the screens open one another.
void register_screens();
// Registers the entries of the start screen's おとなのかたへ menu.
void register_adult_entries();
// The program: enters its folder, reads the setting, opens the start screen and runs until
// the program ends. Needs a QApplication.
int start_up();

} // namespace piyo
