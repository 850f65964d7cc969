// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens.h"

#include "drawing.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <map>

namespace piyo
{

namespace
{
std::map<ScreenId, std::function<QWidget *()>> &openers()
{
    static std::map<ScreenId, std::function<QWidget *()>> map;
    return map;
}

std::map<DialogId, std::function<void(QWidget *)>> &dialog_openers()
{
    static std::map<DialogId, std::function<void(QWidget *)>> map;
    return map;
}

// The last frame a mapped window reported: the best guess for a window not yet mapped.
QMargins &known_frame()
{
    static QMargins frame;
    return frame;
}

QMargins frame_margins(QWidget *window)
{
    window->winId(); // the frame is known only once the native window exists
    const QMargins frame =
        window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        return known_frame();
    known_frame() = frame;
    return frame;
}

// Watches one full-screen window until the window manager has given it its frame.
class ScreenFiller : public QObject
{
public:
    ScreenFiller(QMainWindow *window, std::function<void(const QSize &)> relayout)
        : QObject(window), m_window(window), m_relayout(std::move(relayout)),
          m_applied(frame_margins(window))
    {
        window->installEventFilter(this);
        // Some window managers send nothing the window sees when they add the frame, so
        // look again for a while after the window is shown: soon at first, then less and less
        // often, so that an idle screen soon wakes no more.
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (++m_polls >= kPolls)
                m_poll.stop();
            else
                m_poll.setInterval(m_poll.interval() * 2);
            check();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            m_polls = 0;
            m_poll.start(kFirstPoll);
            check();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_window->isVisible())
                check();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || !m_window->isVisible())
            return;
        const QMargins frame = handle->frameMargins();
        if (frame.isNull())
            return;
        known_frame() = frame;
        // Where the frame's corner is, from the client's place and the frame around it.
        const bool placed = m_window->geometry().topLeft() == QPoint(frame.left(), frame.top());
        // A window manager that will not put the frame at the corner is asked a few times,
        // not for ever.
        if (frame == m_applied && (placed || m_fills >= 3))
            return;
        if (frame == m_applied)
            ++m_fills;
        m_applied = frame;
        const QSize client = fill_screen(m_window);
        if (m_relayout)
            m_relayout(client);
    }

    QMainWindow *m_window;
    std::function<void(const QSize &)> m_relayout;
    QMargins m_applied;
    // 50 ms, then twice as long each time: six looks over three seconds.
    static constexpr int kFirstPoll = 50;
    static constexpr int kPolls = 6;
    QTimer m_poll;
    int m_polls = 0;
    int m_fills = 0;
};
} // namespace

void set_screen_opener(ScreenId id, std::function<QWidget *()> opener)
{
    openers()[id] = std::move(opener);
}

QWidget *open_screen(ScreenId id)
{
    const auto it = openers().find(id);
    if (it == openers().end() || !it->second)
        return nullptr;
    QWidget *screen = it->second();
    if (screen)
        screen->show();
    return screen;
}

void set_dialog_opener(DialogId id, std::function<void(QWidget *parent)> opener)
{
    dialog_openers()[id] = std::move(opener);
}

bool open_dialog(DialogId id, QWidget *parent)
{
    const auto it = dialog_openers().find(id);
    if (it == dialog_openers().end() || !it->second)
        return false;
    it->second(parent);
    return true;
}

namespace
{
std::function<void(QWidget *, const QString &)> &progress_opener()
{
    static std::function<void(QWidget *, const QString &)> opener;
    return opener;
}
} // namespace

void set_progress_opener(std::function<void(QWidget *parent, const QString &learner)> opener)
{
    progress_opener() = std::move(opener);
}

void open_progress(QWidget *parent, const QString &learner)
{
    if (progress_opener())
        progress_opener()(parent, learner);
}

QSize fill_screen(QMainWindow *window)
{
    const QMargins frame = frame_margins(window);
    const QSize screen = screen_size();
    const QSize inner(screen.width() - frame.left() - frame.right(),
                      screen.height() - frame.top() - frame.bottom());
    // The client goes just inside the frame's corner. (A move to 0, 0 would place the frame
    // there only when the frame is known at that moment, which it is not before mapping.)
    if (window->windowHandle())
        window->windowHandle()->setPosition(QPoint(frame.left(), frame.top()));
    else
        window->move(0, 0);
    window->setFixedSize(inner);
    int menuHeight = 0;
    if (QWidget *menu = window->menuWidget()) {
        menu->ensurePolished(); // the style decides the menu bar's height
        menuHeight = menu->heightForWidth(inner.width());
        if (menuHeight < 0)
            menuHeight = menu->sizeHint().height();
    }
    return {inner.width(), inner.height() - menuHeight};
}

void keep_filling_screen(QMainWindow *window, std::function<void(const QSize &client)> relayout)
{
    new ScreenFiller(window, std::move(relayout));
}

void centre_on_screen(QWidget *window, const QSize &outerSize)
{
    const QMargins frame = frame_margins(window);
    const QSize screen = screen_size();
    window->resize(outerSize.width() - frame.left() - frame.right(),
                   outerSize.height() - frame.top() - frame.bottom());
    window->move((screen.width() - outerSize.width()) / 2,
                 (screen.height() - outerSize.height()) / 2);
}

} // namespace piyo
