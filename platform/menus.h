// SPDX-License-Identifier: GPL-3.0-or-later
// Menus and entries that carry their names, so that tests and the screens find them by name.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace piyo
{

QMenu *add_menu(QMenuBar *bar, const char *name, const QString &caption);
QAction *add_action(QMenu *menu, const char *name, const QString &caption);
// An entry right on the menu bar, with no menu under it.
QAction *add_action(QMenuBar *bar, const char *name, const QString &caption);
QAction *add_separator(QMenu *menu, const char *name);

} // namespace piyo
