// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmsiyousya.h"

#include "adult_gate.h"
#include "app_exit.h"
#include "drawing.h"
#include "fonts.h"
#include "history_access.h"
#include "layout.h"
#include "learner_name.h"
#include "locked_change.h"
#include "menus.h"
#include "message_box.h"
#include "name_board_dialog.h"
#include "program_folder.h"
#include "screens.h"
#include "shared_state.h"
#include "text_file.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace piyo
{

namespace
{
const QString kTitle = QStringLiteral("がくしゅうするひとをえらびます");
// Room kept below the lowest control.
constexpr int kBottomMargin = 4;

QPushButton *make_button(QWidget *parent, const char *name, const QString &caption, quint32 back,
                         const QString &tip, double points, bool bold = false)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setToolTip(tip);
    button->setFont(japanese_font(kMincho, points, bold));
    paint_button(button, bgr(back));
    return button;
}
} // namespace

// Opens in everyone mode whatever the shared state held before. The window is centred at its
// design size, grown if the client area is too short, then fixed, and only after that is the
// learner list read.
frmsiyousya::frmsiyousya(QWidget *parent)
    : QDialog(parent),
      // The learner's answer history goes with them; the parent has already said yes.
      m_records(program_folder(), kSharedRecordsFile, &forget_learner_history)
{
    setObjectName(QStringLiteral("frmsiyousya"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    build_controls();
    build_menus();

    // Load.
    centre_on_screen(this, QSize(456, 246));
    // On a desktop whose title bar is tall, that outer size would cut off the bottom of
    // もどる and the list; the window then grows just enough to hold them.
    const int lowest = std::max(Command2->geometry().bottom(), List1->geometry().bottom());
    // The controls are placed in client coordinates below the menu bar, so the bar's height is
    // taken off the outer height. Example: if lowest is 217 and clientHeight comes to 215, then
    // 215 < 221, so the window is centred again 6 pixels taller.
    const int clientHeight = height() - layout()->menuBar()->sizeHint().height();
    if (clientHeight < lowest + kBottomMargin) {
        centre_on_screen(this, QSize(456, 246 + lowest + kBottomMargin - clientHeight));
    }
    // Locks whatever size was reached, so the window cannot be resized.
    setFixedSize(size());
    enter_program_folder();
    read_learners();
    // Option1 is checked without a click, so choose_everyone is called directly to set the
    // matching state.
    Option1->setChecked(true);
    choose_everyone();
    shared_state().solo_learner = false;
    shared_state().learner_name.clear();
    m_learner_mode = 0;
}

frmsiyousya::~frmsiyousya() = default;

void frmsiyousya::build_controls()
{
    // With zero margins and spacing, the client widget fills everything below the menu bar. That
    // is the area place_control positions the controls in.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *client = new QWidget(this);
    layout->addWidget(client);
    paint_back(this, bgr(0x0080FFFF));
    paint_back(client, bgr(0x0080FFFF));

    Option1 = make_button(client, "Option1", QStringLiteral("みんなでする"), 0x00FFFF00,
                          QStringLiteral("いろいろな人が自由にするとき"), 12);
    Option2 = make_button(client, "Option2", QStringLiteral("ひとりでする"), 0x00FFFF00,
                          QStringLiteral("自分だけの学習の記録をつけるとき"), 12);
    Option3 = make_button(client, "Option3", QStringLiteral("あたらしくする"), 0x00FFFF00,
                          QStringLiteral("学習者が新しくなるとき"), 12);
    // A QButtonGroup is exclusive by default, so the three checkable buttons behave as radio
    // buttons: checking one unchecks the others.
    auto *modes = new QButtonGroup(this);
    for (QPushButton *option : {Option1, Option2, Option3}) {
        option->setCheckable(true);
        modes->addButton(option);
    }
    cmddel = make_button(client, "cmddel", QStringLiteral("なまえをけす"), 0x00FF00FF,
                         QStringLiteral("学習者を消します。"), 12);
    Command2 = make_button(client, "Command2", QStringLiteral("もどる"), 0x0000FF00,
                           QStringLiteral("学習を始めます。"), 20.25, true);
    // Enter after typing a new name goes on, as もどる does.
    Command2->setDefault(true);

    Text1 = new QLineEdit(client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(japanese_font(kMincho, 15.75));
    // Gives eventFilter the name box's focus-in events, which turn both ways on again.
    Text1->installEventFilter(this);

    cmdmojiban = make_button(client, "cmdmojiban", QStringLiteral("あいう"), 0x0000FFFF,
                             QStringLiteral("もじの　ばんで　なまえを　かくよ"), 12);

    List1 = new QListWidget(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(japanese_font(kMincho, 15.75));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);

    place_control(Option1, 137, 33, 16, 8);
    place_control(Option2, 137, 33, 160, 8);
    place_control(Option3, 137, 33, 304, 8);
    place_control(cmddel, 137, 33, 304, 48);
    place_control(Text1, 217, 33, 16, 48);
    place_control(cmdmojiban, 60, 33, 238, 48);
    place_control(List1, 169, 130, 32, 88);
    place_control(Command2, 153, 105, 264, 104);
    // The opening state is everyone mode: nothing to delete, and the name box, kana board and list
    // are out of sight.
    cmddel->setEnabled(false);
    Text1->hide();
    cmdmojiban->hide();
    List1->hide();

    connect(Option1, &QPushButton::clicked, this, &frmsiyousya::choose_everyone);
    connect(Option2, &QPushButton::clicked, this, &frmsiyousya::choose_one);
    connect(Option3, &QPushButton::clicked, this, &frmsiyousya::choose_new);
    // The selection also changes to nothing when the list is cleared or deselected. The guard
    // keeps entry_selected, which looks up the item at selected_row(), from running with -1.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (selected_row() >= 0)
            entry_selected();
    });
    connect(Command2, &QPushButton::clicked, this, &frmsiyousya::go_back);
    connect(cmddel, &QPushButton::clicked, this, &frmsiyousya::delete_learner);
    connect(cmdmojiban, &QPushButton::clicked, this, &frmsiyousya::spell_on_board);
}

void frmsiyousya::build_menus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menubar"));
    // Setting the bar on the layout puts it above the client widget, which is why the constructor
    // measures the client height without it.
    static_cast<QVBoxLayout *>(layout())->setMenuBar(bar);
    QMenu *mnufile = add_menu(bar, "mnufile", QStringLiteral("えらぶ"));
    mnugakusyu = add_action(mnufile, "mnugakusyu", QStringLiteral("学習をする"));
    mnuend = add_action(mnufile, "mnuend", QStringLiteral("おわり"));
    connect(mnugakusyu, &QAction::triggered, this, &frmsiyousya::go_back);
    connect(mnuend, &QAction::triggered, this, [] { end_program(); });
    // The chosen learner's progress; everyone's while no learner is chosen.
    add_gated_menu_entry(bar, "mnusinchoku", QStringLiteral("学習のようす"), [this] {
        // A selection left in the list is ignored outside mode 1, since the list is then hidden or
        // unused.
        const int row = m_learner_mode == 1 ? selected_row() : -1;
        open_progress(this, row >= 0 ? List1->item(row)->text() : QString());
    });
}

