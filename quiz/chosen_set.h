// SPDX-License-Identifier: GPL-3.0-or-later
// The picture set last chosen on the start screen, kept per user beside the other settings
// (section "mondai", key "erabu"), so that a class's own set is still chosen at the next start.
// Stored as "doubutu", "tabemono" or "sonota" for the shipped sets, or "jibun:" and the name
// of a grown-ups' set (a set's name never holds a colon).
#pragma once

#include <QString>
#include <optional>

namespace piyo
{

struct ChosenSet {
    int category_no = 0; // the shipped category, when own_set is empty
    QString own_set;     // a grown-ups' set in jibun/
    friend bool operator==(const ChosenSet &, const ChosenSet &) = default;
};

// False when the store could not be written.
bool store_chosen_set(const ChosenSet &chosen);
// The set chosen last; どうぶつ when none was stored, or the stored text is not one this game
// writes. A grown-ups' set's name is outside input: one that could not name a set in jibun/
// (a path, "..", a device name) reads as どうぶつ too. Whether the set is still there is the
// caller's question (own_set_playable).
ChosenSet load_chosen_set();

// The text stored for a choice, and the choice a stored text names.
QString chosen_set_text(const ChosenSet &chosen);
std::optional<ChosenSet> chosen_set_from_text(const QString &text);

} // namespace piyo
