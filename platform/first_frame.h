// SPDX-License-Identifier: GPL-3.0-or-later
// Work that the first frame does not need waits until that frame is on the screen.
#pragma once

#include <functional>

class QWidget;

namespace piyo
{

// Runs `then` once `window` or a widget in it has been painted for the first time, when the
// events of that frame are done; never if the window goes before. Returns at once.
void when_drawn_and_idle(QWidget *window, std::function<void()> then);

} // namespace piyo
