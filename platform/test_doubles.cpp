// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_doubles.h"

namespace piyo
{

TestDoubles &test_doubles()
{
    static TestDoubles doubles;
    return doubles;
}

} // namespace piyo
