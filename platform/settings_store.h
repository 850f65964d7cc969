// SPDX-License-Identifier: GPL-3.0-or-later
// The one persisted setting: whether the records table is in use. Kept per user
// (the user's registry on Windows, ~/.config/kotopiapri.conf on Linux).
#pragma once

#include <QString>

namespace piyo
{

// Tests point the store at a file of their own; an empty path goes back to the user's store.
void set_settings_file_for_tests(const QString &iniPath);

// Reads application "kotopiapri", section "password", key "seiseki_siyou" into the shared
// state; absent or any text but "True" reads as false.
void load_seiseki_siyou();
// Writes the shared flag as "True" or "False"; false when the store could not be written.
bool store_seiseki_siyou();

} // namespace piyo
