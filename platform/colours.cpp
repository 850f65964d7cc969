// SPDX-License-Identifier: GPL-3.0-or-later
// Built in platform_core, which has Qt Core only: the colours stay a header the rules can use.
#include "colours.h"

namespace piyo
{

static_assert(bgr(0x000080FF) == 0xffff8000u); // &H000080FF& is orange: red ff, green 80
static_assert(palette16(12) == 0xffff0000u);   // bright red

} // namespace piyo
