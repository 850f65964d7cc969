// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus.h"

#include <QMenuBar>

namespace piyo
{

QMenu *add_menu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    // The name becomes the objectName, read byte by byte as Latin-1; the caption is only what is
    // shown.
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction *add_action(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction *add_action(QMenuBar *bar, const char *name, const QString &caption)
{
    QAction *action = bar->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction *add_separator(QMenu *menu, const char *name)
{
    // A separator is itself a QAction, so it too carries a name and can be found by it.
    QAction *bar = menu->addSeparator();
    bar->setObjectName(QLatin1String(name));
    return bar;
}

} // namespace piyo
