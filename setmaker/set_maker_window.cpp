// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_maker_window.h"

#include "cell_grid.h"
#include "drawing.h"
#include "folder_lock.h"
#include "fonts.h"
#include "layout.h"
#include "message_box.h"
#include "own_sets.h"
#include "picture_cropper.h"
#include "picture_import.h"
#include "program_folder.h"
#include "quiz_rules.h"
#include "screens.h"
#include "shared_state.h"
#include "shipped_picture_chooser.h"
#include "spelling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <cmath>
#include <QVBoxLayout>

namespace piyo
{

namespace
{
// The cells' pictures: smaller on a 768-line screen, so that the screen fits on it.
int thumb_side()
{
    return screen_size().height() < 900 ? 40 : 56;
}
const QString kTitle = QStringLiteral("もんだいをつくる");

QString sets_folder()
{
    return own_sets_folder(program_folder());
}

QPushButton *make_button(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLineEdit *make_edit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}
} // namespace

SetMakerWindow::SetMakerWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetMakerWindow"));
    setWindowTitle(kTitle);
    setAcceptDrops(true);
    const double grow = grown_up_scale(screen_size());
    setFont(japanese_font(kGothic, 11 * grow));
    build_controls();
    refresh_sets();
    set_draft(SetDraft{}, QString());
    // Big enough for the quiz-sized preview, small enough for a 1024 x 768 screen, and
    // growing with a larger one. Room is left for the window's frame, which the window
    // manager adds around this size.
    resize(std::min(screen_size().width() - 24,
                    int(760 * grow) + child_picture_side() + 8 * thumb_side()),
           std::min(screen_size().height() - 60, int(720 * grow)));
}

SetMakerWindow::~SetMakerWindow() = default;

int SetMakerWindow::child_picture_side()
{
    float scale = shared_state().layout_scale;
    if (scale <= 0)
        scale = layout_scale_for(screen_size().height());
    return scale_units(quiz_scale(scale, screen_size().width()), 170);
}

void SetMakerWindow::build_controls()
{
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("もんだいの名前："), this));
    txtsetname = make_edit("txtsetname", this);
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
    middle->addWidget(build_cell_editor(), 1);

    lblcount = new QLabel(this);
    lblcount->setObjectName(QStringLiteral("lblcount"));
    lblstatus = new QLabel(this);
    lblstatus->setObjectName(QStringLiteral("lblstatus"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblcount);
    bottom->addStretch(1);
    bottom->addWidget(lblstatus);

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
    connect(txtsetname, &QLineEdit::textChanged, this, [this](const QString &name) {
        if (m_updating)
            return;
        m_draft.name = name.trimmed();
        m_dirty = true;
        refresh_marks();
    });
}

