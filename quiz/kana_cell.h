// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPushButton>

namespace piyo
{

// One cell of the kana board: a button whose face is its column's colour. It paints itself,
// as ninety style-sheet buttons would make the quiz screen slow to open.
class KanaCell : public QPushButton
{
    Q_OBJECT

public:
    explicit KanaCell(QWidget *parent = nullptr);

    void set_back(const QColor &back);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_back = Qt::lightGray;
};

} // namespace piyo
