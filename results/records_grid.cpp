// SPDX-License-Identifier: GPL-3.0-or-later
#include "records_grid.h"

#include "colours.h"
#include "fonts.h"

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <cmath>

namespace piyo
{

namespace
{
// The header in one step: "|" separates the columns, the first character of each sets its
// alignment, and the blanks of each header text set how wide its column is.
const QString kFormat = QStringLiteral("^回　数　|^　　名　　　　前　　　|^学習した日 |^学  年  |"
                                       "^    学 習 し た 内 容 　　   |>得　点   ");

// Room on either side of a header text, so that the widest header is not cut off.
constexpr int kCellMargin = 2;
// Records shown: 101 labelled rows (the last one for a quiz the full file cannot take).
constexpr int kLabelledRows = 101;

QColor fixed_cell_colour()
{
    return bgr(0x00FFFF00);
}

Qt::Alignment alignment_of(QChar mark)
{
    if (mark == u'>')
        return Qt::AlignRight | Qt::AlignVCenter;
    if (mark == u'<')
        return Qt::AlignLeft | Qt::AlignVCenter;
    return Qt::AlignHCenter | Qt::AlignVCenter;
}
} // namespace

RecordsGrid::RecordsGrid(QWidget *parent) : QTableWidget(kRows - 1, kColumns, parent)
{
    setObjectName(QStringLiteral("Grid1"));
    setFont(japanese_font(kGothic, 9));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The header row is the table's own header, so that it stays in sight while the records
    // scroll; the label column is column 0.
    QHeaderView *header = horizontalHeader();
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black;"
                       " border: 0px; border-right: 1px solid #808080;"
                       " border-bottom: 1px solid #808080; padding: 0px; }")
            .arg(fixed_cell_colour().name()));
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    const QFontMetrics metrics(font());
    header->setFixedHeight(metrics.height() + 6);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(metrics.height() + 4);

    const QStringList sections = kFormat.split(u'|');
    for (int c = 0; c < sections.size(); ++c) {
        const QString text = sections[c].mid(1);
        m_alignments.append(alignment_of(sections[c].at(0)));
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(m_alignments[c]);
        setHorizontalHeaderItem(c, item);
        header->resizeSection(c, metrics.horizontalAdvance(text) + 2 * kCellMargin);
    }

    for (int row = 1; row < kRows; ++row) {
        auto *label = new QTableWidgetItem(
            row <= kLabelledRows ? QString::number(row) + QStringLiteral("回目") : QString());
        label->setTextAlignment(m_alignments[0]);
        label->setBackground(fixed_cell_colour());
        label->setFlags(Qt::ItemIsEnabled); // fixed: never selected
        setItem(row - 1, 0, label);
    }
}

void RecordsGrid::show_records(const QList<Record> &records)
{
    // The file may have become shorter: a clear on another computer.
    for (int row = int(records.size()) + 1; row <= m_shown; ++row) {
        for (int c = 1; c < kColumns; ++c)
            set_cell(row, c, QString());
    }
    m_shown = int(records.size());
    for (int k = 0; k < records.size(); ++k) {
        for (int f = 0; f < kRecordFields; ++f)
            set_cell(k + 1, f + 1, records[k][f]);
    }
}

void RecordsGrid::fit_date_column()
{
    // Sized to its header alone, the column cut a four-digit year's date to "2026/1…". It
    // takes the widest of its header, every stored date and a long date of this system's
    // form, plus the room an item keeps on either side of its text and the pixel of the grid
    // line; the text is laid out in fractions of a pixel, so its width is rounded up.
    const int column = 1 + kDate;
    const QFontMetricsF metrics(font());
    const int itemMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    qreal widest = metrics.horizontalAdvance(
        QLocale::system().toString(QDate(2088, 12, 28), QLocale::ShortFormat));
    for (int row = 1; row <= m_shown; ++row)
        widest = std::max(widest, metrics.horizontalAdvance(cell(row, column)));
    const int needed = int(std::ceil(widest)) + 2 * itemMargin + (showGrid() ? 1 : 0);
    QHeaderView *header = horizontalHeader();
    header->resizeSection(column, std::max(header->sectionSize(column), needed));
}

QString RecordsGrid::cell(int row, int column) const
{
    const QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return it ? it->text() : QString();
}

void RecordsGrid::set_cell(int row, int column, const QString &text)
{
    QTableWidgetItem *it = item(row - 1, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(m_alignments.value(column, Qt::AlignCenter));
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row - 1, column, it);
    }
    it->setText(text);
    // A text wider than its column (a long date form, a long name) stays readable.
    it->setToolTip(text);
}

} // namespace piyo
