// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

#include "test_doubles.h"
#include "text_file.h"

#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <random>

namespace piyo
{

namespace
{
// The engine is seeded from random_device when it is built. restart_from_clock mixes the current
// milliseconds into the seed, cut to the engine's 32-bit seed type.
class ClockRandom final : public RandomSource
{
public:
    void restart_from_clock() override
    {
        m_engine.seed(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch() ^
                                                             std::random_device{}()));
    }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine{std::random_device{}()};
};
} // namespace

RandomSource &random_source()
{
    // A test's source is checked on every call, so it can be put in or taken out at any time. The
    // real source is only created on first use.
    if (test_doubles().random)
        return *test_doubles().random;
    static ClockRandom real;
    return real;
}

QDateTime clock_now()
{
    const auto &clock = test_doubles().clock;
    return clock ? clock() : QDateTime::currentDateTime();
}

QString today_short_date()
{
    const TestDoubles &doubles = test_doubles();
    // A fixed test date skips both the clock and the locale.
    if (!doubles.today.isEmpty())
        return doubles.today;
    return storable_short_date(clock_now().date(), doubles.date_locale.value_or(QLocale::system()));
}

QString storable_short_date(const QDate &date, const QLocale &locale)
{
    const QString local = locale.toString(date, QLocale::ShortFormat);
    if (is_cp932_encodable(local))
        return local;
    return date.toString(u"yyyy/MM/dd");
}

void pause_with_events(int milliseconds)
{
    QEventLoop loop;
    // pause_scale multiplies the wait, and the cast drops any fraction. A scale of 0 gives a
    // zero-delay timer that quits on the loop's first pass.
    const auto scaled = static_cast<int>(milliseconds * test_doubles().pause_scale);
    QTimer::singleShot(scaled, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace piyo
