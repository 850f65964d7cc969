// SPDX-License-Identifier: GPL-3.0-or-later
// Time, dates and chance, each replaceable by tests. There is one clock: the records' date,
// the history's times and the quiz's pause all go by it.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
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

// Now. Tests hand in a clock of their own; an empty one goes back to the system's.
QDateTime clock_now();
void set_clock_for_tests(std::function<QDateTime()> clock);

// Today's date as a record stores it: the system's short date form when code page 932 can
// hold every character of it, else the same date as yyyy/MM/dd (a system whose dates use
// Arabic-Indic or Bengali digits, say, still stores every quiz).
QString today_short_date();
QString storable_short_date(const QDate &date, const QLocale &locale);
void set_today_for_tests(const QString &date);
// The short date form of another system's language.
void set_date_locale_for_tests(const QLocale &locale);

// Waits about this long while window events go on being handled, without spinning the
// processor. Tests shorten the wait.
void pause_with_events(int milliseconds);
void set_pause_scale_for_tests(double scale);

} // namespace piyo
