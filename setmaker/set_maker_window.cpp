// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_maker_window.h"

#include "cell_editor.h"
#include "cell_grid.h"
#include "drawing.h"
#include "folder_lock.h"
#include "fonts.h"
#include "grown_up_window.h"
#include "layout.h"
#include "message_box.h"
#include "own_sets.h"
#include "picture_import.h"
#include "program_folder.h"
#include "quiz_rules.h"
#include "screens.h"
#include "set_maker_controls.h"
#include "shared_state.h"
#include "shipped_picture_chooser.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace piyo
{

namespace
{
// The cells' pictures, small enough for the window to fit a 1024 x 768 screen.
int thumb_side()
{
    // The cells' small pictures are 40 design units on a side, scaled with the grown-up screens.
    return grown_up_pixels(40);
}
// The window is drawn to fill a 1024 x 768 screen but for this room for its frame.
constexpr QSize kFrameRoom(24, 60);
// The window's title, and the title of every message box the window shows.
const QString kTitle = QStringLiteral("もんだいをつくる");

QString sets_folder()
{
    return own_sets_folder(program_folder());
}
} // namespace

// build_controls must come first: refresh_sets fills cmbsets, and set_draft writes to txtsetname,
// m_grid and m_editor, all of which it creates.
SetMakerWindow::SetMakerWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetMakerWindow"));
    setWindowTitle(kTitle);
    // Lets image files be dropped on the window; dragEnterEvent and dropEvent handle them.
    setAcceptDrops(true);
    grow_with_screen(this, japanese_font(kGothic, 11));
    build_controls();
    refresh_sets();
    // Starts on an empty draft: no name, no pictures, not dirty, cell 0 selected.
    set_draft(SetDraft{}, QString());
    // Its design fills a 1024 x 768 screen; on a larger one it grows as its cells and keys
    // do, so that they fill it as they fill the smaller one. The window manager adds the
    // frame around this size.
    resize(
        grown_up_pixels(kGrownUpDesignScreen - kFrameRoom).boundedTo(screen_size() - kFrameRoom));
}

SetMakerWindow::~SetMakerWindow() = default;

// The side at which the editor shows a picture: 170 units at the quiz's scale, so the adult sees
// it as large as a child will in the quiz.
int SetMakerWindow::child_picture_side()
{
    float scale = shared_state().layout_scale;
    // A scale of zero or less counts as not yet set, and one is worked out from the screen's
    // height instead.
    if (scale <= 0)
        scale = layout_scale_for(screen_size().height());
    return scale_units(quiz_scale(scale, screen_size().width()), 170);
}

void SetMakerWindow::build_controls()
{
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("もんだいの名前："), this));
    txtsetname = make_edit("txtsetname", this);
    // The field cannot hold a name longer than the sets allow; other faults of the name are left
    // to the save's checks.
    txtsetname->setMaxLength(kMaxSetNameLength);
    txtsetname->setPlaceholderText(QStringLiteral("れい：きょうのことば"));
    top->addWidget(txtsetname, 1);
    QPushButton *cmdhozon = make_button("cmdhozon", QStringLiteral("保存する"), this);
    top->addWidget(cmdhozon);
    auto *sets_row = new QHBoxLayout;
    sets_row->addWidget(new QLabel(QStringLiteral("作ったもんだい："), this));
    cmbsets = new QComboBox(this);
    cmbsets->setObjectName(QStringLiteral("cmbsets"));
    cmbsets->setMinimumContentsLength(10);
    sets_row->addWidget(cmbsets, 1);
    QPushButton *cmdhiraku = make_button("cmdhiraku", QStringLiteral("開く"), this);
    QPushButton *cmdsakujo = make_button("cmdsakujo", QStringLiteral("消す"), this);
    QPushButton *cmdatarasiku = make_button("cmdatarasiku", QStringLiteral("新しく作る"), this);
    QPushButton *cmdtojiru = make_button("cmdtojiru", QStringLiteral("閉じる"), this);
    for (QPushButton *b : {cmdhiraku, cmdsakujo, cmdatarasiku, cmdtojiru})
        sets_row->addWidget(b);

    auto *middle = new QHBoxLayout;
    m_grid = new CellGrid(thumb_side(), this);
    connect(m_grid, &CellGrid::clicked, this, &SetMakerWindow::select_cell);
    middle->addWidget(m_grid);
    m_editor = new CellEditor(child_picture_side(), this);
    // A change of names only leaves the thumbnail as it is; a change of picture also redraws it.
    connect(m_editor, &CellEditor::names_changed, this, [this] { take_edited_cell(false); });
    connect(m_editor, &CellEditor::picture_changed, this, [this] { take_edited_cell(true); });
    connect(m_editor, &CellEditor::files_asked, this, &SetMakerWindow::choose_files);
    connect(m_editor, &CellEditor::game_pictures_asked, this, &SetMakerWindow::choose_shipped);
    middle->addWidget(m_editor, 1);

    lblcount = new QLabel(this);
    lblcount->setObjectName(QStringLiteral("lblcount"));
    lblstatus = new QLabel(this);
    lblstatus->setObjectName(QStringLiteral("lblstatus"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblcount);
    bottom->addStretch(1);
    bottom->addWidget(lblstatus);

    // The row for choosing a saved set goes above the name row; the cells and editor take the
    // spare height.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sets_row);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(build_board());
    layout->addLayout(bottom);

    connect(cmdhozon, &QPushButton::clicked, this, &SetMakerWindow::save);
    connect(cmdhiraku, &QPushButton::clicked, this, &SetMakerWindow::open_chosen);
    connect(cmdsakujo, &QPushButton::clicked, this, &SetMakerWindow::delete_chosen);
    connect(cmdatarasiku, &QPushButton::clicked, this, &SetMakerWindow::start_new);
    connect(cmdtojiru, &QPushButton::clicked, this, &SetMakerWindow::reject);
    // While set_draft fills the field, m_updating is set, so that filling it neither marks the
    // draft dirty nor writes the draft's name back.
    connect(txtsetname, &QLineEdit::textChanged, this, [this](const QString &name) {
        if (m_updating)
            return;
        // The draft keeps the trimmed name, so blanks typed at either end never reach the save.
        m_draft.name = name.trimmed();
        m_dirty = true;
        refresh_marks();
    });
}

