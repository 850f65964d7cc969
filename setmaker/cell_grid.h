// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "set_draft.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QToolButton;

namespace piyo
{

// The set maker's 48 cells `cell(0)` to `cell(47)`, lying as on the sheet: six down a
// column, eight columns. Each shows its picture small and is marked: the chosen cell framed
// blue, a cell with a problem framed red, the problem in its tool tip.
class CellGrid : public QWidget
{
    Q_OBJECT
public:
    CellGrid(int thumbSide, QWidget *parent);

    void choose(int k);
    void show_picture(int k, const QImage &picture);
    void mark(const SetDraft &draft, int chosen);

signals:
    void clicked(int k);

private:
    std::array<QToolButton *, kSetWords> m_cells{};
    QButtonGroup *m_group = nullptr;
};

} // namespace piyo
