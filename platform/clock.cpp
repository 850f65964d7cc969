// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

#include "text_file.h"

#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <optional>
#include <random>

namespace piyo
{

namespace
{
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

RandomSource *&injected_random()
{
    static RandomSource *source = nullptr;
    return source;
}

QString &test_today()
{
    static QString date;
    return date;
}

std::optional<QLocale> &test_locale()
{
    static std::optional<QLocale> locale;
    return locale;
}

std::function<QDateTime()> &test_clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

double &pause_scale()
{
    static double scale = 1.0;
    return scale;
}
} // namespace

RandomSource &random_source()
{
    if (injected_random())
        return *injected_random();
    static ClockRandom real;
    return real;
}

void set_random_source(RandomSource *source)
{
    injected_random() = source;
}

QDateTime clock_now()
{
    return test_clock() ? test_clock()() : QDateTime::currentDateTime();
}

void set_clock_for_tests(std::function<QDateTime()> clock)
{
    test_clock() = std::move(clock);
}

QString today_short_date()
{
    if (!test_today().isEmpty())
        return test_today();
    return storable_short_date(clock_now().date(), test_locale().value_or(QLocale::system()));
}

QString storable_short_date(const QDate &date, const QLocale &locale)
{
    const QString local = locale.toString(date, QLocale::ShortFormat);
    if (is_cp932_encodable(local))
        return local;
    return date.toString(u"yyyy/MM/dd");
}

void set_date_locale_for_tests(const QLocale &locale)
{
    test_locale() = locale;
}

void set_today_for_tests(const QString &date)
{
    test_today() = date;
}

void pause_with_events(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(milliseconds * pause_scale()), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

void set_pause_scale_for_tests(double scale)
{
    pause_scale() = scale;
}

} // namespace piyo
