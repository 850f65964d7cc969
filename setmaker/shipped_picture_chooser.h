// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <utility>

class QWidget;

namespace piyo
{

// Asks which pictures of the game's own sets to take ("ゲームの絵からえらぶ"), every picture
// of every shipped set of `folder` at once; several may be chosen. The chosen ones by set and
// record, in the order shown; none when the parent cancelled.
QList<std::pair<QString, int>> choose_shipped_pictures(QWidget *parent, const QString &folder);

} // namespace piyo
