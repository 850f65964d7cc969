// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace piyo
{

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Plays a WAV file of the current folder and returns at once; a newer sound cuts off an
    // older one. A missing or broken file plays nothing and is no error.
    virtual void play(const QString &fileName) = 0;
};

// The player the sound module brought (opened when first asked, if not before), else a
// silent one; in tests, their own (test_doubles.h).
SoundPlayer &sound_player();
// Opens the sound module now, if not yet, so that the first chime sounds without delay.
void prepare_sounds();
// The sound module hands in the player that plays through the system.
void set_system_sound_player(SoundPlayer *player);

} // namespace piyo
