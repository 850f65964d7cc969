// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared_state.h"

namespace piyo
{

SharedState &shared_state()
{
    static SharedState state;
    return state;
}

} // namespace piyo
