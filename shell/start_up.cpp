// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up.h"

#include "adult_menu.h"
#include "fonts.h"
#include "frmhajime.h"
#include "frmhiragana.h"
#include "frmkekka.h"
#include "frmsiyousya.h"
#include "frmtokuten.h"
#include "message_box.h"
#include "program_folder.h"
#include "screens.h"
#include "set_maker_window.h"
#include "settings_store.h"

#include <QApplication>

namespace piyo
{

void register_screens()
{
    set_screen_opener(ScreenId::Start, [] { return new frmhajime; });
    set_screen_opener(ScreenId::Quiz, &frmhiragana::open);
    set_screen_opener(ScreenId::Score, [] { return new frmtokuten; });
    // Modal over the parent; each opening loads the screen anew and deletes it afterwards.
    set_dialog_opener(DialogId::Records, [](QWidget *parent) {
        frmkekka table(parent);
        table.exec();
    });
    set_dialog_opener(DialogId::Learners, [](QWidget *parent) {
        frmsiyousya learners(parent);
        learners.exec();
    });
}

void register_adult_entries()
{
    // Each grown-ups' feature adds its entry of the おとなのかたへ menu here.
    add_adult_entry({"mnumondai", QStringLiteral("もんだいをつくる"), 10, [](QWidget *parent) {
                         SetMakerWindow maker(parent);
                         maker.exec();
                     }});
}

int start_up()
{
    install_font_substitutes();
    register_screens();
    register_adult_entries();
    if (!prepare_program_folder()) {
        show_message(nullptr, QStringLiteral("ぴよもじ　２"),
                     {QStringLiteral("ゲームのファイルをおくフォルダを用意できませんでした。"),
                      program_folder()});
    }
    enter_program_folder();
    load_seiseki_siyou();
    open_screen(ScreenId::Start);
    return QApplication::exec();
}

} // namespace piyo
