// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace piyo {

// The folder of the game's files; every data file is opened by a bare name in it.
// Built or unpacked anywhere, it is the program's own folder (a copy of that folder on a
// school's shared drive keeps its records there). Installed, the shipped files lie read-only
// in ../share/piyomoji beside the program, and the folder is the user's own: on Linux
// ~/.local/share/piyomoji, on Windows %LOCALAPPDATA%\piyomoji (the installer's tree under
// Program Files is laid out the same way); prepare_program_folder fills it from there.
// Tests and benchmarks run the game in a folder of their own (test_doubles.h).
QString program_folder();
// Makes the program folder current; false when that is not possible.
bool enter_program_folder();

// Installed only: creates the user's folder and brings the shipped files into it. A records
// file or learner list already there is never replaced. False when the folder cannot be made.
bool prepare_program_folder();
// Copies every file of `shipped` into `folder`: .dat files only where none exists, the others
// where missing, or where the shipped file changed since it was last brought. A file the user
// changed since then is kept, and the new shipped one is put beside it under
// shipped_copy_name. False when the folder cannot be made or a copy failed.
bool bring_shipped_files(const QString &shipped, const QString &folder);
// "doubutu.txt" → "doubutu.new.txt".
QString shipped_copy_name(const QString &fileName);

} // namespace piyo