QWidget *frmsiyousya::message_parent()
{
    // Messages raised while the dialog is still hidden, as during construction, go to the parent
    // widget when there is one.
    return isVisible() || !parentWidget() ? static_cast<QWidget *>(this) : parentWidget();
}

void frmsiyousya::read_learners()
{
    const LearnersRead read = m_records.read_learners();
    // Returning before show_learners leaves the list empty, and m_list_problem makes add_learner
    // refuse later as well.
    if (read.problem != ReadProblem::None) {
        // Everyone can still play; no learner can be chosen, added or deleted until the
        // list is mended, so the list file is never overwritten.
        m_list_problem = read.problem;
        Option2->setEnabled(false);
        Option3->setEnabled(false);
        show_message(message_parent(), kTitle,
                     unreadable_file_message(kLearnerListFile, read.problem) +
                         QStringList{QStringLiteral("いまは「みんなでする」だけが使えます。")});
        return;
    }
    show_learners(read.names);
}

void frmsiyousya::choose_everyone()
{
    // The list's selection is left as it is, but mode 0 ignores it in go_back and in the progress
    // menu entry.
    shared_state().solo_learner = false;
    Command2->setEnabled(true);
    cmddel->setEnabled(false);
    m_learner_mode = 0;
    shared_state().learner_name.clear();
    Text1->hide();
    cmdmojiban->hide();
    List1->hide();
}

