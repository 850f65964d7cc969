// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferred_speaker.h"

namespace piyo
{

Speaker &DeferredSpeaker::real() const
{
    if (!m_real)
        m_real = m_make();
    return *m_real;
}

} // namespace piyo
