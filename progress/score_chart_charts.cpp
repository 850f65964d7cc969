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
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

namespace piyo
{

namespace
{
// The line and the points of one script, as the day's averages put them, and the count
// beside each point (none for a day of one quiz).
struct ScriptSeries {
    QLineSeries *line = nullptr;
    QScatterSeries *marks = nullptr;
    QList<QPointF> points;
    std::vector<QGraphicsSimpleTextItem *> labels;
};

// Two scripts may share a day and a score: each script's points stand a little to the side
// of the day's noon, side by side, a marker and a gap apart on the screen whatever the span of
// days. Then each count goes above its point, or below it, or higher still, wherever it
// covers no other count and no point.
void place_points(QChart *chart, const std::vector<ScriptSeries> &scripts, qreal markerSize,
                  double scale)
{
    const QRectF plot = chart->plotArea();
    const auto *axisX = qobject_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).value(0));
    if (!axisX || plot.width() <= 0 || scripts.empty())
        return;
    const double msPerPixel =
        double(axisX->min().msecsTo(axisX->max())) / plot.width();
    const double gap = (markerSize + 3 * scale) * msPerPixel;
    const double middle = (double(scripts.size()) - 1) / 2;
    for (size_t i = 0; i < scripts.size(); ++i) {
        QList<QPointF> shifted = scripts[i].points;
        for (QPointF &p : shifted)
            p.rx() += (double(i) - middle) * gap;
        scripts[i].line->replace(shifted);
        scripts[i].marks->replace(shifted);
    }
    std::vector<QRectF> taken;
    for (const ScriptSeries &s : scripts)
        for (const QPointF &p : s.marks->points()) {
            const QPointF at = chart->mapToPosition(p, s.marks);
            taken.emplace_back(at - QPointF(markerSize / 2, markerSize / 2),
                               QSizeF(markerSize, markerSize));
        }
    const qreal space = 2 * scale;
    for (const ScriptSeries &s : scripts)
        for (qsizetype k = 0; k < s.points.size(); ++k) {
            QGraphicsSimpleTextItem *label = s.labels[size_t(k)];
            if (!label)
                continue;
            const QPointF at = chart->mapToPosition(s.marks->at(k), s.marks);
            const QSizeF box = label->boundingRect().size();
            const qreal left = at.x() - box.width() / 2;
            const qreal above = at.y() - markerSize / 2 - space - box.height();
            const qreal below = at.y() + markerSize / 2 + space;
            QRectF place;
            for (int tries = 0; tries < 12; ++tries) {
                // Above, below, then ever further above and below.
                const qreal step = (tries / 2) * (box.height() + space);
                place = QRectF(QPointF(left, tries % 2 ? below + step : above - step), box);
                if (std::none_of(taken.begin(), taken.end(),
                                 [&place](const QRectF &r) { return r.intersects(place); }))
                    break;
            }
            label->setPos(place.topLeft());
            taken.push_back(place);
        }
}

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

    // Each script by its colour and by the shape of its points, so that a point hidden in
    // part, or printed without colour, still tells its script.
    struct Mode {
        QString name;
        QColor colour;
        QScatterSeries::MarkerShape shape;
    };
    const Mode modes[] = {
        {QStringLiteral("ひらがな"), QColor(0xE0, 0x40, 0x60), QScatterSeries::MarkerShapeCircle},
        {QStringLiteral("カタカナ"), QColor(0x20, 0x70, 0xD0), QScatterSeries::MarkerShapeRectangle},
        {QStringLiteral("ひらがなとカタカナ"), QColor(0x30, 0xA0, 0x40),
         QScatterSeries::MarkerShapeTriangle},
    };
    // One point a day and script, at noon on the day's tick: the day's average score, with
    // the number of quizzes beside it when there were several.
    const QTime noon(12, 0);
    const std::vector<DayScore> days = daily_scores(quizzes);
    const qreal markerSize = 11 * scale;
    std::vector<ScriptSeries> scripts;
    for (const Mode &mode : modes) {
        ScriptSeries script;
        for (const DayScore &d : days) {
            if (d.kana_mode != mode.name)
                continue;
            script.points.append(
                QPointF(double(QDateTime(d.day, noon).toMSecsSinceEpoch()), d.average));
            QGraphicsSimpleTextItem *label = nullptr;
            if (d.quizzes > 1) {
                label = new QGraphicsSimpleTextItem(
                    QStringLiteral("%1かい").arg(full_width_digits(d.quizzes)), chart);
                label->setFont(japanese_font(kPGothic, 9 * scale, true));
                label->setBrush(mode.colour.darker(130));
            }
            script.labels.push_back(label);
        }
        if (script.points.isEmpty())
            continue;
        script.line = new QLineSeries;
        script.line->setName(mode.name);
        script.line->setColor(mode.colour);
        QPen pen = script.line->pen();
        pen.setWidthF(2 * scale);
        script.line->setPen(pen);
        script.line->append(script.points);
        script.marks = new QScatterSeries;
        script.marks->setName(mode.name);
        script.marks->setColor(mode.colour);
        script.marks->setBorderColor(mode.colour.darker(140));
        script.marks->setMarkerShape(mode.shape);
        script.marks->setMarkerSize(markerSize);
        script.marks->append(script.points);
        for (QXYSeries *series : {static_cast<QXYSeries *>(script.line),
                                  static_cast<QXYSeries *>(script.marks)}) {
            chart->addSeries(series);
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        }
        // The legend shows each script once, by its point.
        for (QLegendMarker *marker : chart->legend()->markers(script.line))
            marker->setVisible(false);
        scripts.push_back(std::move(script));
    }
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    // The points and their counts are placed whenever the plot is laid out anew.
    QObject::connect(chart, &QChart::plotAreaChanged, chart,
                     [chart, scripts, markerSize, scale] {
                         place_points(chart, scripts, markerSize, scale);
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
