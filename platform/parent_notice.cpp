// SPDX-License-Identifier: GPL-3.0-or-later
#include "parent_notice.h"

#include <QDebug>

namespace piyo
{

namespace
{
ParentTeller &teller()
{
    static ParentTeller installed;
    return installed;
}
} // namespace

void tell_parent(const QString &title, const QStringList &lines)
{
    if (teller())
        teller()(title, lines);
    else
        qWarning().noquote() << title << lines.join(u' ');
}

void set_parent_teller(ParentTeller next)
{
    teller() = std::move(next);
}

} // namespace piyo
