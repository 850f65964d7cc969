// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes with Japanese buttons a child can read ("はい", "いいえ", "OK").
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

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
// From now on, what the parts without a screen tell the parent (tell_parent) is kept for a
// grown-up: the start screen shows a mark that opens it (read_parent_notices), and whatever is
// still unread when the program ends is shown then, alone, once the game's windows are hidden.
void show_parent_notices();
// Shows the notices not read yet in one box over `parent`; false when there were none.
bool read_parent_notices(QWidget *parent);

// Lets the windows repaint and answer the window manager for `wait`, on the screens' thread,
// taking no key or click meanwhile (those come after it): a wait that freezes no window and
// lets no child's click start anything in the middle of it.
void pause_keeping_windows(std::chrono::milliseconds wait);

// A small note in the middle of the screen that says what the game is waiting for. It has no
// button and takes no key or click; it goes when hidden or destroyed.
class WaitNote
{
public:
    explicit WaitNote(const QString &name);
    ~WaitNote();
    WaitNote(const WaitNote &) = delete;
    WaitNote &operator=(const WaitNote &) = delete;
    void show(const QStringList &lines);
    void hide();

private:
    QString m_name;
    QWidget *m_window = nullptr;
};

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