QWidget *SetMakerWindow::build_board()
{
    auto *board = new QWidget(this);
    auto *layout = new QHBoxLayout(board);
    // The name field keeps the focus, so the adult can go on with the keyboard.
    m_kana = new KanaBoardView(KanaBoardView::Look::Keys, board);
    // A pressed key types its caption into the editor's name, as a keyboard would.
    connect(m_kana, &KanaBoardView::kana_pressed, this,
            [this](int cell) { m_editor->type_kana(m_kana->caption_at(cell)); });
    layout->addWidget(m_kana);
    auto *side = new QVBoxLayout;
    QPushButton *cmdbhira = make_button("cmdbhiragana", QStringLiteral("ひらがな"), board);
    QPushButton *cmdbkata = make_button("cmdbkatakana", QStringLiteral("カタカナ"), board);
    QPushButton *cmdbkesu = make_button("cmdbkesu", QStringLiteral("1字消す"), board);
    for (QPushButton *b : {cmdbhira, cmdbkata, cmdbkesu}) {
        // NoFocus keeps the focus in the name field while these buttons are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        side->addWidget(b);
    }
    side->addStretch(1);
    layout->addLayout(side);
    layout->addStretch(1);
    connect(cmdbhira, &QPushButton::clicked, this,
            [this] { m_kana->show_script(KanaScript::Hiragana); });
    connect(cmdbkata, &QPushButton::clicked, this,
            [this] { m_kana->show_script(KanaScript::Katakana); });
    connect(cmdbkesu, &QPushButton::clicked, m_editor, &CellEditor::erase_kana);
    return board;
}

// Replaces the whole draft; `editing` is the name it was opened under (empty for a new set), which
// a save may overwrite.
void SetMakerWindow::set_draft(const SetDraft &draft, const QString &editing)
{
    m_draft = draft;
    m_editing = editing;
    // Cleared before the field is filled, so a freshly opened or new draft counts as unchanged.
    m_dirty = false;
    m_updating = true;
    txtsetname->setText(draft.name);
    m_updating = false;
    // Every cell's small picture, not only the one selected: an opened set shows all its
    // pictures, a new one none of the last set's.
    for (int k = 0; k < kSetWords; ++k)
        show_thumb(k);
    // Also puts cell 0 in the editor.
    select_cell(0);
    refresh_marks();
}

void SetMakerWindow::select_cell(int k)
{
    // Clamped to a real cell: -1 selects cell 0, kSetWords selects the last.
    m_current = std::clamp(k, 0, kSetWords - 1);
    m_grid->choose(m_current);
    show_cell();
}

void SetMakerWindow::show_cell()
{
    m_editor->show_cell(m_draft.cells[static_cast<size_t>(m_current)]);
    show_thumb(m_current);
    refresh_marks();
}

