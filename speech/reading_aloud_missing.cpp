// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading_aloud_missing.h"

namespace piyo
{

// Fixed when built by PIYO_WITHOUT_TEXT_TO_SPEECH; an empty result lets the dialog fall back to
// its trouble hint.
QString reading_aloud_missing()
{
#ifdef PIYO_WITHOUT_TEXT_TO_SPEECH
    return QStringLiteral("この版のぴよもじには、ことばを読み上げる機能が入っていません。"
                          "「こえをいれる」で録音した声は流れます。");
#else
    return {};
#endif
}

} // namespace piyo
