// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace piyo
{

// The start screen: the child picks a picture category and starts a quiz in one script.
class frmhajime : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmhajime(QWidget *parent = nullptr);
    ~frmhajime() override;

    // Places the ten controls and sets their fonts from layout_scale.
    void set_form();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_controls();
    void build_menus();
    void build_adult_menu();
    void start_quiz(QPushButton *modeButton);
    void start_practice();
    void offer_practice();
    void choose_category_from_menu(int categoryNo);
    void choose_category(int categoryNo);
    void fill_own_sets_menu();
    void choose_own_set(const QString &name);
    void keep_own_set();
    void show_learner_name();
    void show_records();
    void show_learners();
    void switch_records_on();
    void switch_records_off();
    void offer_records(bool inUse);
    void show_notice_mark();
    void read_notices();

    QPushButton *Command4 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *cmdsiyousya = nullptr;
    QPushButton *cmdseiseki = nullptr;
    QPushButton *cmdnigate = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Option1 = nullptr;
    QPushButton *Option2 = nullptr;
    QPushButton *Option3 = nullptr;
    QLabel *lbljibun = nullptr;
    QLabel *lblnamae = nullptr;
    // Says that a notice waits for a grown-up; opens it behind the grown-ups' gate.
    QPushButton *cmdosirase = nullptr;

    QAction *mnudoubutu = nullptr;
    QAction *mnutabemono = nullptr;
    QAction *mnusonota = nullptr;
    QMenu *mnujibun = nullptr;
    QButtonGroup *m_options = nullptr;
    QAction *mnuseiseki = nullptr;
    QAction *mnunigate = nullptr;
    QAction *mnuonsiyou = nullptr;
    QAction *mnunosiyou = nullptr;

};

} // namespace piyo
