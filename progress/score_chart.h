// SPDX-License-Identifier: GPL-3.0-or-later
// The progress screen's chart of scores over time: a line for each script, a point a day with
// the number of quizzes beside it when there were several. Drawn with Qt Charts; a build
// without the module (a Windows Qt that lacks it) lists the same points in a table instead.
// progress/CMakeLists.txt picks the form.
#pragma once

#include "history_store.h"

#include <QFont>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace piyo
{

// Digits in full width, as the progress screen writes its counts.
inline QString full_width(int n)
{
    QString s = QString::number(n);
    for (QChar &c : s)
        if (c.isDigit())
            c = QChar(c.unicode() - u'0' + 0xFF10);
    return s;
}

// The screen's fonts, scaled as the screen is.
using ScreenFont = std::function<QFont(const QString &face, double points, bool bold)>;

// The chart's widget, named chtten.
QWidget *make_score_chart(QWidget *parent, double scale);
// Shows these quizzes, replacing what the chart showed.
void fill_score_chart(QWidget *chart, const std::vector<QuizRow> &quizzes, double scale,
                      const ScreenFont &font);

} // namespace piyo
