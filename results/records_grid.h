// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records_file.h"

#include <QList>
#include <QTableWidget>

namespace piyo
{

// The records table's grid `Grid1`: a header row laid out by a format string, a label column
// "1回目" to "101回目", and the five fields of a record in each row after the header.
class RecordsGrid : public QTableWidget
{
    Q_OBJECT
public:
    // With the header row and the label column.
    static constexpr int kRows = 104;
    static constexpr int kColumns = 6;

    explicit RecordsGrid(QWidget *parent);

    // Record k in row k + 1; the rows shown before beyond the new ones are emptied.
    void show_records(const QList<Record> &records);
    // Row 0 is the header row, column 0 the label column.
    QString cell(int row, int column) const;
    // Widens the date column to every date it shows and the long dates this system writes.
    void fit_date_column();

private:
    void set_cell(int row, int column, const QString &text);

    QList<Qt::Alignment> m_alignments;
    int m_shown = 0;
};

} // namespace piyo
