// SPDX-License-Identifier: GPL-3.0-or-later
// The progress screen's chart of scores over time: a line for each script through each day's
// average score, with the number of quizzes beside a day that had several. Drawn with Qt
// Charts; a build without the module (a Windows Qt that lacks it) lists the same points in a
// table instead. progress/CMakeLists.txt picks the form.
#pragma once

#include "history_store.h"

#include <QDateTime>
#include <vector>

class QWidget;

namespace piyo
{

// The chart's widget, named chtten. `scale` grows the lines and the texts with the screen.
QWidget *make_score_chart(QWidget *parent, double scale);
// Shows these quizzes, replacing what the chart showed; `now` places an empty chart.
void fill_score_chart(QWidget *chart, const std::vector<QuizRow> &quizzes, double scale,
                      const QDateTime &now);

} // namespace piyo
