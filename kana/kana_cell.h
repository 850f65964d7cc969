// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPushButton>

namespace piyo
{

// One cell of the kana board: a button whose face is its column's colour. On the quiz's chart
// it paints itself, as ninety style-sheet buttons would make the quiz screen slow to open;
// the small keys of a grown-up's form are drawn in the game's button style instead.
class KanaCell : public QPushButton
{
    Q_OBJECT

public:
    explicit KanaCell(QWidget *parent = nullptr, bool paintsItself = true);

    void set_back(const QColor &back);
    // A press from the keyboard: the cell is clicked and looks pressed for a moment, so the
    // child sees where the kana lives on the chart.
    void press_from_keyboard();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_back = Qt::lightGray;
    bool m_paints_itself = true;
};

} // namespace piyo
