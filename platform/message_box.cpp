// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box.h"

#include "parent_notice.h"

#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace piyo
{

namespace
{
struct TestState {
    bool enabled = false;
    QQueue<MessageAnswer> answers;
    QList<ShownMessage> shown;
};

TestState &test_state()
{
    static TestState state;
    return state;
}
} // namespace

MessageAnswer show_message(QWidget *parent, const QString &title, const QStringList &lines,
                           MessageButtons buttons)
{
    const QString text = lines.join(u'\n');
    TestState &t = test_state();
    if (t.enabled) {
        t.shown.append({title, text, buttons});
        if (!t.answers.isEmpty())
            return t.answers.dequeue();
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }

    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    if (buttons == MessageButtons::Ok) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return MessageAnswer::Ok;
    }
    QPushButton *yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
}

namespace message_test
{
void enable()
{
    test_state().enabled = true;
}
void reset()
{
    test_state().answers.clear();
    test_state().shown.clear();
}
void set_next_answer(MessageAnswer answer)
{
    test_state().answers.enqueue(answer);
}
const QList<ShownMessage> &shown()
{
    return test_state().shown;
}
} // namespace message_test

void show_parent_notices()
{
    set_parent_teller([](const QString &title, const QStringList &lines) {
        show_message(nullptr, title, lines);
    });
}

} // namespace piyo
