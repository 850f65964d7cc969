// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up.h"

#include "adult_menu.h"
#include "app_exit.h"
#include "chosen_set.h"
#include "deferred_speaker.h"
#include "feature_modules.h"
#include "folder_files.h"
#include "fonts.h"
#include "history_access.h"
#include "frmhajime.h"
#include "lean_style.h"
#include "frmhiragana.h"
#include "frmkekka.h"
#include "frmsiyousya.h"
#include "frmtokuten.h"
#include "reading_aloud_dialog.h"
#include "message_box.h"
#include "program_folder.h"
#include "qt_texts.h"
#include "screens.h"
#include "settings_store.h"
#include "shared_state.h"
#include "speech_engine.h"
#include "speech_switches.h"

#include <QApplication>

namespace piyo
{

namespace
{
const QString kTitle = QStringLiteral("ぴよもじ　２");

// Told to a parent when a grown-ups' screen's module is missing or does not fit the program.
void tell_module_missing(QWidget *parent, const QString &screen, const QString &module)
{
    show_message(parent, kTitle,
                 {QStringLiteral("「%1」をひらくのにいるファイル（%2）が見つかりません。")
                      .arg(screen, feature_module_file(module)),
                  QStringLiteral("ゲームを入れなおしてください。")});
}

// A grown-ups' screen of a module: the module, opened the first time, registers the screen.
void open_module_dialog(const QString &module, DialogId id, const QString &screen,
                        QWidget *parent)
{
    open_feature(module);
    if (!open_dialog(id, parent))
        tell_module_missing(parent, screen, module);
}
} // namespace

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
    // Until the progress module is open; once opened, it puts its own opener in place.
    set_progress_opener([](QWidget *parent, const QString &learner) {
        if (open_feature(QStringLiteral("progress")) == FeatureOpen::Opened)
            open_progress(parent, learner);
        else
            tell_module_missing(parent, QStringLiteral("学習のようす"), QStringLiteral("progress"));
    });
}

void register_adult_entries()
{
    // Each grown-ups' feature adds its entry of the おとなのかたへ menu here.
    add_adult_entry({"mnuyomiage", QStringLiteral("よみあげ"), 30, [](QWidget *parent) {
                         ReadingAloudDialog dialog(parent);
                         dialog.exec();
                     }});
    add_adult_entry({"mnukoe", QStringLiteral("こえをいれる"), 31, [](QWidget *parent) {
                         open_module_dialog(QStringLiteral("recording"), DialogId::VoiceRecording,
                                            QStringLiteral("こえをいれる"), parent);
                     }});
    add_adult_entry({"mnusinchoku", QStringLiteral("学習のようす"), 10,
                     [](QWidget *parent) { open_progress(parent, current_learner()); }});
    add_adult_entry({"mnumondai", QStringLiteral("もんだいをつくる"), 20, [](QWidget *parent) {
                         open_module_dialog(QStringLiteral("setmaker"), DialogId::SetMaker,
                                            QStringLiteral("もんだいをつくる"), parent);
                     }});
}

void start_speech()
{
    speech_switches() = load_speech_switches();
    // The engine starts once a quiz has been drawn, or when anything is first to be said.
    static auto *deferred = new DeferredSpeaker(
        [] { return make_engine_speaker(speech_engine_name(), speech_switches().voice); });
    set_speaker(deferred);
}

void restore_chosen_set()
{
    const ChosenSet chosen = load_chosen_set();
    shared_state().own_set = chosen.own_set;
    shared_state().start_category = static_cast<qint16>(chosen.category_no);
}

int start_up()
{
    install_lean_style();
    install_font_substitutes();
    install_qt_translations();
    show_parent_notices();
    register_screens();
    register_adult_entries();
    if (!prepare_program_folder()) {
        show_message(nullptr, QStringLiteral("ぴよもじ　２"),
                     {QStringLiteral("ゲームのファイルをおくフォルダを用意できませんでした。"),
                      program_folder()});
    }
    enter_program_folder();
    remove_stray_save_copies(program_folder());
    load_seiseki_siyou();
    restore_chosen_set();
    start_speech();
    open_screen(ScreenId::Start);
    const int code = QApplication::exec();
    // The last window was closed: the same end as おわり, bounded as that one.
    end_program(code);
    return code;
}

} // namespace piyo
