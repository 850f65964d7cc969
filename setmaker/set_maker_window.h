// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kana_board_view.h"
#include "set_draft.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace piyo
{

class CellEditor;
class CellGrid;

// The grown-ups' screen for picture sets of their own: up to 48 pictures from image files or
// from the game's own sets, each cut square and named, checked as it is made and saved so
// that the quiz plays it like a shipped set.
class SetMakerWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SetMakerWindow(QWidget *parent = nullptr);
    ~SetMakerWindow() override;

    const SetDraft &draft() const { return m_draft; }
    int current_cell() const { return m_current; }
    void select_cell(int k);
    // Puts the pictures of the files into the chosen cell and the empty cells after it;
    // a file that cannot be used is told about and skipped.
    void add_picture_files(const QStringList &paths);
    // Puts picture k of a shipped set into the chosen cell, with its names when the cell
    // has none yet.
    void take_shipped_picture(const QString &setName, int k);
    // Several of them at once: the first into the chosen cell, the others into the next
    // cells that have no picture.
    void take_shipped_pictures(const QList<std::pair<QString, int>> &pictures);
    // The side of the quiz's big picture on this screen, in pixels.
    static int child_picture_side();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void reject() override;

private:
    void build_controls();
    QWidget *build_board();
    void show_cell();
    // The cell editor told a change: the cell goes back into the draft.
    void take_edited_cell(bool pictureToo);
    void show_thumb(int k);
    void refresh_marks();
    void refresh_sets();
    void choose_files();
    void choose_shipped();
    void save();
    void open_chosen();
    void start_new();
    void delete_chosen();
    bool may_discard();
    void set_draft(const SetDraft &draft, const QString &editing);

    SetDraft m_draft;
    QString m_editing; // the name the draft was opened or last saved under
    int m_current = 0;
    bool m_dirty = false;
    bool m_updating = false; // the set's name is being shown, not typed

    QLineEdit *txtsetname = nullptr;
    QComboBox *cmbsets = nullptr;
    QLabel *lblcount = nullptr;
    QLabel *lblstatus = nullptr;
    CellGrid *m_grid = nullptr;
    CellEditor *m_editor = nullptr;
    KanaBoardView *m_kana = nullptr;
};

// Makes DialogId::SetMaker open this window (the set maker module's start).
void register_set_maker();

} // namespace piyo
