// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace piyo
{

// Registers how the screens open one another.
void register_screens();
// Registers the entries of the start screen's おとなのかたへ menu.
void register_adult_entries();
// Reads the reading-aloud switches and starts the speech engine on a thread of its own.
void start_speech();
// Puts the picture set chosen last (kept per user) where the start screen's first opening
// finds it; a grown-ups' set that has gone since is forgotten there, without a word.
void restore_chosen_set();
// The program: enters its folder, reads the setting, opens the start screen and runs until
// the program ends. Needs a QApplication.
int start_up();

} // namespace piyo
