// SPDX-License-Identifier: GPL-3.0-or-later
// Time, dates and chance, each replaceable by tests (test_doubles.h). There is one clock: the
// records' date, the history's times and the quiz's pause all go by it.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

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

// The real source, or the scripted one a test put in.
RandomSource &random_source();

// Now.
QDateTime clock_now();

// Today's date as a record stores it: the system's short date form when code page 932 can
// hold every character of it, else the same date as yyyy/MM/dd (a system whose dates use
// Arabic-Indic or Bengali digits, say, still stores every quiz).
QString today_short_date();
QString storable_short_date(const QDate &date, const QLocale &locale);

// Waits about this long while window events go on being handled, without spinning the
// processor. Tests shorten the wait.
void pause_with_events(int milliseconds);

} // namespace piyo
