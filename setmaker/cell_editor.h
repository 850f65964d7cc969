// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "set_draft.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace piyo
{

class PictureCropper;

// The set maker's editor of one cell: its picture, cut square and shown at the size a child
// sees it in the quiz and small, and its names, typed on the keyboard or on the kana board. It edits a copy of the cell and tells every change
// the adult makes by a signal; the set, and whether it is saved, stay the window's.
class CellEditor : public QWidget
{
    Q_OBJECT
public:
    // pictureSide: the side of the quiz's big picture on this screen, in pixels.
    CellEditor(int pictureSide, QWidget *parent);

    const DraftCell &cell() const { return m_cell; }
    // Shows a cell to edit: its kept picture to cut again, its names. Tells no change.
    void show_cell(const DraftCell &cell);
    // A new picture for the cell, to be cut; the zoom starts again.
    void set_picture_source(const QImage &image);
    // What is wrong with the cell, for the parent; empty: nothing.
    void show_problem(const QString &problem);
    // The kana board's keys act on the name field typed in last.
    void type_kana(const QString &kana);
    void erase_kana();

signals:
    // The adult changed the cell's names or whether it is written in katakana.
    void names_changed();
    // The adult changed the cell's picture: a new one, cut otherwise, or taken away with
    // the names.
    void picture_changed();
    // The buttons that may fill more than this cell: pictures from image files, from the
    // game's own sets.
    void files_asked();
    void game_pictures_asked();

private:
    void picture_cut();
    void show_small_picture();
    void names_edited(QLineEdit *edit);
    void remove_picture();
    void reset_zoom(const QSize &picture);
    QLineEdit *typing_into();

    DraftCell m_cell;
    bool m_updating = false;
    // Which name follows the other as it is typed, until it is typed itself.
    NamesFollow m_follow;

    PictureCropper *piccrop = nullptr;
    QSlider *sldzoom = nullptr;
    QLabel *picsmall = nullptr;
    QLineEdit *txthiragana = nullptr;
    QLineEdit *txtkatakana = nullptr;
    QLineEdit *txthoka = nullptr;
    QLineEdit *m_typing_into = nullptr;
    QCheckBox *chkkatakana = nullptr;
    QLabel *lblmondai = nullptr;
};

} // namespace piyo
