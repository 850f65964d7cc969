// SPDX-License-Identifier: GPL-3.0-or-later
// The score chart drawn with Qt Charts.
#include "score_chart.h"

#include "fonts.h"
#include "class_figures.h"
#include "text_file.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QValueAxis>

namespace piyo
{

namespace
{
QChart *make_chart(const std::vector<QuizRow> &quizzes, double scale, const QDateTime &now)
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("クイズの点数"));
    chart->setTitleFont(japanese_font(kPGothic, 11 * scale, true));
    chart->legend()->setFont(japanese_font(kPGothic, 10 * scale));
    auto *axisX = new QDateTimeAxis;
    axisX->setFormat(QStringLiteral("M/d"));
    axisX->setTitleText(QStringLiteral("日にち"));
    auto *axisY = new QValueAxis;
    axisY->setRange(0, 100);
    axisY->setTickCount(6);
    axisY->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    const std::pair<QString, QColor> modes[] = {
        {QStringLiteral("ひらがな"), QColor(0xE0, 0x40, 0x60)},
        {QStringLiteral("カタカナ"), QColor(0x20, 0x70, 0xD0)},
        {QStringLiteral("ひらがなとカタカナ"), QColor(0x30, 0xA0, 0x40)},
    };
    // One point a day and script, at noon on the day's tick: the day's average score, with
    // the number of quizzes beside it when there were several.
    const QTime noon(12, 0);
    const std::vector<DayScore> days = daily_scores(quizzes);
    std::vector<std::pair<QLineSeries *, QPointF>> counted;
    std::vector<QGraphicsSimpleTextItem *> countLabels;
    for (const auto &[mode, colour] : modes) {
        auto *series = new QLineSeries;
        series->setName(mode);
        series->setColor(colour);
        series->setPointsVisible(true);
        series->setMarkerSize(9 * scale);
        QPen pen = series->pen();
        pen.setWidthF(2 * scale);
        series->setPen(pen);
        for (const DayScore &d : days) {
            if (d.kana_mode != mode)
                continue;
            const QPointF point(double(QDateTime(d.day, noon).toMSecsSinceEpoch()), d.average);
            series->append(point);
            if (d.quizzes > 1) {
                auto *label = new QGraphicsSimpleTextItem(
                    QStringLiteral("%1かい").arg(full_width_digits(d.quizzes)), chart);
                label->setFont(japanese_font(kPGothic, 9 * scale, true));
                label->setBrush(colour.darker(130));
                counted.push_back({series, point});
                countLabels.push_back(label);
            }
        }
        if (series->count() == 0) {
            delete series;
            continue;
        }
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    // The labels follow their points whenever the plot is laid out anew.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart, counted, countLabels] {
        for (size_t i = 0; i < counted.size(); ++i) {
            const QPointF at = chart->mapToPosition(counted[i].second, counted[i].first);
            const QRectF box = countLabels[i]->boundingRect();
            countLabels[i]->setPos(at.x() - box.width() / 2, at.y() - box.height() - 6);
        }
    });
    QDateTime first, last;
    if (!days.empty()) {
        first = QDateTime(days.front().day, noon);
        last = QDateTime(days.back().day, noon);
    }
    if (!first.isValid())
        first = last = now.toLocalTime();
    // A day on either side, so that a single quiz does not sit on the frame. Ticks fall a
    // whole number of days apart, at noon, so that no date is written twice and a change of
    // clocks for summer time cannot tip a label into the day before.
    const QDate from = first.date().addDays(-1);
    qint64 span = from.daysTo(last.date().addDays(1));
    const qint64 step = (span + 5) / 6;
    span = (span + step - 1) / step * step;
    axisX->setRange(QDateTime(from, noon), QDateTime(from.addDays(span), noon));
    axisX->setTickCount(int(span / step) + 1);
    return chart;
}
} // namespace

QWidget *make_score_chart(QWidget *parent, double scale)
{
    auto *view = new QChartView(parent);
    view->setObjectName(QStringLiteral("chtten"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(int(420 * scale), int(200 * scale));
    return view;
}

void fill_score_chart(QWidget *widget, const std::vector<QuizRow> &quizzes, double scale,
                      const QDateTime &now)
{
    auto *view = static_cast<QChartView *>(widget);
    QChart *old = view->chart();
    view->setChart(make_chart(quizzes, scale, now));
    delete old;
}

} // namespace piyo
