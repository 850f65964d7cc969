// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up.h"

#include "fonts.h"
#include "frmhajime.h"
#include "program_folder.h"
#include "screens.h"
#include "settings_store.h"

#include <QApplication>

namespace piyo
{

void register_screens()
{
    set_screen_opener(ScreenId::Start, [] { return new frmhajime; });
}

int start_up()
{
    install_font_substitutes();
    register_screens();
    enter_program_folder();
    load_seiseki_siyou();
    open_screen(ScreenId::Start);
    return QApplication::exec();
}

} // namespace piyo
