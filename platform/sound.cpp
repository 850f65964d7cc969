// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound.h"

#include "feature_modules.h"
#include "test_doubles.h"

namespace piyo
{

namespace
{
class SilentPlayer final : public SoundPlayer
{
public:
    void play(const QString &) override {}
};

// Returns a reference to the stored pointer so set_system_sound_player can fill it in; it stays
// null until the sound module hands a player over.
SoundPlayer *&system_player()
{
    static SoundPlayer *player = nullptr;
    return player;
}
} // namespace

SoundPlayer &sound_player()
{
    if (test_doubles().sound)
        return *test_doubles().sound;
    // Opening the sound module is what hands a player in; if none arrives, every play falls to the
    // silent player.
    if (!system_player())
        open_feature(QStringLiteral("sound"));
    static SilentPlayer silent;
    return system_player() ? *system_player() : silent;
}

void prepare_sounds()
{
    // With a test player set, the sound module is never opened.
    if (!test_doubles().sound)
        sound_player();
}

void set_system_sound_player(SoundPlayer *player)
{
    system_player() = player;
}

} // namespace piyo
