// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_editor.h"

#include "drawing.h"
#include "grown_up_window.h"
#include "layout.h"
#include "picture_cropper.h"
#include "picture_import.h"
#include "set_maker_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace piyo
{

// The picture column fills grid column 0 across rows 0 to 7. The name fields and the problem label
// sit in columns 1 and 2.
CellEditor::CellEditor(int pictureSide, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QGridLayout(this);

    piccrop = new PictureCropper(this);
    piccrop->setObjectName(QStringLiteral("piccrop"));
    piccrop->setFixedSize(pictureSide, pictureSide);
    sldzoom = new QSlider(Qt::Horizontal, this);
    sldzoom->setObjectName(QStringLiteral("sldzoom"));
    sldzoom->setRange(100, static_cast<int>(PictureCropper::kMaxZoom * 100));
    sldzoom->setToolTip(QStringLiteral("絵を大きくする"));
    picsmall = new QLabel(this);
    picsmall->setObjectName(QStringLiteral("picsmall"));
    const int small = scale_units(static_cast<float>(pictureSide) / 170.0f, 32);
    picsmall->setFixedSize(small, small);
    picsmall->setToolTip(QStringLiteral("ならんだ絵の大きさ"));

    auto *picture_column = new QVBoxLayout;
    picture_column->addWidget(new QLabel(QStringLiteral("子どもに見える大きさ："), this));
    picture_column->addWidget(piccrop);
    picture_column->addWidget(sldzoom);
    picture_column->addWidget(picsmall);
    QPushButton *cmdfile = make_button("cmdfile", QStringLiteral("画像ファイルから…"), this);
    QPushButton *cmdgame = make_button("cmdgame", QStringLiteral("ゲームの絵から…"), this);
    QPushButton *cmdhazusu = make_button("cmdhazusu", QStringLiteral("この絵をはずす"), this);
    for (QPushButton *b : {cmdfile, cmdgame, cmdhazusu})
        picture_column->addWidget(b);
    picture_column->addStretch(1);
    layout->addLayout(picture_column, 0, 0, 8, 1);

    txthiragana = make_edit("txthiragana", this);
    txtkatakana = make_edit("txtkatakana", this);
    txthoka = make_edit("txthoka", this);
    txthoka->setPlaceholderText(QStringLiteral("れい：おうち、いえ"));
    chkkatakana = new QCheckBox(QStringLiteral("カタカナで書くことば"), this);
    chkkatakana->setObjectName(QStringLiteral("chkkatakana"));
    layout->addWidget(new QLabel(QStringLiteral("ひらがな："), this), 0, 1);
    layout->addWidget(txthiragana, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("カタカナ："), this), 1, 1);
    layout->addWidget(txtkatakana, 1, 2);
    layout->addWidget(chkkatakana, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("ほかの言い方："), this), 3, 1);
    layout->addWidget(txthoka, 3, 2);
    lblmondai = new QLabel(this);
    lblmondai->setObjectName(QStringLiteral("lblmondai"));
    lblmondai->setWordWrap(true);
    lblmondai->setMinimumWidth(grown_up_pixels(160));
    paint_back(lblmondai, palette().color(QPalette::Window), Qt::red);
    layout->addWidget(lblmondai, 4, 1, 1, 2);
    layout->setRowStretch(7, 1);
    layout->setColumnStretch(2, 1);

    connect(piccrop, &PictureCropper::changed, this, &CellEditor::picture_cut);
    // The slider counts hundredths of zoom. It is ignored while m_updating is set, so a value set
    // from code does not zoom the cropper.
    connect(sldzoom, &QSlider::valueChanged, this, [this](int value) {
        if (!m_updating)
            piccrop->zoom_to(value / 100.0);
    });
    connect(cmdfile, &QPushButton::clicked, this, &CellEditor::files_asked);
    connect(cmdgame, &QPushButton::clicked, this, &CellEditor::game_pictures_asked);
    connect(cmdhazusu, &QPushButton::clicked, this, &CellEditor::remove_picture);
    for (QLineEdit *edit : {txthiragana, txtkatakana, txthoka}) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { names_edited(edit); });
    }
    // This is skipped while a cell is shown, so setting the box from the cell is not told as a
    // change. Checked means kind 1.
    connect(chkkatakana, &QCheckBox::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        m_cell.kind = on ? 1 : 0;
        emit names_changed();
    });
    // Until a name field has had focus, the kana board types into the hiragana field.
    m_typing_into = txthiragana;
}