QWidget *SetMakerWindow::build_cell_editor()
{
    auto *editor = new QWidget(this);
    auto *layout = new QGridLayout(editor);

    const int side = child_picture_side();
    piccrop = new PictureCropper(editor);
    piccrop->setObjectName(QStringLiteral("piccrop"));
    piccrop->setFixedSize(side, side);
    sldzoom = new QSlider(Qt::Horizontal, editor);
    sldzoom->setObjectName(QStringLiteral("sldzoom"));
    sldzoom->setRange(100, static_cast<int>(PictureCropper::kMaxZoom * 100));
    sldzoom->setToolTip(QStringLiteral("絵を大きくする"));
    picsmall = new QLabel(editor);
    picsmall->setObjectName(QStringLiteral("picsmall"));
    const int small = scale_units(static_cast<float>(side) / 170.0f, 32);
    picsmall->setFixedSize(small, small);
    picsmall->setToolTip(QStringLiteral("ならんだ絵の大きさ"));

    auto *picture_column = new QVBoxLayout;
    picture_column->addWidget(new QLabel(QStringLiteral("子どもに見える大きさ："), editor));
    picture_column->addWidget(piccrop);
    picture_column->addWidget(sldzoom);
    picture_column->addWidget(picsmall);
    QPushButton *cmdfile = make_button("cmdfile", QStringLiteral("画像ファイルから…"), editor);
    QPushButton *cmdgame = make_button("cmdgame", QStringLiteral("ゲームの絵から…"), editor);
    QPushButton *cmdhazusu = make_button("cmdhazusu", QStringLiteral("この絵をはずす"), editor);
    for (QPushButton *b : {cmdfile, cmdgame, cmdhazusu})
        picture_column->addWidget(b);
    picture_column->addStretch(1);
    layout->addLayout(picture_column, 0, 0, 8, 1);

    txthiragana = make_edit("txthiragana", editor);
    txtkatakana = make_edit("txtkatakana", editor);
    txthoka = make_edit("txthoka", editor);
    txthoka->setPlaceholderText(QStringLiteral("れい：おうち、いえ"));
    chkkatakana = new QCheckBox(QStringLiteral("カタカナで書くことば"), editor);
    chkkatakana->setObjectName(QStringLiteral("chkkatakana"));
    layout->addWidget(new QLabel(QStringLiteral("ひらがな："), editor), 0, 1);
    layout->addWidget(txthiragana, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("カタカナ："), editor), 1, 1);
    layout->addWidget(txtkatakana, 1, 2);
    layout->addWidget(chkkatakana, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("ほかの言い方："), editor), 3, 1);
    layout->addWidget(txthoka, 3, 2);
    lblmondai = new QLabel(editor);
    lblmondai->setObjectName(QStringLiteral("lblmondai"));
    lblmondai->setWordWrap(true);
    lblmondai->setMinimumWidth(160);
    paint_back(lblmondai, palette().color(QPalette::Window), Qt::red);
    layout->addWidget(lblmondai, 4, 1, 1, 2);
    layout->setRowStretch(7, 1);
    layout->setColumnStretch(2, 1);

    connect(piccrop, &PictureCropper::changed, this, &SetMakerWindow::picture_changed);
    connect(sldzoom, &QSlider::valueChanged, this, [this](int value) {
        if (!m_updating)
            piccrop->zoom_to(value / 100.0);
    });
    connect(cmdfile, &QPushButton::clicked, this, &SetMakerWindow::choose_files);
    connect(cmdgame, &QPushButton::clicked, this, &SetMakerWindow::choose_shipped);
    connect(cmdhazusu, &QPushButton::clicked, this, &SetMakerWindow::remove_picture);
    for (QLineEdit *edit : {txthiragana, txtkatakana, txthoka}) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { names_edited(edit); });
    }
    connect(chkkatakana, &QCheckBox::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        m_draft.cells[static_cast<size_t>(m_current)].kind = on ? 1 : 0;
        m_dirty = true;
    });
    m_typing_into = txthiragana;
    return editor;
}

