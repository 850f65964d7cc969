// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_grid.h"

#include "grown_up_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

namespace piyo
{

// Each button joins the group with id k, so idClicked gives the cell's index straight away.
CellGrid::CellGrid(int thumbSide, QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(grown_up_pixels(3));
    m_group = new QButtonGroup(this);
    for (int k = 0; k < kSetWords; ++k) {
        auto *cell = new QToolButton(this);
        cell->setObjectName(QStringLiteral("cell(%1)").arg(k));
        cell->setCheckable(true);
        // Room around the picture for the chosen cell's frame.
        cell->setFixedSize(thumbSide + grown_up_pixels(8), thumbSide + grown_up_pixels(8));
        cell->setIconSize(QSize(thumbSide, thumbSide));
        // Cells fill down a column first. With six rows, cell 7 goes to row 1 of column 1.
        grid->addWidget(cell, k % kSetRows, k / kSetRows);
        m_group->addButton(cell, k);
        m_cells[static_cast<size_t>(k)] = cell;
    }
    connect(m_group, &QButtonGroup::idClicked, this, &CellGrid::clicked);
}

// In the exclusive group, checking one button unchecks the one checked before. Checking from code
// does not emit idClicked, so clicked is not sent.
void CellGrid::choose(int k)
{
    m_cells[static_cast<size_t>(k)]->setChecked(true);
}

void CellGrid::show_picture(int k, const QImage &picture)
{
    // A null picture clears the icon.
    m_cells[static_cast<size_t>(k)]->setIcon(picture.isNull() ? QIcon()
                                                              : QIcon(QPixmap::fromImage(picture)));
}

// Each cell is checked against the whole draft and restyled, not just the one that changed.
void CellGrid::mark(const SetDraft &draft, int chosen)
{
    for (int k = 0; k < kSetWords; ++k) {
        const DraftCell &cell = draft.cells[static_cast<size_t>(k)];
        const std::optional<QString> problem = cell_problem(draft, k);
        // The chosen cell's blue frame shows over a problem's red one, which then tints the
        // cell instead, so both can be seen.
        const bool isChosen = k == chosen;
        // A chosen cell with a problem gets a blue frame on pink. An unchosen cell with a problem
        // gets a red frame. Every other cell gets a grey frame on a light back, warmer when it has
        // a picture.
        const QString border = isChosen ? QStringLiteral("4px solid #3060ff")
                                        : (problem ? QStringLiteral("3px solid red")
                                                   : QStringLiteral("1px solid #a0a0a0"));
        const QString back = isChosen && problem
                                 ? QStringLiteral("#ffc8c8")
                                 : (cell.picture.isNull() ? QStringLiteral("#f4f4f4")
                                                          : QStringLiteral("#fffcf2"));
        QToolButton *button = m_cells[static_cast<size_t>(k)];
        button->setStyleSheet(
            QStringLiteral("QToolButton { border: %1; background: %2; }").arg(border, back));
        // The tool tip is the problem when there is one, or else the hiragana name.
        button->setToolTip(problem ? *problem : cell.hiragana);
        button->setProperty("problem", problem.has_value());
    }
}

} // namespace piyo
