// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmkekka.h"

#include "adult_gate.h"
#include "clock.h"
#include "drawing.h"
#include "fonts.h"
#include "history_access.h"
#include "layout.h"
#include "locked_change.h"
#include "menus.h"
#include "message_box.h"
#include "name_board_dialog.h"
#include "program_folder.h"
#include "records_grid.h"
#include "screens.h"
#include "shared_state.h"
#include "text_file.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace piyo
{

namespace
{
const QString kTitle = QStringLiteral("ぴよもじ　２");

QPushButton *make_button(QWidget *parent, const QString &name, const QString &caption, quint32 back)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFont(japanese_font(kPGothic, 9));
    paint_button(button, bgr(back));
    return button;
}
} // namespace

frmkekka::frmkekka(QWidget *parent)
    : QDialog(parent), m_records(program_folder(), current_records_file_name())
{
    setObjectName(QStringLiteral("frmkekka"));
    setWindowTitle(QStringLiteral("ぴよもじ　２　せいせきだよ"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(japanese_font(kGothic, 9));
    build_controls();
    build_menus();

    // Load.
    enter_program_folder();
    m_file_name = m_records.records_file();
    centre_on_screen(this, QSize(640, 480));
    lay_out_records();
    // With a quiz pending, the file is read, the quiz appended and the file saved in one step
    // under the lock, so that a quiz another computer stores at the same moment stays.
    if (shared_state().record_pending)
        add_record();
    else
        read_records();
    Grid1->fit_date_column();
    lblnamae->setText(QStringLiteral("あなたの名前をかいてね。"));
    // Only a learner's own file starts with the learner's name. A learner screen closed by its
    // close box leaves solo_learner set with no name, and the table is everyone's: the name
    // box then keeps the last record's name, which OK would otherwise erase.
    if (shared_state().solo_learner && m_file_name != kSharedRecordsFile)
        txtnamae->setText(shared_state().learner_name);
}

frmkekka::~frmkekka() = default;

void frmkekka::build_controls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(this);
    layout->addWidget(m_client);
    const QColor window = palette().color(QPalette::Base);
    const QColor windowText = palette().color(QPalette::Text);
    paint_back(this, window);
    paint_back(m_client, window);

    lblnamae = new QLabel(m_client);
    lblnamae->setObjectName(QStringLiteral("lblnamae"));
    lblnamae->setFont(japanese_font(kPGothic, 9));
    paint_back(lblnamae, window, windowText);

    txtnamae = new QLineEdit(m_client);
    txtnamae->setObjectName(QStringLiteral("txtnamae"));
    txtnamae->setFont(japanese_font(kPGothic, 9));
    txtnamae->installEventFilter(this);

    m_years = new QButtonGroup(this);
    m_years->setExclusive(true);

    Grid1 = new RecordsGrid(m_client);

    cmdkesu = make_button(m_client, QStringLiteral("cmdkesu"), QStringLiteral("けす"), 0x0000FFFF);
    cmdok = make_button(m_client, QStringLiteral("cmdok"), QStringLiteral("OK"), 0x0000FF00);
    cmdok->setDefault(true);
    cmdmojiban =
        make_button(m_client, QStringLiteral("cmdmojiban"), QStringLiteral("あいう"), 0x0000FFFF);
    cmdmojiban->setToolTip(QStringLiteral("もじの　ばんで　なまえを　かくよ"));
    connect(cmdok, &QPushButton::clicked, this, &frmkekka::ok);
    // The board only writes the name box: OK checks the name as if it had been typed.
    connect(cmdmojiban, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> name = NameBoardDialog::ask(this, txtnamae->text()))
            txtnamae->setText(*name);
        txtnamae->setFocus();
    });
    connect(cmdkesu, &QPushButton::clicked, this, &frmkekka::clear);
}

void frmkekka::build_menus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menubar"));
    static_cast<QVBoxLayout *>(layout())->setMenuBar(bar);

    QMenu *mnufile = add_menu(bar, "mnufile", QStringLiteral("えらぶ(&F)"));
    mnukesu = add_action(mnufile, "mnukesu", QStringLiteral("せいせきをけす(&K)"));
    mnukesu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuend = add_action(mnufile, "mnuend", QStringLiteral("おわる(&X)"));
    mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuhelp = add_action(bar, "mnuhelp", QStringLiteral("つかいかた(&H)"));
    add_gated_menu_entry(bar, "mnusinchoku", QStringLiteral("学習のようす"),
                         [this] { open_progress(this, current_learner()); });

    connect(mnukesu, &QAction::triggered, this, &frmkekka::clear);
    connect(mnuend, &QAction::triggered, this, &frmkekka::ok);
    connect(mnuhelp, &QAction::triggered, this, &frmkekka::show_help);
}

