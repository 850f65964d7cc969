// SPDX-License-Identifier: GPL-3.0-or-later
// The one persisted setting: whether the records table is in use. Kept per user
// (HKEY_CURRENT_USER\Software\kotopiapri\password on Windows, ~/.config/kotopiapri.conf
// on Linux); tests use an ini file of their own (test_doubles.h).
#pragma once

#include <QString>
#include <optional>

namespace piyo
{

// Reads application "kotopiapri", section "password", key "seiseki_siyou" into the shared
// state; absent or any text but "True" reads as false.
void load_seiseki_siyou();
// Writes the shared flag as "True" or "False"; false when the store could not be written.
bool store_seiseki_siyou();

// The game's other per-user values, each under a key of its own ("section/key") in the same
// store; the records setting above is never touched by them. nullopt when absent.
std::optional<QString> load_setting(const QString &key);
// False when the store could not be written.
bool store_setting(const QString &key, const QString &value);

} // namespace piyo
