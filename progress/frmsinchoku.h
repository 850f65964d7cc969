// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_figures.h"
#include "picture_set.h"
#include "progress_figures.h"

#include <QDialog>
#include <QImage>
#include <map>
#include <optional>

class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QGridLayout;

namespace piyo
{

class ClassTable;
class HistoryStore;
class KanaTable;

// The progress screen, for parents and teachers: how one learner (or everyone together) is
// doing, from the answer history.
class frmsinchoku : public QDialog
{
    Q_OBJECT
public:
    explicit frmsinchoku(const QString &learner, QWidget *parent = nullptr);
    ~frmsinchoku() override;

    // Shows another learner; empty: the games played without a name.
    void show_learner(const QString &learner);
    const QString &learner() const { return m_learner; }
    // This week (the first view), this month or everything: what every figure counts.
    void show_period(Period period);
    Period period() const { return m_period; }
    // The class at a glance: a line for every learner of the folder's history.
    void show_class();
    // Whether the class tab is shown: the export then holds everyone.
    bool showing_class() const;
    // Writes the quizzes shown (the period's, of the learner shown or, on the class tab, of
    // everyone) to this file and their answers beside it (answers_file_path), both or
    // neither. False, after a message for the parent, when they could not be written.
    bool export_csv(const QString &quizzesPath);
    // Where the export is first offered: the home folder, under a name that says what it
    // holds (export_file_name).
    QString offered_export_path() const;
    // The dialog that asks where to export; it leaves the question of replacing a file to
    // save_export, which asks about both files at once.
    QFileDialog *make_export_dialog();
    // The dialog's choice: asks before replacing either file, then exports. False when the
    // parent said no or the export failed.
    bool save_export(const QString &quizzesPath);

private:
    void build_controls();
    // The kana map of the board chosen with ophiragana / opkatakana.
    void fill_heat_map();
    void fill_missed(const std::vector<MissedWord> &words);
    void refresh();
    QFont font_of(const QString &face, double points, bool bold = false) const;
    void ask_where_to_export();
    // The history could not be read whole: the figures shown are partial.
    void tell_unread(const HistoryStore &store);
    // The word's picture while its cell still holds it; else none.
    QImage picture_of(const WordRef &word);

    QString m_learner;
    Period m_period = Period::ThisWeek;
    double m_scale = 1;
    QTabWidget *tabsinchoku = nullptr;
    QLabel *lblyousu = nullptr;
    QLabel *lbljikan = nullptr;
    QComboBox *cbokikan = nullptr;
    KanaTable *grdkana = nullptr;
    ClassTable *grdclass = nullptr;
    QLabel *lbldare = nullptr;
    QComboBox *cbodare = nullptr;
    QWidget *chtten = nullptr; // the score chart (score_chart.h)
    QWidget *picboard = nullptr;
    QPushButton *ophiragana = nullptr;
    QPushButton *opkatakana = nullptr;
    std::map<int, KanaHeat> m_heat[2]; // of the hiragana and the katakana board
    QTableWidget *grdnigate = nullptr;
    QLabel *lblnigatehoka = nullptr; // how many missed words the list leaves out
    std::map<QString, std::optional<PictureSet>> m_sets; // loaded sets by name
    bool m_toldUnread = false;
};

// Makes open_progress open this screen (the progress module's start).
void register_progress_screen();

} // namespace piyo
