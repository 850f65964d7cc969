// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens.h"

#include "drawing.h"

#include <QMainWindow>
#include <QMenuBar>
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

QMargins frame_margins(QWidget *window)
{
    window->winId(); // the frame is known only once the native window exists
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}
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

QSize fill_screen(QMainWindow *window)
{
    const QMargins frame = frame_margins(window);
    const QSize screen = screen_size();
    const QSize inner(screen.width() - frame.left() - frame.right(),
                      screen.height() - frame.top() - frame.bottom());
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
