// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace piyo
{

// The folder that holds the program; every data file is opened by a bare name in it.
QString program_folder();
// Tests run the screens in a folder of their own.
void set_program_folder_for_tests(const QString &folder);
// Makes the program folder current; false when that is not possible.
bool enter_program_folder();

} // namespace piyo
