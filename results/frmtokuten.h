// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>

class QLabel;
class QPushButton;

namespace piyo
{

class frmkekka;

// The score screen: the score of the quiz just played, and the way on from there.
class frmtokuten : public QMainWindow
{
    Q_OBJECT
public:
    // Runs the opening steps in full.
    explicit frmtokuten(QWidget *parent = nullptr);
    ~frmtokuten() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build_controls();
    void lay_out_score(const QSize &client);
    void play_again();
    void choose_other_questions();
    void leave();

    // Loads the records table hidden; its loading stores the quiz just played.
    void load_records_table();
    // Shows the loaded records table modal over this screen.
    void show_records_table();
    // Closes the records table, if it is loaded, once this screen has handed over.
    void close_records_table();

    // Set while a button hands over to another screen, so that closing does not end the game.
    bool m_handing_over = false;
    // The records table, loaded hidden while the records are in use; null once closed.
    QPointer<frmkekka> m_records;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *cmdkekka = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
};

} // namespace piyo
