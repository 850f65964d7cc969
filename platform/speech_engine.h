// SPDX-License-Identifier: GPL-3.0-or-later
// Which text-to-speech engine this system speaks through, and what a parent installs when it
// has no Japanese voice.
#pragma once

#include <QString>

namespace piyo
{

// The engine to ask Qt for; empty for the system's own default.
QString speech_engine_name();
// One or two plain sentences for a parent: what to install for a Japanese voice.
QString speech_install_hint();
// What a parent installs when the system cannot record WAV files; empty where nothing helps.
QString recording_install_hint();

} // namespace piyo