// Going on waits for a choice: もどる and 学習をする stay off until entry_selected enables them for an
// acceptable entry.
void frmsiyousya::choose_one()
{
    shared_state().solo_learner = true;
    Command2->setEnabled(false);
    mnugakusyu->setEnabled(false);
    List1->show();
    m_learner_mode = 1;
    Text1->hide();
    cmdmojiban->hide();
}

void frmsiyousya::choose_new()
{
    shared_state().solo_learner = true;
    Command2->setEnabled(false);
    // A name being typed has no list entry to delete.
    cmddel->setEnabled(false);
    Text1->show();
    cmdmojiban->show();
    Text1->setFocus();
    // The name box getting the focus offers both ways on; do it here as well, since a
    // window that is not yet active hands out the focus only later.
    Command2->setEnabled(true);
    mnugakusyu->setEnabled(true);
    m_learner_mode = 2;
}

void frmsiyousya::spell_on_board()
{
    // The board only writes the name box: もどる checks the name as if it had been typed.
    if (const std::optional<QString> name = NameBoardDialog::ask(this, Text1->text()))
        Text1->setText(*name);
    // Focus returns to the name box, and the event filter turns both ways on again.
    Text1->setFocus();
}

void frmsiyousya::entry_selected()
{
    const QString name = List1->item(selected_row())->text();
    const std::optional<QStringList> refusal = learner_file_refusal(name);
    Command2->setEnabled(!refusal);
    mnugakusyu->setEnabled(!refusal);
    // Deleting stays possible even for a refused entry, so that a parent can take it off the list.
    cmddel->setEnabled(true);
    if (refusal) {
        show_message(this, kTitle,
                     QStringList{QStringLiteral("「%1」は、学習する人として えらべません。").arg(name)} +
                         *refusal +
                         QStringList{QStringLiteral("「なまえをけす」で一覧から消せます"
                                                    "（ほかのファイルは消しません）。")});
    }
}

bool frmsiyousya::eventFilter(QObject *watched, QEvent *event)
{
    // Returning the base result lets the focus event still reach the line edit.
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        Command2->setEnabled(true);
        mnugakusyu->setEnabled(true);
    }
    return QDialog::eventFilter(watched, event);
}

int frmsiyousya::selected_row() const
{
    // Single selection means at most one item is selected; -1 means none.
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

QStringList frmsiyousya::learners() const
{
    // Every name on screen, greyed entries included, so a new name is checked against them all.
    QStringList names;
    for (int i = 0; i < List1->count(); ++i)
        names.append(List1->item(i)->text());
    return names;
}

void frmsiyousya::go_back()
{
    switch (m_learner_mode) {
    case 0:
        shared_state().learner_name.clear();
        finish();
        return;
    case 1: {
        const int row = selected_row();
        // With no selection the name is empty. The screen stays open unless the learner name ends
        // up non-empty.
        const QString name = row >= 0 ? List1->item(row)->text() : QString();
        // Only a name that makes a file of its own in the program folder is handed on.
        shared_state().learner_name = learner_records_file_name(name) ? name : QString();
        if (!shared_state().learner_name.isEmpty())
            finish();
        return;
    }
    // Mode 2, and any other value, tries to add the typed name.
    default:
        add_learner();
        return;
    }
}

void frmsiyousya::show_learners(const QStringList &names)
{
    // Clearing drops the selection, which the selection guard absorbs.
    List1->clear();
    List1->addItems(names);
    // An entry that cannot name a file of its own stays in sight, greyed, so that a parent
    // can find it and take it off the list; it is never chosen.
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem *item = List1->item(i);
        if (const std::optional<QStringList> refusal = learner_file_refusal(item->text())) {
            // Greying only changes the colour. The entry can still be selected, and entry_selected
            // then refuses it and explains why.
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            item->setToolTip(refusal->join(u'\n'));
        }
    }
}