void SetMakerWindow::take_edited_cell(bool pictureToo)
{
    // The editor's copy replaces the whole cell, names and picture together.
    m_draft.cells[static_cast<size_t>(m_current)] = m_editor->cell();
    m_dirty = true;
    if (pictureToo)
        show_thumb(m_current);
    refresh_marks();
}

void SetMakerWindow::show_thumb(int k)
{
    m_grid->show_picture(k, m_draft.cells[static_cast<size_t>(k)].picture);
}

void SetMakerWindow::refresh_marks()
{
    m_grid->mark(m_draft, m_current);
    // Only the selected cell's problem is written out; an empty string clears the editor's line.
    const std::optional<QString> here = cell_problem(m_draft, m_current);
    m_editor->show_problem(here.value_or(QString()));
    lblcount->setText(QStringLiteral("絵：%1まい（%2〜%3まい入れられます）")
                          .arg(m_draft.picture_count())
                          .arg(kMinPictures)
                          .arg(kSetWords));
}

void SetMakerWindow::refresh_sets()
{
    // The chosen name is chosen again after the refill if it still exists, e.g. after a save or
    // the deletion of another set.
    const QString chosen = cmbsets->currentText();
    cmbsets->clear();
    for (const OwnSet &set : list_own_sets(program_folder()))
        cmbsets->addItem(set.name);
    const int again = cmbsets->findText(chosen);
    if (again >= 0)
        cmbsets->setCurrentIndex(again);
}

// Pictures fill cells from the selected one on: each goes to k, then k moves to the next cell
// without a picture. With cell 3 selected and cells 4 and 5 already filled, two files go to 3 and
// 6. The selected cell is filled even if it already has a picture.
void SetMakerWindow::add_picture_files(const QStringList &paths)
{
    QStringList refused;
    int k = m_current;
    for (const QString &path : paths) {
        const ImportedPicture imported = import_picture(path);
        // An unreadable file uses no cell; its reasons are collected and shown with the others at
        // the end.
        if (imported.image.isNull()) {
            refused += imported.refusal;
            continue;
        }
        // Checked only once a picture has been read, so that a file refused for its own fault is
        // still named; the first picture beyond the last cell stops the loop, and later files are
        // not tried.
        if (k >= kSetWords) {
            refused << QStringLiteral("48まいをこえた絵は入れられませんでした。");
            break;
        }
        select_cell(k);
        m_editor->set_picture_source(imported.image);
        k = next_empty_cell(m_draft, k);
    }
    if (!refused.isEmpty())
        show_message(this, kTitle, refused);
}

void SetMakerWindow::take_shipped_picture(const QString &setName, int k)
{
    // Pictures from the game come from the shipped sets, looked for in the program folder.
    PictureSetLoad load = load_picture_set(program_folder(), own_set_files(setName));
    if (!load.set) {
        show_message(this, kTitle, {QStringLiteral("ゲームの絵を読み込めませんでした。"), load.error});
        return;
    }
    // A KeptPictures made for this one picture: it reads picture k from the set's cells file where
    // one fits, else from the sheet.
    m_editor->set_picture_source(KeptPictures(*load.set).picture(k));
    DraftCell &cell = m_draft.cells[static_cast<size_t>(m_current)];
    // Names come along with the picture only into a cell with no names yet; names the adult has
    // typed stay.
    if (cell.hiragana.isEmpty() && cell.katakana.isEmpty()) {
        // Record k sits in column k / 6, row k % 6: k = 13 is column 2, row 1.
        const int c = k / kSetRows, r = k % kSetRows;
        cell.hiragana = load.set->words.hiragana_words[c][r];
        cell.katakana = load.set->words.katakana_words[c][r];
        cell.kind = load.set->words.word_kinds[c][r];
        cell.others = load.set->words.other_words[c][r];
        // Puts the copied names into the editor and redraws the cell's marks.
        show_cell();
    }
}

// Files chosen here go the same way as dropped ones, from the selected cell on.
void SetMakerWindow::choose_files()
{
    // SVG only where this Qt reads it (a Windows build may lack the module).
    QString patterns = QStringLiteral("*.png *.jpg *.jpeg *.bmp");
    if (QImageReader::supportedImageFormats().contains("svg"))
        patterns += QStringLiteral(" *.svg");
    const QStringList paths =
        ask_files_to_open(this, QStringLiteral("絵をえらぶ"), QDir::homePath(),
                          QStringLiteral("画像 (%1)").arg(patterns));
    if (!paths.isEmpty())
        add_picture_files(paths);
}

void SetMakerWindow::choose_shipped()
{
    const QList<std::pair<QString, int>> chosen = choose_shipped_pictures(this, program_folder());
    if (!chosen.isEmpty())
        take_shipped_pictures(chosen);
}

