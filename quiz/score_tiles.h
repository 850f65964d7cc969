// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_rules.h"

#include <QWidget>
#include <array>

class QLabel;

namespace piyo
{

// The quiz's score tiles `picten`: `lblten(0)` to `lblten(9)`, stacked from the bottom of
// the panel upwards, each lit by a right answer and reading the score so far.
class ScoreTiles : public QWidget
{
    Q_OBJECT
public:
    explicit ScoreTiles(QWidget *parent);
    // Places the tiles at the quiz's scale; the group grows from its first tile to ten.
    void lay_out(float scale);
    void set_tile_font(const QFont &font);
    void light(int tile);

private:
    std::array<QLabel *, kTiles> lblten{};
};

} // namespace piyo
