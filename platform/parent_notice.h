// SPDX-License-Identifier: GPL-3.0-or-later
// A message for the parent from a part of the game that has no screen (the history). It never
// opens over a child's screen, where the child's next key or click would close it unread (and
// on the quiz screen that key was an answer): it is kept until a grown-up opens it from the
// start screen's mark, or shown at the end of the program if still unread. Until the program
// keeps notices (keep_parent_notices), a message goes to the log.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace piyo
{

struct ParentNotice {
    QString title;
    QStringList lines;
};

// Called on the screens' thread.
void tell_parent(const QString &title, const QStringList &lines);

// Starts or stops keeping notices; those kept before are dropped.
void keep_parent_notices(bool keep);
// The notices not read yet, oldest first.
QList<ParentNotice> waiting_parent_notices();
// Hands over the notices not read yet; they count as read from now on.
QList<ParentNotice> take_parent_notices();
// The notices as one message: their lines, a blank line between two notices.
QStringList parent_notice_lines(const QList<ParentNotice> &notices);

// Says when notices come or are read, for the screens that show a mark.
class ParentNotices : public QObject
{
    Q_OBJECT
signals:
    void changed();
};
ParentNotices &parent_notices();

} // namespace piyo
