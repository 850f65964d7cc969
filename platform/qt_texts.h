// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the file dialogs, the standard buttons) in Japanese, as the rest of the game.
#pragma once

namespace piyo
{

// Loads Qt's Japanese translations from Qt's translations folder. False when they are not
// installed; the dialogs then speak English and the game plays on.
bool install_qt_translations();

} // namespace piyo
