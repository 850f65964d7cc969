// SPDX-License-Identifier: GPL-3.0-or-later
// The answer's chime and buzz through Qt Multimedia, which brings the sound system's
// libraries with it: this lives in a module of its own, opened once the start screen is on the
// screen.
#pragma once

namespace piyo
{

// Makes the system's player the one sound_player() gives.
void register_sound_effects();

} // namespace piyo
