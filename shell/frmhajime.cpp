// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmhajime.h"

#include "adult_gate.h"
#include "adult_menu.h"
#include "app_exit.h"
#include "backdrop.h"
#include "chosen_set.h"
#include "credits.h"
#include "drawing.h"
#include "fonts.h"
#include "history_access.h"
#include "history_store.h"
#include "layout.h"
#include "menus.h"
#include "message_box.h"
#include "own_sets.h"
#include "parent_notice.h"
#include "program_folder.h"
#include "screens.h"
#include "settings_store.h"
#include "shared_state.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace piyo
{

namespace
{
// The practice button and its menu entry switch between these two tips in offer_practice,
// depending on whether the current learner has answers.
const QString kPracticeTip = QStringLiteral("まちがえた ことばを れんしゅうするよ");
const QString kNoPracticeTip = QStringLiteral("まだ こたえた きろくが ないので、つかえないよ");

// Object names are set so that each control can be found by name; an empty tip leaves the button
// with no tooltip.
QPushButton *make_button(QWidget *parent, const char *name, const QString &caption, quint32 back,
                         const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    paint_button(button, bgr(back));
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

QPushButton *make_option(QWidget *parent, const char *name, const QString &caption,
                         const QColor &text, const QString &tip)
{
    // The option is painted a second time so that its caption takes the given colour; Option3
    // passes a default QColor. It is checkable so that the button group can keep exactly one
    // option checked.
    QPushButton *option = make_button(parent, name, caption, 0x000080FF, tip);
    paint_button(option, bgr(0x000080FF), text);
    option->setCheckable(true);
    return option;
}

} // namespace

// The controls and menus must exist before set_form places them, and layout_scale must be set
// before set_form reads it.
frmhajime::frmhajime(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmhajime"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ぴよもじ　２  Ver 1.1"));
    // Every control is a child of this backdrop or of Picture1 inside it, so all positions are
    // relative to the client area.
    setCentralWidget(
        new Backdrop(QStringLiteral(":/images/start_background.svg"), bgr(0x00FFFFC0), this));
    build_controls();
    build_menus();

    // Opening steps.
    const QSize client = fill_screen(this);
    // The scale comes from the client height, so the whole form grows or shrinks with the screen.
    shared_state().layout_scale = layout_scale_for(client.height());
    set_form();
    // Once the window manager has framed the window, the client is smaller: scale again.
    keep_filling_screen(this, [this](const QSize &framed) {
        shared_state().layout_scale = layout_scale_for(framed.height());
        set_form();
    });
    // Category 0 matches Option1, which build_controls has already checked.
    shared_state().category_no = 0;
    // At the program's start, the set chosen last time (kept per user).
    if (const qint16 category = std::exchange(shared_state().start_category, qint16(0));
        category > 0 && category <= 2) {
        shared_state().category_no = category;
        (category == 1 ? Option2 : Option3)->setChecked(true);
    }
    // This runs after the category, so a stored own set that can still be played replaces the
    // checked option.
    keep_own_set();
    offer_records(shared_state().seiseki_siyou);
    offer_practice();
    show_notice_mark();

    // Key preview: the window sees every key before the focused control does.
    if (windowHandle())
        windowHandle()->installEventFilter(this);
}

frmhajime::~frmhajime() = default;

