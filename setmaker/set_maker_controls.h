// SPDX-License-Identifier: GPL-3.0-or-later
// The set maker's buttons and text fields, named so that tests and the keyboard find them.
#pragma once

#include <QLineEdit>
#include <QPushButton>

namespace piyo
{

// A button that Enter in a text field never presses by itself.
inline QPushButton *make_button(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

inline QLineEdit *make_edit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace piyo
