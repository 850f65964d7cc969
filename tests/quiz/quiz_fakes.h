// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for chance and sound, so that a test knows which picture comes and hears what
// would have played.
#pragma once

#include "clock.h"
#include "sound.h"

#include <QQueue>
#include <QStringList>

namespace piyo::testing
{

// Hands out the queued numbers in order, then 0.
class ScriptedRandom final : public RandomSource
{
public:
    void restart_from_clock() override
    {
        ++restarts;
        calls << QStringLiteral("restart");
    }
    double next() override
    {
        ++draws;
        calls << QStringLiteral("draw");
        return values.isEmpty() ? 0.0 : values.dequeue();
    }
    // Queues the two draws that pick a picture of the sheet.
    void queue_picture(int column, int row)
    {
        values.enqueue((column + 0.5) / 8.0);
        values.enqueue((row + 0.5) / 6.0);
    }

    QQueue<double> values;
    int restarts = 0;
    int draws = 0;
    QStringList calls; // "restart" and "draw", in the order they came
};

class RecordingSound final : public SoundPlayer
{
public:
    void play(const QString &fileName) override { played.append(fileName); }
    QStringList played;
};

} // namespace piyo::testing