void frmkekka::lay_out_records()
{
    place_control(Grid1, 580, 260, 30, 80);
    place_control(lblnamae, 200, 20, 50, 20);
    place_control(txtnamae, 150, 20, 300, 20);
    place_control(cmdmojiban, 56, 28, 456, 16);
    place_control(cmdkesu, 100, 40, 250, 350);
    place_control(cmdok, 100, 40, 400, 350);
    const QStringList &years = school_years();
    for (int i = 0; i < years.size(); ++i) {
        // Every option is a copy of the first: same colour, style and font.
        auto *option =
            make_button(m_client, QStringLiteral("op1(%1)").arg(i), QString(), 0x00FF00FF);
        option->setCheckable(true);
        m_years->addButton(option, i);
        connect(option, &QPushButton::clicked, this, [this, i] { choose_school_year(i); });
        place_control(option, 50, 20, 50 * (i + 1), 50);
        option->setVisible(true);
        op1.append(option);
    }
    for (int i = 0; i < op1.size(); ++i)
        op1[i]->setText(years[i]);
    op1[0]->setChecked(true);
    m_school_year = years[0];
}

QString frmkekka::cell(int row, int column) const
{
    return Grid1->cell(row, column);
}

QWidget *frmkekka::message_parent()
{
    // While loaded hidden, a message belongs over the screen that loaded the table.
    return isVisible() || !parentWidget() ? static_cast<QWidget *>(this) : parentWidget();
}

void frmkekka::read_records()
{
    const RecordsRead read = m_records.read();
    show_records(read);
    if (m_unreadable) {
        tell_unreadable();
        return;
    }
    prefill_from(read.records);
}

void frmkekka::show_records(const RecordsRead &read)
{
    m_problem = read.problem;
    m_unreadable = read.problem != ReadProblem::None;
    QList<Record> rows;
    if (!m_unreadable)
        rows = read.records;
    if (const std::optional<OwnRecord> &own = m_records.own(); own && !own->stored)
        rows.append(own->fields);
    Grid1->show_records(rows);
    m_record_count = static_cast<qint16>(rows.size());
}

void frmkekka::prefill_from(const QList<Record> &records)
{
    if (records.isEmpty())
        return;
    txtnamae->setText(records.last()[kName]);
    select_school_year(records.last()[kSchoolYear]);
}

void frmkekka::tell_unreadable()
{
    QStringList lines = unreadable_file_message(m_file_name, m_problem);
    if (shared_state().record_pending)
        lines.append(QStringLiteral("今回の成績は記録されません。"));
    show_message(message_parent(), kTitle, lines);
}

void frmkekka::select_school_year(const QString &text)
{
    // A school year that is none of the six shows as, and is saved as, the first.
    m_school_year = school_year_or_first(text);
    op1[school_years().indexOf(m_school_year)]->setChecked(true);
}

void frmkekka::choose_school_year(int index)
{
    m_school_year = op1[index]->text();
}

Record frmkekka::new_quiz() const
{
    const SharedState &s = shared_state();
    // The whole short date: cut to a fixed length it would lose the day of a four-digit year.
    // A にがてなことば quiz says so in its script's text; the record keeps its five fields.
    const QString script =
        practice_next() ? QStringLiteral("にがて・") + s.kana_mode : s.kana_mode;
    return {s.learner_name, today_short_date(), m_school_year, script,
            score_text(s.correct_count)};
}

LockedRun frmkekka::locked_run(const QStringList &notDone)
{
    return [this, notDone](const std::function<void()> &change) {
        return change_under_lock(message_parent(), kTitle, m_file_name, notDone, change);
    };
}

