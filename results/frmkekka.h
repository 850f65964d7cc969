// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "folder_records.h"
#include "records_grid.h"

#include <QDialog>
#include <QList>
#include <optional>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace piyo
{

// The records table: every finished quiz of the current records file in a grid, a name and
// a school year for the latest one, and clearing them all. Constructing it runs its Load
// (read the file; with a quiz pending, append it and save at once). It may then stay loaded
// hidden and be shown modal with exec() any number of times: while a quiz is pending, OK
// only hides it, so the quiz is never appended twice.
class frmkekka : public QDialog
{
    Q_OBJECT
public:
    explicit frmkekka(QWidget *parent = nullptr);
    ~frmkekka() override;

    // Empties the current records file: only the count 0 is left. False when it was left as
    // it is because another copy of the game kept it busy (the parent has been told), or
    // because it was not read as a records file: such a file is never emptied.
    bool del_tokuten();

    // True once OK without a pending quiz, a clear or the close box has closed the screen;
    // whoever holds it then deletes it and loads it anew for the next showing.
    bool is_closed() const { return m_closed; }
    int record_count() const { return m_record_count; }
    // The text of a cell of the records table: row 0 is the header row, column 0 the label
    // column, record k is row k.
    QString cell(int row, int column) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_controls();
    void build_menus();
    void lay_out_records();
    void read_records();
    void add_record();
    void write_records(const QString &name);
    LockedRun locked_run(const QStringList &notDone);
    void show_records(const RecordsRead &read);
    void prefill_from(const QList<Record> &records);
    void tell_unreadable();
    Record new_quiz() const;
    void ok();
    void clear();
    void show_help();
    void show_full_message();
    void close_box();
    void finish();
    void choose_school_year(int index);
    void select_school_year(const QString &text);
    QWidget *message_parent();

    QWidget *m_client = nullptr;
    QLabel *lblnamae = nullptr;
    QLineEdit *txtnamae = nullptr;
    // Beside the name box: the kana board, for a child who cannot work an input method.
    QPushButton *cmdmojiban = nullptr;
    QList<QPushButton *> op1;
    QButtonGroup *m_years = nullptr;
    RecordsGrid *Grid1 = nullptr;
    QPushButton *cmdkesu = nullptr;
    QPushButton *cmdok = nullptr;
    QAction *mnukesu = nullptr;
    QAction *mnuend = nullptr;
    QAction *mnuhelp = nullptr;

    // The current records file. The record OK names is its own(): the quiz appended here, or
    // the last record when the table was read with nothing to append.
    FolderRecords m_records;
    qint16 m_record_count = 0;
    QString m_school_year;
    QString m_file_name;
    // A file that could not be read is never written, not even emptied by a clear.
    bool m_unreadable = false;
    // Why, for the advice a parent is given.
    ReadProblem m_problem = ReadProblem::None;
    bool m_closed = false;
};

} // namespace piyo
