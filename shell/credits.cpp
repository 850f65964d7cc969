// SPDX-License-Identifier: GPL-3.0-or-later
#include "credits.h"

namespace piyo
{

bool Credits::key_pressed(int key)
{
    // Key codes of letters do not depend on Shift or Caps Lock.
    const bool letter = key >= 'A' && key <= 'Z';
    const QChar lower = letter ? QChar(key - 'A' + 'a') : QChar();
    if (letter && kTrigger.contains(lower)) {
        m_buffer.append(lower);
        if (m_buffer.size() > kTrigger.size())
            m_buffer = m_buffer.right(kTrigger.size());
    } else {
        m_buffer.clear();
    }
    return m_buffer == kTrigger;
}

Credits &credits()
{
    static Credits c;
    return c;
}

} // namespace piyo
