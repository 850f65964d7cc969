// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace piyo
{

namespace
{
// Watches the application's events for the first paint in the window, then leaves.
class FirstPaintWatch final : public QObject
{
public:
    FirstPaintWatch(QWidget *window, std::function<void()> then)
        : QObject(window), m_window(window), m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            // A zero timer fires once the paint and the events queued with it are done.
            QTimer::singleShot(0, m_window, [then = std::move(m_then)] { then(); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_then;
};
} // namespace

void when_drawn_and_idle(QWidget *window, std::function<void()> then)
{
    new FirstPaintWatch(window, std::move(then));
}

} // namespace piyo
