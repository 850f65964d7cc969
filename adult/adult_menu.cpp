// SPDX-License-Identifier: GPL-3.0-or-later
#include "adult_menu.h"

#include <algorithm>
#include <cstring>

namespace piyo
{

namespace
{
std::vector<AdultEntry> &entries()
{
    // A function-local static is built on first use, so registrations run from other files'
    // start-up code don't depend on static initialization order.
    static std::vector<AdultEntry> list;
    return list;
}
} // namespace

void add_adult_entry(AdultEntry entry)
{
    auto &list = entries();
    // Removing by name first makes a duplicate name replace the old entry. The stable sort then
    // places a replacement after entries of equal order.
    std::erase_if(list, [&](const AdultEntry &e) { return std::strcmp(e.name, entry.name) == 0; });
    list.push_back(std::move(entry));
    std::stable_sort(list.begin(), list.end(),
                     [](const AdultEntry &a, const AdultEntry &b) { return a.order < b.order; });
}

std::vector<AdultEntry> adult_entries()
{
    // Callers get a copy, so changing it does not change the registered list.
    return entries();
}

void clear_adult_entries()
{
    entries().clear();
}

} // namespace piyo
