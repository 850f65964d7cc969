// SPDX-License-Identifier: GPL-3.0-or-later
// Time, dates and chance, each replaceable by tests.
#pragma once

#include <QString>
#include <functional>

namespace piyo
{

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void restart_from_clock() = 0;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

RandomSource &random_source();
// Tests hand in a scripted source; nullptr goes back to the real one.
void set_random_source(RandomSource *source);

// Today's date in the system's short date form.
QString today_short_date();
void set_today_for_tests(const QString &date);

// Waits about this long while window events go on being handled, without spinning the
// processor. Tests shorten the wait.
void pause_with_events(int milliseconds);
void set_pause_scale_for_tests(double scale);

} // namespace piyo
