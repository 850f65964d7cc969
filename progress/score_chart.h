// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history_store.h"

#include <QDateTime>
#include <vector>

class QChart;

namespace piyo
{

// The chart of the progress screen: a line for each script through each day's average score,
// with the number of quizzes beside a day that had several. `scale` grows the lines and the
// texts with the screen; `now` places an empty chart.
QChart *make_score_chart(const std::vector<QuizRow> &quizzes, double scale, const QDateTime &now);

} // namespace piyo