// The same walk over cells as add_picture_files; each pair is a shipped set's name and a record in
// it. Past the last cell, the rest are left out with one message.
void SetMakerWindow::take_shipped_pictures(const QList<std::pair<QString, int>> &pictures)
{
    int k = m_current;
    for (const auto &[setName, cell] : pictures) {
        if (k >= kSetWords) {
            show_message(this, kTitle, {QStringLiteral("48まいをこえた絵は入れられませんでした。")});
            return;
        }
        select_cell(k);
        take_shipped_picture(setName, cell);
        k = next_empty_cell(m_draft, k);
    }
}

void SetMakerWindow::save()
{
    // The name is read from the field again, so the save uses what is shown.
    m_draft.name = txtsetname->text().trimmed();
    // m_editing lets the save overwrite the set opened under that name and no other.
    const SaveOutcome outcome = save_own_set(sets_folder(), m_draft, m_editing);
    if (!outcome.saved) {
        show_message(this, kTitle, outcome.message);
        return;
    }
    // From now on the draft is that saved set. A draft saved under a new name becomes a new set;
    // the set it was opened as stays on disk.
    m_editing = m_draft.name;
    m_dirty = false;
    refresh_sets();
    cmbsets->setCurrentIndex(cmbsets->findText(m_editing));
    lblstatus->setText(QStringLiteral("「%1」を保存しました。").arg(m_editing));
}

// True without unsaved changes; otherwise only if the adult answers yes to dropping them.
bool SetMakerWindow::may_discard()
{
    if (!m_dirty)
        return true;
    return show_message(this, kTitle,
                        {QStringLiteral("保存していない変更があります。"),
                         QStringLiteral("変更をすててよろしいですか。")},
                        MessageButtons::YesNo) == MessageAnswer::Yes;
}

void SetMakerWindow::open_chosen()
{
    const QString name = cmbsets->currentText();
    // Nothing happens with no set listed or if the adult keeps the changes.
    if (name.isEmpty() || !may_discard())
        return;
    QString error;
    const std::optional<SetDraft> draft = open_own_set(sets_folder(), name, &error);
    if (!draft) {
        show_message(this, kTitle, {QStringLiteral("もんだいを開けませんでした。"), error});
        return;
    }
    set_draft(*draft, name);
    lblstatus->setText(QStringLiteral("「%1」を開きました。").arg(name));
}

void SetMakerWindow::start_new()
{
    if (!may_discard())
        return;
    set_draft(SetDraft{}, QString());
    lblstatus->clear();
}

void SetMakerWindow::delete_chosen()
{
    const QString name = cmbsets->currentText();
    if (name.isEmpty())
        return;
    // A set is deleted only after a yes, since it cannot be brought back.
    if (show_message(this, kTitle,
                     {QStringLiteral("「%1」を消します。").arg(name),
                      QStringLiteral("消したもんだいは元にもどせません。よろしいですか。")},
                     MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (!delete_own_set(sets_folder(), name)) {
        // Where a folder stands in place of the lock file, the message for a blocked lock is added
        // to say why.
        const QString lock = QDir(sets_folder()).filePath(kSetsLockFile);
        show_message(this, kTitle,
                     QStringList{QStringLiteral("「%1」を消せませんでした。").arg(name)} +
                         (QFileInfo(lock).isDir() ? lock_blocked_message(lock) : QStringList{}));
        return;
    }
    // What is on screen is no longer an opened set; with no editing name, saving it again is the
    // save of a new set.
    if (name == m_editing)
        m_editing.clear(); // what is on screen can still be saved as a new set
    // The set the game had chosen is forgotten when it is the one deleted.
    if (shared_state().own_set == name)
        shared_state().own_set.clear();
    refresh_sets();
    lblstatus->setText(QStringLiteral("「%1」を消しました。").arg(name));
}

// The 閉じる button and Escape both come here, so unsaved changes are asked about before the window
// closes.
void SetMakerWindow::reject()
{
    if (may_discard())
        QDialog::reject();
}

void SetMakerWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag with URLs is accepted; files that are not pictures are refused only when dropped.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void SetMakerWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    // Only local files are taken; other URLs are left out silently.
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    add_picture_files(paths);
    event->acceptProposedAction();
}

void register_set_maker()
{
    // The window is modal and lives on the stack only while exec runs: each opening starts from an
    // empty draft.
    set_dialog_opener(DialogId::SetMaker, [](QWidget *parent) {
        SetMakerWindow maker(parent);
        maker.exec();
    });
}

} // namespace piyo