void frmkekka::add_record()
{
    // Without the lock the quiz still shows, unsaved, and OK tries to save it again.
    const RecordsStep step = m_records.add(
        new_quiz(),
        locked_run({QStringLiteral("今回の成績は、まだ保存されていません。"),
                    QStringLiteral("「せいせきを見る」で OK をおすと、もう一度保存します。")}));
    // The name box and the school year as the records before the quiz leave them.
    if (const std::optional<OwnRecord> &own = m_records.own())
        prefill_from(step.read.records.mid(0, own->index));
    show_records(step.read);
    if (m_unreadable)
        tell_unreadable();
    else if (step.saved != SaveStatus::Ok)
        show_message(message_parent(), kTitle, unsaved_file_message(m_file_name));
}

void frmkekka::write_records(const QString &name)
{
    const std::optional<OwnRecord> &own = m_records.own();
    QStringList notDone{QStringLiteral("成績は前のままです。")};
    if (own) {
        notDone = {own->stored ? QStringLiteral("名前と学年は、まだ保存されていません。")
                               : QStringLiteral("今回の成績は、まだ保存されていません。"),
                   QStringLiteral("成績の表を開いて、もう一度 OK をおしてください。")};
    }
    const RecordsStep step = m_records.rename_own(name, m_school_year, locked_run(notDone));
    if (!step.ran)
        return;
    show_records(step.read);
    if (m_unreadable) {
        if (m_records.own())
            tell_unreadable();
    } else if (step.saved != SaveStatus::Ok) {
        show_message(message_parent(), kTitle, unsaved_file_message(m_file_name));
    }
}

void frmkekka::ok()
{
    const QString name = storable_name(txtnamae->text());
    if (m_records.own() && !is_cp932_encodable(name)) {
        // Stay open so the name can be mended rather than lost.
        show_message(this, kTitle,
                     {QStringLiteral("この名前には、記録できない文字が入っています。"),
                      QStringLiteral("ほかの文字で書いてね。")});
        txtnamae->setFocus();
        return;
    }
    txtnamae->setText(name);
    hide();
    write_records(name);
    if (!shared_state().record_pending)
        finish();
}

void frmkekka::clear()
{
    // A file that was not read as records may be anything (a parent's file, another
    // program's): it is never emptied, only explained again.
    if (m_unreadable) {
        show_message(this, kTitle, unreadable_file_message(m_file_name, m_problem));
        return;
    }
    if (show_message(this, kTitle, {QStringLiteral("成績を消していいですか。")},
                     MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (!del_tokuten())
        return;
    Grid1->show_records({});
    m_record_count = 0;
    m_records.forget_own();
    shared_state().record_pending = false;
    finish();
}

bool frmkekka::del_tokuten()
{
    if (m_unreadable)
        return false;
    const RecordsStep step = m_records.clear(locked_run({QStringLiteral("成績は消していません。")}));
    if (!step.ran)
        return false;
    if (step.saved != SaveStatus::Ok)
        show_message(message_parent(), kTitle, unsaved_file_message(m_file_name));
    return true;
}

void frmkekka::show_help()
{
    show_message(this, QStringLiteral("成績について"),
                 {QStringLiteral("成績は１００回まで記録できます"),
                  QStringLiteral("成績を部分的に消すことはできません。")});
}

void frmkekka::show_full_message()
{
    if (isVisible() && m_record_count > kMaxRecords) {
        show_message(this, QStringLiteral("いっぱいだよ"),
                     {QStringLiteral("これ以上成績を保存できません。"),
                      QStringLiteral("今までの成績を消してね。")});
    }
}

void frmkekka::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the table is in sight, not while it is still appearing; once each showing, since
    // the message box itself hands the activation back.
    QTimer::singleShot(0, this, &frmkekka::show_full_message);
}

void frmkekka::close_box()
{
    // With a quiz pending, closing acts as OK: the table stays loaded, so showing it again
    // does not append the quiz a second time. Otherwise it closes without saving.
    if (shared_state().record_pending)
        ok();
    else
        finish();
}

void frmkekka::closeEvent(QCloseEvent *event)
{
    if (m_closed || !isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    close_box();
}

void frmkekka::reject()
{
    close_box();
}

void frmkekka::finish()
{
    m_closed = true;
    hide();
}

bool frmkekka::eventFilter(QObject *watched, QEvent *event)
{
    // The menu shortcuts work in the name box too, ahead of its own editing keys.
    if (watched == txtnamae && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        if (pressed == mnukesu->shortcut() || pressed == mnuend->shortcut()) {
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace piyo
