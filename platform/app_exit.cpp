// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_exit.h"

#include <cstdio>
#include <cstdlib>

namespace piyo
{

namespace
{
std::function<void()> &hook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void end_program()
{
    if (hook()) {
        hook()();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void set_end_program_hook(std::function<void()> h)
{
    hook() = std::move(h);
}

} // namespace piyo
