// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the start screen's おとなのかたへ menu. Each feature library registers its
// own at start-up, so the start screen needs to know none of them.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace piyo
{

struct AdultEntry {
    const char *name = ""; // the menu entry's object name, e.g. "mnusinchoku"
    QString caption;
    int order = 0;                          // lower first in the menu
    std::function<void(QWidget *)> open;    // runs only after the gate was passed
    std::function<bool()> enabled = nullptr; // asked each time the menu opens; none: always
    QString disabled_tip;                   // shown as the tool tip while disabled
};

// Adds an entry, replacing one of the same name.
void add_adult_entry(AdultEntry entry);
// The entries in menu order.
std::vector<AdultEntry> adult_entries();
void clear_adult_entries();

} // namespace piyo
