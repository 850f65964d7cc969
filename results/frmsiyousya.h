// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "folder_records.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace piyo
{

// The learner screen: whose records the next quizzes go to. Everyone shares one records
// file; a learner of their own is chosen from the list or added with a new name, which
// creates the learner's records file. A learner can also be deleted with that file.
class frmsiyousya : public QDialog
{
    Q_OBJECT
public:
    explicit frmsiyousya(QWidget *parent = nullptr);
    ~frmsiyousya() override;

    // True once もどる or 学習をする has closed the screen with a valid choice.
    bool is_closed() const { return m_closed; }
    int learner_mode() const { return m_learner_mode; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_controls();
    void build_menus();
    void read_learners();
    void choose_everyone();
    void choose_one();
    void choose_new();
    void spell_on_board();
    void entry_selected();
    void go_back();
    void show_learners(const QStringList &names);
    // Shows the list as a change left it. False when the change did not run: the lock was not
    // had, or the list cannot be read (the parent has been told).
    bool show_changed(const LearnersStep &step);
    LockedRun locked_run(const QStringList &notDone);
    void add_learner();
    void delete_learner();
    void finish();
    int selected_row() const;
    QStringList learners() const;
    QWidget *message_parent();

    QPushButton *Option1 = nullptr;
    QPushButton *Option2 = nullptr;
    QPushButton *Option3 = nullptr;
    QPushButton *cmddel = nullptr;
    QLineEdit *Text1 = nullptr;
    // Beside the name box: the kana board, for a child who cannot work an input method.
    QPushButton *cmdmojiban = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *Command2 = nullptr;
    QAction *mnugakusyu = nullptr;
    QAction *mnuend = nullptr;

    FolderRecords m_records;
    int m_learner_mode = 0;
    // A learner list that could not be read is never rewritten.
    ReadProblem m_list_problem = ReadProblem::None;
    bool m_closed = false;
};

} // namespace piyo
