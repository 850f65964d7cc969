// SPDX-License-Identifier: GPL-3.0-or-later
// Whether this build reads text aloud is known when it is built (speech/CMakeLists.txt); the
// grown-ups' dialog asks here without opening the speech module.
#pragma once

#include <QString>

namespace piyo
{

// What a parent is told where this build reads nothing aloud; empty where it does.
QString reading_aloud_missing();

} // namespace piyo