void frmhajime::build_controls()
{
    QWidget *client = centralWidget();
    Command4 = make_button(client, "Command4", QStringLiteral("ひらがな"), 0x00FFFF00,
                           QStringLiteral("いろいろなもんだいがつくれるよ"));
    Command1 = make_button(client, "Command1", QStringLiteral("カタカナ"), 0x0000FF00,
                           QStringLiteral("つくったもんだいができるよ"));
    Command2 = make_button(client, "Command2", QStringLiteral("ひらがなとカタカナ"), 0x0000FFFF,
                           QStringLiteral("今までのもんだいをなおすことができるよ"));
    cmdsiyousya = make_button(client, "cmdsiyousya", QStringLiteral("つかうひと"), 0x00FFFFFF, {});
    cmdseiseki = make_button(client, "cmdseiseki", QStringLiteral("せいせきをみる"), 0x00FF80FF,
                             QStringLiteral("今までのせいせきが見られるよ"));
    cmdnigate = make_button(client, "cmdnigate", QStringLiteral("にがてなことば"), 0x0080C0FF,
                            kPracticeTip);

    Picture1 = new QFrame(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(2);
    paint_back(Picture1, bgr(0x00FFFF00));

    Label1 = new QLabel(QStringLiteral("もんだい"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    paint_back(Label1, bgr(0x00FFFF00));

    Option1 = make_option(Picture1, "Option1", QStringLiteral("どうぶつ"), bgr(0x00FF0000),
                          QStringLiteral("どうぶつのなまえ"));
    Option2 = make_option(Picture1, "Option2", QStringLiteral("たべもの"), bgr(0x000000FF),
                          QStringLiteral("たべもののなまえ"));
    Option3 = make_option(Picture1, "Option3", QStringLiteral("そのほか"), QColor(),
                          QStringLiteral("いろいろなもののなまえ"));
    // Which of the grown-ups' sets is chosen, in the panel's free strip below the options.
    lbljibun = new QLabel(Picture1);
    lbljibun->setObjectName(QStringLiteral("lbljibun"));
    lbljibun->setAlignment(Qt::AlignCenter);
    lbljibun->hide();
    // Who is playing, beside つかうひと, while each learner keeps records of their own.
    lblnamae = new QLabel(client);
    lblnamae->setObjectName(QStringLiteral("lblnamae"));
    lblnamae->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblnamae->setStyleSheet(QStringLiteral("color: #003C8C;"));
    lblnamae->hide();

    // Small and calm, never in a child's way: it takes no focus, so no key of the child's
    // lands on it.
    cmdosirase =
        make_button(client, "cmdosirase", QStringLiteral("おとなのかたへ　おしらせ"), 0x00FFFFFF,
                    QStringLiteral("おうちのかたや先生への おしらせがあります"));
    cmdosirase->setFocusPolicy(Qt::NoFocus);
    cmdosirase->hide();

    // A QButtonGroup is exclusive by default, so checking one option unchecks the other two.
    m_options = new QButtonGroup(this);
    m_options->addButton(Option1);
    m_options->addButton(Option2);
    m_options->addButton(Option3);
    Option1->setChecked(true);

    // Each mode button passes itself, and start_quiz takes the button's caption as the kana mode.
    for (QPushButton *mode : {Command4, Command1, Command2})
        connect(mode, &QPushButton::clicked, this, [this, mode] { start_quiz(mode); });
    connect(Option1, &QPushButton::clicked, this, [this] { choose_category(0); });
    connect(Option2, &QPushButton::clicked, this, [this] { choose_category(1); });
    connect(Option3, &QPushButton::clicked, this, [this] { choose_category(2); });
    connect(cmdseiseki, &QPushButton::clicked, this, &frmhajime::show_records);
    connect(cmdnigate, &QPushButton::clicked, this, &frmhajime::start_practice);
    connect(cmdsiyousya, &QPushButton::clicked, this, &frmhajime::show_learners);
    connect(cmdosirase, &QPushButton::clicked, this, &frmhajime::read_notices);
    // The notice button appears or disappears whenever the waiting notices change, not only at
    // start-up.
    connect(&parent_notices(), &ParentNotices::changed, this, &frmhajime::show_notice_mark);
}

void frmhajime::build_menus()
{
    QMenu *mnuerabu = add_menu(menuBar(), "mnuerabu", QStringLiteral("えらぶ"));
    mnudoubutu = add_action(mnuerabu, "mnudoubutu", QStringLiteral("どうぶつ"));
    mnutabemono = add_action(mnuerabu, "mnutabemono", QStringLiteral("たべもの"));
    mnusonota = add_action(mnuerabu, "mnusonota", QStringLiteral("そのた"));
    connect(mnudoubutu, &QAction::triggered, this, [this] { choose_category_from_menu(0); });
    connect(mnutabemono, &QAction::triggered, this, [this] { choose_category_from_menu(1); });
    connect(mnusonota, &QAction::triggered, this, [this] { choose_category_from_menu(2); });
    // The grown-ups' own sets, listed each time the menu opens, since they may be made
    // meanwhile; not before, which would read every set's word list before the first frame.
    mnujibun = mnuerabu->addMenu(QStringLiteral("じぶんのもんだい"));
    mnujibun->setObjectName(QStringLiteral("mnujibun"));
    mnujibun->setToolTipsVisible(true);
    connect(mnujibun, &QMenu::aboutToShow, this, &frmhajime::fill_own_sets_menu);

    QMenu *mnufile = add_menu(menuBar(), "mnufile", QStringLiteral("はじめる"));
    QAction *mnuhiragana = add_action(mnufile, "mnuhiragana", QStringLiteral("ひらがな"));
    QAction *mnukatakana = add_action(mnufile, "mnukatakana", QStringLiteral("カタカナ"));
    QAction *mnukana = add_action(mnufile, "mnukana", QStringLiteral("ひらがなとカタカナ"));
    mnunigate = add_action(mnufile, "mnunigate", QStringLiteral("にがてなことば"));
    mnufile->setToolTipsVisible(true);
    connect(mnunigate, &QAction::triggered, this, &frmhajime::start_practice);
    // The practice entry's state is checked again each time the menu opens, since the history may
    // have changed.
    connect(mnufile, &QMenu::aboutToShow, this, &frmhajime::offer_practice);
    add_separator(mnufile, "mnubar1");
    mnuseiseki = add_action(mnufile, "mnuseiseki", QStringLiteral("せいせきをみる"));
    add_separator(mnufile, "mnubar2");
    QAction *mnuend = add_action(mnufile, "mnuend", QStringLiteral("おわり"));
    connect(mnuhiragana, &QAction::triggered, this, [this] { start_quiz(Command4); });
    connect(mnukatakana, &QAction::triggered, this, [this] { start_quiz(Command1); });
    connect(mnukana, &QAction::triggered, this, [this] { start_quiz(Command2); });
    connect(mnuseiseki, &QAction::triggered, this, &frmhajime::show_records);
    connect(mnuend, &QAction::triggered, this, [] { end_program(); });

    QMenu *mnuseisekisiyou =
        add_menu(menuBar(), "mnuseisekisiyou", QStringLiteral("成績表の使用について"));
    mnuonsiyou = add_action(mnuseisekisiyou, "mnuonsiyou", QStringLiteral("使用する"));
    mnunosiyou = add_action(mnuseisekisiyou, "mnunosiyou", QStringLiteral("使用しない"));
    connect(mnuonsiyou, &QAction::triggered, this, &frmhajime::switch_records_on);
    connect(mnunosiyou, &QAction::triggered, this, &frmhajime::switch_records_off);

    build_adult_menu();
}

void frmhajime::build_adult_menu()
{
    const std::vector<AdultEntry> entries = adult_entries();
    // With no entries, the おとなのかたへ menu is not added at all.
    if (entries.empty())
        return;
    QMenu *mnuotona = add_menu(menuBar(), "mnuotona", QStringLiteral("おとなのかたへ"));
    for (const AdultEntry &entry : entries) {
        QAction *action = add_action(mnuotona, entry.name, entry.caption);
        // An entry without an open function does nothing when chosen; otherwise it opens only
        // after the adult gate is passed.
        connect(action, &QAction::triggered, this, [this, open = entry.open] {
            if (open)
                open_behind_adult_gate(this, [this, &open] { open(this); });
        });
        // Entries that have an enabled test are checked again on every opening of the menu; a
        // disabled entry shows its disabled_tip.
        if (entry.enabled) {
            connect(mnuotona, &QMenu::aboutToShow, action,
                    [action, enabled = entry.enabled, tip = entry.disabled_tip] {
                        const bool on = enabled();
                        action->setEnabled(on);
                        action->setToolTip(on ? QString() : tip);
                    });
        }
    }
    mnuotona->setToolTipsVisible(true);
}

void frmhajime::set_form()
{
    struct Row {
        QWidget *control;
        int left, top, width, height;
    };
    // Positions are in base units that scale_units converts. Label1, the three options and
    // lbljibun are children of Picture1, so their coordinates are relative to that panel, not to
    // the window.
    const Row rows[] = {
        {Command4, 100, 100, 300, 50},   {Command1, 100, 160, 300, 50},
        {Command2, 100, 220, 300, 50},   {cmdsiyousya, 100, 350, 150, 40},
        {cmdseiseki, 100, 400, 200, 40}, {Picture1, 450, 100, 250, 270},
        {Label1, 50, 20, 150, 30},       {Option1, 25, 70, 200, 40},
        {Option2, 25, 130, 200, 40},     {Option3, 25, 200, 200, 40},
        // Below the category panel, clear of every control placed above.
        {cmdnigate, 450, 400, 250, 40},
        // In free room: the panel's strip below the options, and beside つかうひと.
        {lbljibun, 5, 242, 236, 24},
        {lblnamae, 260, 350, 185, 40},
        // Above the category panel, below the menu bar's おとなのかたへ.
        {cmdosirase, 450, 45, 250, 34},
    };
    for (const Row &r : rows) {
        // place_control takes width and height first, then left and top, unlike the order of the
        // fields in Row.
        place_control(r.control, scale_units(r.width), scale_units(r.height), scale_units(r.left),
                      scale_units(r.top));
    }

    const float scale = shared_state().layout_scale;
    const std::pair<QWidget *, const QString &> faces[] = {
        {Command4, kMincho},    {Command1, kMincho},     {Command2, kMincho},
        {cmdseiseki, kPGothic}, {cmdsiyousya, kPGothic}, {Label1, kPGothic},
        {Option1, kPGothic},    {Option2, kPGothic},     {Option3, kPGothic},
        {cmdnigate, kPGothic},
    };
    for (const auto &[control, face] : faces) {
        // The three mode buttons get 18 points and the rest get 16, each times layout_scale; at a
        // scale of 1.5 that gives 27 and 24.
        const float points =
            (control == Command4 || control == Command1 || control == Command2) ? 18.0f : 16.0f;
        control->setFont(japanese_font(face, scale * points, true));
    }
    // These three are sized outside the table; only the notice button passes false where every
    // other font passes true.
    lbljibun->setFont(japanese_font(kPGothic, scale * 11.0f, true));
    lblnamae->setFont(japanese_font(kPGothic, scale * 14.0f, true));
    cmdosirase->setFont(japanese_font(kPGothic, scale * 11.0f, false));
}

void frmhajime::offer_records(bool inUse)
{
    // The on and off entries mirror each other, so only the switch to the other state can be
    // chosen.
    mnuonsiyou->setEnabled(!inUse);
    mnunosiyou->setEnabled(inUse);
    cmdseiseki->setVisible(inUse);
    cmdsiyousya->setVisible(inUse);
    mnuseiseki->setEnabled(inUse);
    // The learner name depends on seiseki_siyou as well, so it is refreshed with the records
    // controls.
    show_learner_name();
}

void frmhajime::show_notice_mark()
{
    // The button is shown only while at least one parent notice is waiting.
    cmdosirase->setVisible(!waiting_parent_notices().isEmpty());
}

void frmhajime::read_notices()
{
    open_behind_adult_gate(this, [this] { read_parent_notices(this); });
}

void frmhajime::show_learner_name()
{
    const SharedState &state = shared_state();
    // The name is shown only when records are in use, a single learner is playing and the name is
    // not empty; " さん" is added after it.
    const bool shown =
        state.seiseki_siyou && state.solo_learner && !state.learner_name.isEmpty();
    lblnamae->setText(shown ? state.learner_name + QStringLiteral(" さん") : QString());
    lblnamae->setToolTip(shown ? QStringLiteral("いま あそんでいる ひと") : QString());
    lblnamae->setVisible(shown);
}

void frmhajime::start_quiz(QPushButton *modeButton)
{
    // Everything is disabled first so that the child cannot click again while the quiz screen is
    // opening.
    for (QPushButton *b : {Command4, Command2, Command1, cmdseiseki, cmdsiyousya, cmdnigate})
        b->setEnabled(false);
    // A null button means the practice path, which has already set kana_mode and the practice
    // flag; a mode button clears that flag.
    if (modeButton) {
        set_practice_next(false);
        shared_state().kana_mode = modeButton->text();
    }
    if (open_screen(ScreenId::Quiz)) {
        // The window is deleted on close, so nothing may touch it after this.
        close();
        return;
    }
    // The quiz could not open (it has told the child why): the start screen stays usable.
    for (QPushButton *b : {Command4, Command2, Command1, cmdseiseki, cmdsiyousya})
        b->setEnabled(true);
    offer_practice();
}

void frmhajime::start_practice()
{
    HistoryStore *history = existing_history_store();
    const QString learner = current_learner();
    // The button may be out of date, so without a history or answers it is just refreshed and no
    // quiz starts.
    if (!history || !history->has_answers(learner)) {
        offer_practice();
        return;
    }
    // The words never missed are asked in the script the child played last; a practice's own
    // script says where its missed words were missed, so it is passed over.
    QString mode = kHiraganaMode;
    const std::vector<QuizRow> quizzes = history->quizzes(learner);
    // The search runs from the newest quiz backwards. With quizzes [katakana quiz, practice], the
    // practice is skipped and the katakana mode is used; if every quiz is a practice or has no
    // mode, kHiraganaMode stays.
    const auto last = std::find_if(quizzes.rbegin(), quizzes.rend(), [](const QuizRow &q) {
        return !q.practice && !q.kana_mode.isEmpty();
    });
    if (last != quizzes.rend())
        mode = last->kana_mode;
    set_practice_next(true);
    shared_state().kana_mode = mode;
    // Passing null keeps the practice flag that was just set.
    start_quiz(nullptr);
}

void frmhajime::offer_practice()
{
    HistoryStore *history = existing_history_store();
    const bool on = history && history->has_answers(current_learner());
    cmdnigate->setEnabled(on);
    cmdnigate->setToolTip(on ? kPracticeTip : kNoPracticeTip);
    mnunigate->setEnabled(on);
    mnunigate->setToolTip(on ? kPracticeTip : kNoPracticeTip);
}

void frmhajime::choose_category(int categoryNo)
{
    // Choosing a category drops any own set and hides its label; the stored choice has an empty
    // set name.
    shared_state().category_no = static_cast<qint16>(categoryNo);
    shared_state().own_set.clear();
    lbljibun->hide();
    store_chosen_set({categoryNo, {}});
}

void frmhajime::keep_own_set()
{
    // own_set is copied and then cleared, so it is set again only when choose_own_set runs for a
    // set that can still be played.
    const QString own = shared_state().own_set;
    shared_state().own_set.clear();
    // A set deleted meanwhile (or since the last run) is quietly forgotten: どうぶつ stays.
    if (!own.isEmpty() && own_set_playable(program_folder(), own))
        choose_own_set(own);
}

void frmhajime::choose_category_from_menu(int categoryNo)
{
    // Choosing from the menu does not click the option button, so the matching option is checked
    // here; categoryNo must be 0 to 2 to index this array.
    QPushButton *options[] = {Option1, Option2, Option3};
    choose_category(categoryNo);
    options[categoryNo]->setChecked(true);
    // The current category's own entry is disabled, and the other two stay available.
    mnudoubutu->setEnabled(categoryNo != 0);
    mnutabemono->setEnabled(categoryNo != 1);
    mnusonota->setEnabled(categoryNo != 2);
}

void frmhajime::fill_own_sets_menu()
{
    // The submenu is rebuilt on every opening, so sets made or deleted in the meantime show up
    // correctly.
    mnujibun->clear();
    const std::vector<OwnSet> sets = list_own_sets(program_folder());
    if (sets.empty()) {
        QAction *none = add_action(mnujibun, "mnujibun_nasi", QStringLiteral("（まだありません）"));
        none->setEnabled(false);
        none->setToolTip(QStringLiteral("おとなのかたへ → もんだいをつくる でつくれます"));
    }
    for (const OwnSet &set : sets) {
        QAction *entry = mnujibun->addAction(set.name);
        entry->setObjectName(QStringLiteral("mnujibun:") + set.name);
        entry->setCheckable(true);
        entry->setChecked(set.name == shared_state().own_set);
        // A set with fewer than kMinPictures pictures is listed but cannot be chosen, and its
        // tooltip gives the minimum.
        if (set.pictures < kMinPictures) {
            entry->setEnabled(false);
            entry->setToolTip(QStringLiteral("えが %1 まいより すくないので、まだ あそべません")
                                  .arg(kMinPictures));
        }
        // The name is captured by value, because the set list is gone once this method returns.
        connect(entry, &QAction::triggered, this, [this, name = set.name] {
            choose_own_set(name);
            store_chosen_set({0, name});
        });
    }
}

void frmhajime::choose_own_set(const QString &name)
{
    shared_state().own_set = name;
    // None of the three categories is chosen now; a click on one goes back to it.
    m_options->setExclusive(false);
    for (QPushButton *option : {Option1, Option2, Option3})
        option->setChecked(false);
    m_options->setExclusive(true);
    // With no category chosen, all three menu categories can be picked again.
    mnudoubutu->setEnabled(true);
    mnutabemono->setEnabled(true);
    mnusonota->setEnabled(true);
    lbljibun->setText(QStringLiteral("じぶんのもんだい：") + name);
    lbljibun->setToolTip(name);
    lbljibun->show();
}

void frmhajime::show_records()
{
    // The pending flag is cleared before the records open.
    shared_state().record_pending = false;
    open_dialog(DialogId::Records, this);
}

void frmhajime::show_learners()
{
    open_dialog(DialogId::Learners, this);
    // Another learner has another history.
    offer_practice();
    show_learner_name();
}

void frmhajime::switch_records_on()
{
    const MessageAnswer answer =
        show_message(this, QStringLiteral("成績表について"),
                     {QStringLiteral("成績表を使用するにはMsflxgrd.ocxという"),
                      QStringLiteral("ファイルがシステムに必要です。"),
                      QStringLiteral("成績表を使用しますか。")},
                     MessageButtons::YesNo);
    // Records are switched on only on Yes; any other answer leaves everything as it was.
    if (answer != MessageAnswer::Yes)
        return;
    shared_state().seiseki_siyou = true;
    offer_records(true);
    store_seiseki_siyou();
}

void frmhajime::switch_records_off()
{
    shared_state().seiseki_siyou = false;
    offer_records(false);
    store_seiseki_siyou();
}

bool frmhajime::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the window handle go to the credits; a letter outside the trigger word
    // or any other key clears the buffer. Typing h-i-y-o-k-o in a row shows the credits message.
    if (event->type() == QEvent::KeyPress && watched == windowHandle()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (credits().key_pressed(key->key()))
            show_message(this, Credits::kTitle, {Credits::kLine});
    }
    // The event is always passed on, so the focused control still gets its key.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace piyo