void CellEditor::show_cell(const DraftCell &cell)
{
    m_cell = cell;
    // The flag is set before set_source, whose changed signal reaches picture_cut. With the flag
    // on, the kept picture is not replaced by the new cut and no change is told. The setText calls
    // below reach names_edited and return there too.
    m_updating = true;
    // An earlier cell's crop is kept as cut; this one starts from its kept picture.
    piccrop->set_source(m_cell.picture);
    reset_zoom(m_cell.picture.size());
    txthiragana->setText(m_cell.hiragana);
    txtkatakana->setText(m_cell.katakana);
    txthoka->setText(m_cell.others.join(QStringLiteral("、")));
    chkkatakana->setChecked(m_cell.kind == 1);
    m_updating = false;
    // Which name follows the other is worked out from the names just shown, after the flag is off.
    m_follow = names_follow(m_cell);
    show_small_picture();
}

void CellEditor::reset_zoom(const QSize &picture)
{
    // Down to the whole picture, so that a wide photo need not lose its sides.
    sldzoom->setRange(static_cast<int>(std::floor(whole_picture_zoom(picture) * 100)),
                      static_cast<int>(PictureCropper::kMaxZoom * 100));
    sldzoom->setValue(100);
}

void CellEditor::set_picture_source(const QImage &image)
{
    // The flag covers only the slider reset, so its valueChanged does not zoom the picture being
    // replaced. It is off again before set_source, so picture_cut takes the new square.
    m_updating = true;
    reset_zoom(image.size());
    m_updating = false;
    // Cut at once: the cropper tells the new square, which becomes the cell's picture.
    piccrop->set_source(image);
}

void CellEditor::picture_cut()
{
    if (m_updating)
        return;
    // The cell's picture is the square the cropper shows now.
    m_cell.picture = piccrop->picture();
    show_small_picture();
    emit picture_changed();
}

void CellEditor::show_small_picture()
{
    // A null picture clears the small view. Any other picture is stretched to the label's size.
    const QPixmap small = m_cell.picture.isNull()
                              ? QPixmap()
                              : QPixmap::fromImage(m_cell.picture.scaled(
                                    picsmall->size(), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation));
    picsmall->setPixmap(small);
}

void CellEditor::remove_picture()
{
    // The names are emptied together with the picture. show_cell tells nothing, so the change is
    // told here.
    show_cell(DraftCell{});
    emit picture_changed();
}

void CellEditor::show_problem(const QString &problem)
{
    lblmondai->setText(problem);
}

void CellEditor::names_edited(QLineEdit *edit)
{
    if (m_updating)
        return;
    // The flag keeps the follow-up setText and setChecked calls from coming back in here as if the
    // adult had typed them.
    m_typing_into = edit;
    m_updating = true;
    if (edit == txthiragana) {
        type_hiragana_name(m_cell, m_follow, txthiragana->text());
        // While katakana still follows the hiragana, the katakana field shows what
        // type_hiragana_name made of it.
        if (m_follow.katakana)
            txtkatakana->setText(m_cell.katakana);
    } else if (edit == txtkatakana) {
        type_katakana_name(m_cell, m_follow, txtkatakana->text());
        // While hiragana follows, both the hiragana field and the check box take what typing
        // katakana produced.
        if (m_follow.hiragana) {
            txthiragana->setText(m_cell.hiragana);
            chkkatakana->setChecked(m_cell.kind == 1);
        }
    } else {
        m_cell.others = split_other_names(txthoka->text());
    }
    m_updating = false;
    // The change is told once, after every follow-up field is filled.
    emit names_changed();
}

QLineEdit *CellEditor::typing_into()
{
    // The board's keys take no focus, so the name field used last still has it.
    for (QLineEdit *edit : {txthiragana, txtkatakana, txthoka}) {
        // The field holding focus in the window wins. If none does, the field typed in last is
        // kept.
        if (window()->focusWidget() == edit)
            m_typing_into = edit;
    }
    return m_typing_into;
}

void CellEditor::type_kana(const QString &kana)
{
    // QLineEdit::insert replaces any selected text. The textChanged signal then reaches
    // names_edited like typing does.
    typing_into()->insert(kana);
}

void CellEditor::erase_kana()
{
    typing_into()->backspace();
}

} // namespace piyo
