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

SoundPlayer &sound_player();
// Tests hand in a fake; nullptr goes back to the real player.
void set_sound_player(SoundPlayer *player);

} // namespace piyo