LockedRun frmsiyousya::locked_run(const QStringList &notDone)
{
    // notDone is captured by value, so the callable stays valid after this call returns. The lines
    // go to change_under_lock together with this screen, the title and the learner list file.
    return [this, notDone](const std::function<void()> &change) {
        return change_under_lock(this, kTitle, kLearnerListFile, notDone, change);
    };
}

bool frmsiyousya::show_changed(const LearnersStep &step)
{
    if (!step.ran)
        return false;
    // The list re-read under the lock turned out unreadable. The parent is told, and the list in
    // sight stays as it was.
    if (step.read.problem != ReadProblem::None) {
        show_message(this, kTitle, unreadable_file_message(kLearnerListFile, step.read.problem));
        return false;
    }
    show_learners(step.read.names);
    return true;
}

void frmsiyousya::add_learner()
{
    // Leading and trailing blanks are dropped, so the name stored and checked is the trimmed one.
    const QString name = Text1->text().trimmed();
    // A list that failed to read at opening is never rewritten: the same advice is shown again and
    // nothing changes.
    if (m_list_problem != ReadProblem::None) {
        show_message(this, kTitle, unreadable_file_message(kLearnerListFile, m_list_problem));
        return;
    }
    // Said at once for the list in sight; the list as it is now is checked under the lock.
    if (const std::optional<QStringList> refusal = learner_name_refusal(name, learners())) {
        show_message(this, kTitle, *refusal);
        Text1->setFocus();
        return;
    }

    // Another copy of the game may have added or deleted learners since this screen opened.
    const LearnersStep step = m_records.add_learner(
        name, locked_run({QStringLiteral("「%1」は、まだ学習者に入っていません。").arg(name),
                          QStringLiteral("少し待ってから、もう一度「もどる」をおしてください。")}));
    if (!show_changed(step))
        return;
    // show_changed has already shown the re-read list, so a refusal here, such as a name another
    // copy just added, matches what is in sight.
    if (step.refusal) {
        show_message(this, kTitle, *step.refusal);
        Text1->setFocus();
        return;
    }
    // The change was not saved, so no name is handed on and the screen stays open.
    if (!step.unsaved.isEmpty()) {
        show_message(this, kTitle, unsaved_file_message(step.unsaved));
        return;
    }
    // The new learner becomes the chosen one only after the list change came back with no refusal
    // and nothing unsaved.
    shared_state().learner_name = name;
    finish();
}

void frmsiyousya::delete_learner()
{
    const int row = selected_row();
    // Without a selection there is nothing to delete and no question is asked.
    if (row < 0)
        return;
    enter_program_folder();
    // Any answer but Yes, including closing the box, leaves everything as it is.
    if (show_message(this, QStringLiteral("学習者の削除"), {QStringLiteral("消していいですか。")},
                     MessageButtons::YesNo) != MessageAnswer::Yes)
        return;

    const QString name = List1->item(row)->text();
    const LearnersStep step = m_records.delete_learner(
        name, locked_run({QStringLiteral("「%1」は、まだ消していません。").arg(name),
                          QStringLiteral("少し待ってから、もう一度「なまえをけす」をおしてください。")}));
    if (!show_changed(step))
        return;
    if (!step.unsaved.isEmpty()) {
        show_message(this, kTitle, unsaved_file_message(kLearnerListFile));
        // The re-shown list has lost the selection. Selecting the name again runs entry_selected,
        // so deleting can be tried again at once.
        const QList<QListWidgetItem *> still = List1->findItems(name, Qt::MatchExactly);
        if (!still.isEmpty())
            List1->setCurrentItem(still.first(), QItemSelectionModel::ClearAndSelect);
        return;
    }
    // The learner is off the list, but their file could not be removed; the message names it.
    if (!step.file_kept.isEmpty()) {
        show_message(this, kTitle,
                     {QStringLiteral("ファイル「%1」を消せませんでした。").arg(step.file_kept)});
    }
    List1->clearSelection();
    // Selecting the last row runs entry_selected for it. With the list empty nothing is selected,
    // and delete_learner returns at once.
    if (List1->count() > 0)
        List1->setCurrentRow(List1->count() - 1, QItemSelectionModel::ClearAndSelect);
}

void frmsiyousya::finish()
{
    // Hides rather than closing or deleting. The holder reads is_closed and learner_mode
    // afterwards.
    m_closed = true;
    hide();
}

} // namespace piyo
