// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_figures.h"
#include "progress_figures.h"

#include <QDateTime>
#include <QTableWidget>
#include <optional>
#include <vector>

namespace piyo
{

// What stands for an answer or a kana left unwritten: 「（かかなかった）」.
QString nothing_written_text();
// The tool tip of the records kept when nobody was chosen on the learner screen.
QString unnamed_learner_tip();

// The progress screen's table of kana `grdkana`: how often each came, was right and wrong,
// and what was written instead; the most missed first, sorted again by a click on a header.
class KanaTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit KanaTable(QWidget *parent);
    void show_counts(const std::vector<KanaCount> &counts);
};

// The class at a glance `grdclass`: a line for every learner, sorted by any column by value
// (9 before 10, dates by time), and kept in the order chosen when it is filled again.
class ClassTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit ClassTable(QWidget *parent);
    // `now` writes a day of this year without its year.
    void show_lines(const std::vector<ClassLine> &lines, const QDateTime &now);
    // The learner of a line ("" for the games played without a name); nothing for no line.
    std::optional<QString> learner_of_line(int row) const;
};

} // namespace piyo
