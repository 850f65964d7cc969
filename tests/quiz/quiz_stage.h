// SPDX-License-Identifier: GPL-3.0-or-later
// What a test that plays through the screens makes in init() and drops in cleanup(): a sandbox
// with the given data files, a 1024 × 768 screen at the scale the start screen gives it, the
// test's chance and sound, the one-second pause cut short, and the screens registered.
#pragma once

#include "clock.h"
#include "shared_state.h"
#include "sound.h"
#include "start_up.h"
#include "test_support.h"

#include <QFile>
#include <initializer_list>

namespace piyo::testing
{

class QuizStage : public Sandbox
{
public:
    // A null random source leaves chance to the real one.
    QuizStage(RandomSource *random, SoundPlayer *sound,
              std::initializer_list<const char *> dataFiles = {"doubutu.bmp", "doubutu.txt"})
    {
        for (const char *name : dataFiles)
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, path(name));
        test_doubles().screen_size = QSize(1024, 768);
        shared_state().layout_scale = 1.25f;
        test_doubles().random = random;
        test_doubles().sound = sound;
        test_doubles().pause_scale = 0.01;
        register_screens();
    }
    ~QuizStage()
    {
        // The windows first: a screen still open may play or draw while it goes.
        delete_top_level_windows();
    }
};

} // namespace piyo::testing
