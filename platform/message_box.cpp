// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box.h"

#include "app_exit.h"
#include "fonts.h"
#include "parent_notice.h"
#include "shared_state.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace piyo
{

namespace
{
// show_message and the message_test functions share this state: while enabled, boxes are recorded
// in shown and answered from the front of answers.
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
        // A queued answer is returned as it is, even one that does not fit the buttons, such as
        // Yes for an Ok box.
        if (!t.answers.isEmpty())
            return t.answers.dequeue();
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }

    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    if (buttons == MessageButtons::Ok) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        // The Ok box answers Ok whatever closed it, since the result of exec is not read.
        return MessageAnswer::Ok;
    }
    QPushButton *yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    // Enter takes yes and Escape takes no.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // Any way out other than the yes button counts as No.
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
}

namespace
{
// A window's close box during such a wait would end the game in the middle of what it waits
// to do (a quiz not yet saved): it is refused, and a second click after the wait closes it.
class RefuseClose : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only spontaneous closes of top-level windows, the ones the window system sends, are
        // refused; a close the program asks for still goes through.
        if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void pause_keeping_windows(std::chrono::milliseconds wait)
{
    // The filter lives on this stack frame, so it must be removed before returning. Installed on
    // the application, it sees every object's events.
    RefuseClose refuse;
    qApp->installEventFilter(&refuse);
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    qApp->removeEventFilter(&refuse);
}

WaitNote::WaitNote(const QString &name) : m_name(name) {}

WaitNote::~WaitNote()
{
    // The window has no parent, so nothing else deletes it. Deleting the null pointer left when
    // show was never called does nothing.
    delete m_window;
}

void WaitNote::show(const QStringList &lines)
{
    // The window and its label are built on the first show only; later calls change the text and
    // place the window again.
    if (!m_window) {
        // Above the game's windows without a frame of the window manager's, and never the
        // one that takes a key or a click.
        m_window =
            new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                     Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
        m_window->setObjectName(m_name);
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        // The object name in the selector keeps the frame and background on this window, not on
        // its label.
        m_window->setStyleSheet(
            QStringLiteral("QWidget#%1 { background: #FFFBE6; border: 2px solid #8C7A3C; }")
                .arg(m_name));
        auto *text = new QLabel(m_window);
        text->setObjectName(QStringLiteral("lblnote"));
        // The text grows with the layout scale but never below 14 points: at scale 1.5 it is 21
        // points, and at 0.8 still 14.
        text->setFont(
            japanese_font(kPGothic, 14.0f * std::max(1.0f, shared_state().layout_scale), false));
        text->setStyleSheet(QStringLiteral("color: #3C2800; background: transparent;"));
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(24, 18, 24, 18);
        layout->addWidget(text);
    }
    auto *text = m_window->findChild<QLabel *>(QStringLiteral("lblnote"));
    text->setText(lines.join(u'\n'));
    // The window is sized to the new text before it is centred, since its centre depends on its
    // size.
    m_window->adjustSize();
    const QWidget *over = QApplication::activeWindow();
    const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
    // The note is centred on the active window's frame, else on the primary screen's free area,
    // else on a 1024 × 768 area at the origin.
    const QRect area = over ? over->frameGeometry()
                            : (screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    m_window->move(area.center() - m_window->rect().center());
    m_window->show();
    m_window->raise();
}

void WaitNote::hide()
{
    if (m_window)
        m_window->hide();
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

bool read_parent_notices(QWidget *parent)
{
    const QList<ParentNotice> notices = take_parent_notices();
    if (notices.isEmpty())
        return false;
    // All the waiting notices go into one box, under the first one's title.
    show_message(parent, notices.first().title, parent_notice_lines(notices));
    return true;
}

void show_parent_notices()
{
    keep_parent_notices(true);
    // The closure runs at the end through set_last_words and shows nothing if every notice was
    // read by then.
    set_last_words([] {
        if (waiting_parent_notices().isEmpty())
            return;
        // Nothing of the game behind it: the box is the parent's, not a child's screen's.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        read_parent_notices(nullptr);
    });
}

} // namespace piyo
