// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own widget style, but one that reads its standard icons (the menu bar's
// overflow arrow, the message boxes' signs) only when one is first drawn. Qt reads such an icon
// at once, and to learn what kind of file it is, loads every image plugin there is (SVG with
// its library, JPEG, GIF …), all before the start screen's first frame.
#pragma once

namespace piyo
{

// Call once the QApplication exists, before the first window.
void install_lean_style();

} // namespace piyo
