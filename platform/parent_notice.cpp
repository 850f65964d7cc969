// SPDX-License-Identifier: GPL-3.0-or-later
#include "parent_notice.h"

#include <QDebug>
#include <utility>

namespace piyo
{

namespace
{
// This holds whether notices are kept and those waiting, oldest first.
struct Kept {
    bool keep = false;
    QList<ParentNotice> waiting;
};

Kept &kept()
{
    static Kept k;
    return k;
}
} // namespace

void tell_parent(const QString &title, const QStringList &lines)
{
    // Every notice goes to the log, kept or not.
    qWarning().noquote() << title << lines.join(u' ');
    if (!kept().keep)
        return;
    kept().waiting.append({title, lines});
    emit parent_notices().changed();
}

void keep_parent_notices(bool keep)
{
    kept().keep = keep;
    // The signal fires only when something was dropped, so switching keeping with nothing waiting
    // is silent.
    if (!kept().waiting.isEmpty()) {
        kept().waiting.clear();
        emit parent_notices().changed();
    }
}

QList<ParentNotice> waiting_parent_notices()
{
    return kept().waiting;
}

QList<ParentNotice> take_parent_notices()
{
    // exchange empties the list and hands back what it held in one step.
    const QList<ParentNotice> notices = std::exchange(kept().waiting, {});
    if (!notices.isEmpty())
        emit parent_notices().changed();
    return notices;
}

QStringList parent_notice_lines(const QList<ParentNotice> &notices)
{
    QStringList lines;
    for (const ParentNotice &notice : notices) {
        // A blank line goes between notices, none before the first: notices of two lines and one
        // line give 2 + 1 + 1 = 4 lines.
        if (!lines.isEmpty())
            lines << QString();
        lines << notice.lines;
    }
    return lines;
}

ParentNotices &parent_notices()
{
    // The object is allocated once and never freed, so it is not destroyed at exit.
    static ParentNotices *notices = new ParentNotices;
    return *notices;
}

} // namespace piyo
