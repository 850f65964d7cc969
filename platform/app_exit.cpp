// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_exit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace piyo
{

namespace
{
std::function<void()> &hook()
{
    static std::function<void()> h;
    return h;
}

std::vector<std::function<void()>> &steps_before_end()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void add_step_before_end(std::function<void()> step)
{
    steps_before_end().push_back(std::move(step));
}

void run_steps_before_end()
{
    for (const auto &step : steps_before_end())
        step();
}

void end_program()
{
    run_steps_before_end();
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