QWidget *SetMakerWindow::build_board()
{
    auto *board = new QWidget(this);
    auto *layout = new QHBoxLayout(board);
    // The name field keeps the focus, so the adult can go on with the keyboard.
    m_kana = new KanaBoardView(KanaBoardView::Look::Keys, board);
    connect(m_kana, &KanaBoardView::kana_pressed, this, &SetMakerWindow::type_kana);
    layout->addWidget(m_kana);
    auto *side = new QVBoxLayout;
    QPushButton *cmdbhira = make_button("cmdbhiragana", QStringLiteral("ひらがな"), board);
    QPushButton *cmdbkata = make_button("cmdbkatakana", QStringLiteral("カタカナ"), board);
    QPushButton *cmdbkesu = make_button("cmdbkesu", QStringLiteral("1字消す"), board);
    for (QPushButton *b : {cmdbhira, cmdbkata, cmdbkesu}) {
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
    connect(cmdbkesu, &QPushButton::clicked, this, &SetMakerWindow::erase_kana);
    return board;
}

QLineEdit *SetMakerWindow::typing_into()
{
    // The board's keys take no focus, so the name field used last still has it.
    for (QLineEdit *edit : {txthiragana, txtkatakana, txthoka}) {
        if (focusWidget() == edit)
            m_typing_into = edit;
    }
    return m_typing_into;
}

void SetMakerWindow::type_kana(int cell)
{
    typing_into()->insert(m_kana->caption_at(cell));
}

void SetMakerWindow::erase_kana()
{
    typing_into()->backspace();
}

void SetMakerWindow::set_draft(const SetDraft &draft, const QString &editing)
{
    m_draft = draft;
    m_editing = editing;
    m_dirty = false;
    m_updating = true;
    txtsetname->setText(draft.name);
    m_updating = false;
    // Every cell's small picture, not only the one selected: an opened set shows all its
    // pictures, a new one none of the last set's.
    for (int k = 0; k < kSetWords; ++k)
        show_thumb(k);
    select_cell(0);
    refresh_marks();
}

void SetMakerWindow::select_cell(int k)
{
    m_current = std::clamp(k, 0, kSetWords - 1);
    m_grid->choose(m_current);
    show_cell();
}

void SetMakerWindow::show_cell()
{
    const DraftCell &cell = m_draft.cells[static_cast<size_t>(m_current)];
    m_updating = true;
    // An earlier cell's crop is kept as cut; this one starts from its kept picture.
    piccrop->set_source(cell.picture);
    reset_zoom(cell.picture.size());
    txthiragana->setText(cell.hiragana);
    txtkatakana->setText(cell.katakana);
    txthoka->setText(cell.others.join(QStringLiteral("、")));
    chkkatakana->setChecked(cell.kind == 1);
    m_updating = false;
    m_follow = names_follow(cell);
    show_picture();
}

void SetMakerWindow::reset_zoom(const QSize &picture)
{
    // Down to the whole picture, so that a wide photo need not lose its sides.
    sldzoom->setRange(static_cast<int>(std::floor(whole_picture_zoom(picture) * 100)),
                      static_cast<int>(PictureCropper::kMaxZoom * 100));
    sldzoom->setValue(100);
}

void SetMakerWindow::set_picture_source(const QImage &image)
{
    m_updating = true;
    reset_zoom(image.size());
    m_updating = false;
    piccrop->set_source(image);
    m_dirty = true;
}

void SetMakerWindow::picture_changed()
{
    if (m_updating)
        return;
    m_draft.cells[static_cast<size_t>(m_current)].picture = piccrop->picture();
    m_dirty = true;
    show_picture();
}

void SetMakerWindow::show_picture()
{
    const DraftCell &cell = m_draft.cells[static_cast<size_t>(m_current)];
    const QPixmap small = cell.picture.isNull()
                              ? QPixmap()
                              : QPixmap::fromImage(cell.picture.scaled(
                                    picsmall->size(), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation));
    picsmall->setPixmap(small);
    show_thumb(m_current);
    refresh_marks();
}

void SetMakerWindow::show_thumb(int k)
{
    m_grid->show_picture(k, m_draft.cells[static_cast<size_t>(k)].picture);
}

void SetMakerWindow::names_edited(QLineEdit *edit)
{
    if (m_updating)
        return;
    m_typing_into = edit;
    DraftCell &cell = m_draft.cells[static_cast<size_t>(m_current)];
    m_updating = true;
    if (edit == txthiragana) {
        type_hiragana_name(cell, m_follow, txthiragana->text());
        if (m_follow.katakana)
            txtkatakana->setText(cell.katakana);
    } else if (edit == txtkatakana) {
        type_katakana_name(cell, m_follow, txtkatakana->text());
        if (m_follow.hiragana) {
            txthiragana->setText(cell.hiragana);
            chkkatakana->setChecked(cell.kind == 1);
        }
    } else {
        cell.others = split_other_names(txthoka->text());
    }
    m_updating = false;
    m_dirty = true;
    refresh_marks();
}

void SetMakerWindow::refresh_marks()
{
    m_grid->mark(m_draft, m_current);
    const std::optional<QString> here = cell_problem(m_draft, m_current);
    lblmondai->setText(here.value_or(QString()));
    lblcount->setText(QStringLiteral("絵：%1まい（%2〜%3まい入れられます）")
                          .arg(m_draft.picture_count())
                          .arg(kMinPictures)
                          .arg(kSetWords));
}

void SetMakerWindow::refresh_sets()
{
    const QString chosen = cmbsets->currentText();
    cmbsets->clear();
    for (const OwnSet &set : list_own_sets(program_folder()))
        cmbsets->addItem(set.name);
    const int again = cmbsets->findText(chosen);
    if (again >= 0)
        cmbsets->setCurrentIndex(again);
}

void SetMakerWindow::add_picture_files(const QStringList &paths)
{
    QStringList refused;
    int k = m_current;
    for (const QString &path : paths) {
        const ImportedPicture imported = import_picture(path);
        if (imported.image.isNull()) {
            refused += imported.refusal;
            continue;
        }
        if (k >= kSetWords) {
            refused << QStringLiteral("48まいをこえた絵は入れられませんでした。");
            break;
        }
        select_cell(k);
        set_picture_source(imported.image);
        k = next_empty_cell(m_draft, k);
    }
    if (!refused.isEmpty())
        show_message(this, kTitle, refused);
}

void SetMakerWindow::take_shipped_picture(const QString &setName, int k)
{
    PictureSetLoad load = load_picture_set(program_folder(), own_set_files(setName));
    if (!load.set) {
        show_message(this, kTitle, {QStringLiteral("ゲームの絵を読み込めませんでした。"), load.error});
        return;
    }
    set_picture_source(KeptPictures(*load.set).picture(k));
    DraftCell &cell = m_draft.cells[static_cast<size_t>(m_current)];
    if (cell.hiragana.isEmpty() && cell.katakana.isEmpty()) {
        const int c = k / kSetRows, r = k % kSetRows;
        cell.hiragana = load.set->words.hiragana_words[c][r];
        cell.katakana = load.set->words.katakana_words[c][r];
        cell.kind = load.set->words.word_kinds[c][r];
        cell.others = load.set->words.other_words[c][r];
        show_cell();
    }
}

void SetMakerWindow::choose_files()
{
    // SVG only where this Qt reads it (a Windows build may lack the module).
    QString patterns = QStringLiteral("*.png *.jpg *.jpeg *.bmp");
    if (QImageReader::supportedImageFormats().contains("svg"))
        patterns += QStringLiteral(" *.svg");
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QStringLiteral("絵をえらぶ"), QDir::homePath(),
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

void SetMakerWindow::remove_picture()
{
    m_draft.cells[static_cast<size_t>(m_current)] = DraftCell{};
    m_dirty = true;
    show_cell();
}

void SetMakerWindow::save()
{
    m_draft.name = txtsetname->text().trimmed();
    const SaveOutcome outcome = save_own_set(sets_folder(), m_draft, m_editing);
    if (!outcome.saved) {
        show_message(this, kTitle, outcome.message);
        return;
    }
    m_editing = m_draft.name;
    m_dirty = false;
    refresh_sets();
    cmbsets->setCurrentIndex(cmbsets->findText(m_editing));
    lblstatus->setText(QStringLiteral("「%1」を保存しました。").arg(m_editing));
}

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
    if (show_message(this, kTitle,
                     {QStringLiteral("「%1」を消します。").arg(name),
                      QStringLiteral("消したもんだいは元にもどせません。よろしいですか。")},
                     MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (!delete_own_set(sets_folder(), name)) {
        const QString lock = QDir(sets_folder()).filePath(kSetsLockFile);
        show_message(this, kTitle,
                     QStringList{QStringLiteral("「%1」を消せませんでした。").arg(name)} +
                         (QFileInfo(lock).isDir() ? lock_blocked_message(lock) : QStringList{}));
        return;
    }
    if (name == m_editing)
        m_editing.clear(); // what is on screen can still be saved as a new set
    if (shared_state().own_set == name)
        shared_state().own_set.clear();
    refresh_sets();
    lblstatus->setText(QStringLiteral("「%1」を消しました。").arg(name));
}

void SetMakerWindow::reject()
{
    if (may_discard())
        QDialog::reject();
}

void SetMakerWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void SetMakerWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    add_picture_files(paths);
    event->acceptProposedAction();
}

void register_set_maker()
{
    set_dialog_opener(DialogId::SetMaker, [](QWidget *parent) {
        SetMakerWindow maker(parent);
        maker.exec();
    });
}

} // namespace piyo
