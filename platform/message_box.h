// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes with Japanese buttons a child can read ("はい", "いいえ", "OK").
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace piyo
{

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct ShownMessage {
    QString title;
    QString text;
    MessageButtons buttons;
};

// Shows a modal box whose lines are joined by line breaks. Yes is the default of YesNo.
MessageAnswer show_message(QWidget *parent, const QString &title, const QStringList &lines,
                           MessageButtons buttons = MessageButtons::Ok);
// From now on, what the parts without a screen tell the parent (tell_parent) shows as a box.
void show_parent_notices();

// Tests: boxes are recorded instead of shown, and each answers with the next queued answer
// (Ok, or No for a question, when none is queued).
namespace message_test
{
void enable();
void reset();
void set_next_answer(MessageAnswer answer);
const QList<ShownMessage> &shown();
} // namespace message_test

} // namespace piyo
