// SPDX-License-Identifier: GPL-3.0-or-later
// The score chart's points as a table, for a build without Qt Charts.
#include "score_chart.h"

#include "class_figures.h"
#include "fonts.h"

#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

namespace piyo
{

// Builds an empty table with four read-only columns and no row header. fill_score_chart casts the
// widget back to a QTableWidget, so only a widget made here may be passed to it. The minimum size
// grows with scale: at 1.5 it is 630 × 300 pixels.
QWidget *make_score_chart(QWidget *parent, double scale)
{
    auto *table = new QTableWidget(0, 4, parent);
    table->setObjectName(QStringLiteral("chtten"));
    table->setHorizontalHeaderLabels({QStringLiteral("日にち"), QStringLiteral("もじ"),
                                      QStringLiteral("点数（その日の平均）"),
                                      QStringLiteral("クイズの数")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setMinimumSize(int(420 * scale), int(200 * scale));
    return table;
}

void fill_score_chart(QWidget *widget, const std::vector<QuizRow> &quizzes, double scale,
                      const QDateTime &)
{
    // Requires a widget from make_score_chart; the static_cast does not check the type.
    auto *table = static_cast<QTableWidget *>(widget);
    table->setFont(japanese_font(kPGothic, 10 * scale));
    const std::vector<DayScore> days = daily_scores(quizzes);
    // The row count follows the day count on every fill, so a refill with fewer days drops the
    // extra rows, and setItem replaces the cells that stay.
    table->setRowCount(int(days.size()));
    // The newest day first, where a parent looks.
    int row = int(days.size());
    for (const DayScore &d : days) {
        --row;
        // The average is rounded to a whole point (7.5 shows as 8), and the date uses the system
        // locale's short form.
        const QString cells[] = {QLocale::system().toString(d.day, QLocale::ShortFormat),
                                 d.kana_mode, QString::number(qRound(d.average)),
                                 QString::number(d.quizzes)};
        for (int column = 0; column < 4; ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Widths are fitted after all cells are set, so the longest date or mode decides each column.
    table->resizeColumnsToContents();
}

} // namespace piyo
