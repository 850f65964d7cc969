// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kana_board_view.h"
#include "large_pictures.h"
#include "picture_set.h"
#include "quiz_recorder.h"
#include "quiz_run.h"
#include "word_voices.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QPushButton;

namespace piyo
{

class PictureBox;
class ScoreTiles;

// The quiz screen: ten pictures, each spelt on the kana board and checked with "たしかめる".
class frmhiragana : public QMainWindow
{
    Q_OBJECT
public:
    // Runs the opening steps in full. When the picture set cannot be loaded, load_error()
    // tells why and the screen must not be shown.
    explicit frmhiragana(QWidget *parent = nullptr);
    ~frmhiragana() override;

    // The screen, shown by the caller; or, when its picture set cannot be loaded, nullptr
    // after a message that names the file.
    static QWidget *open();

    const QString &load_error() const { return m_load_error; }
    // Whether the set could not be loaded only because its save is not through yet.
    bool load_waits_for_save() const { return m_load_waits_for_save; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_controls();
    void build_menus();
    // Design units to pixels at this screen's scale.
    int units(int n) const;
    void place_units(QWidget *control, int left, int top, int width, int height);
    void lay_out_quiz();
    void set_board();
    void set_quiz_fonts();
    void set_hiragana();
    void set_katakana();
    void show_board(KanaScript script);
    bool load_category();
    void next_question();
    void show_question_board(PictureCell cell);
    void draw_picture_on_screen(PictureCell cell, bool refreshStrip);
    void show_large_picture(PictureCell cell);
    void check();
    void show_mark(const QuizRun::Check &result);
    void finish_quiz();
    void correct();
    void show_hint();
    void clear_word();
    // The keyboard: romaji, the kana keys, Backspace and Escape. False for other keys.
    bool type_key(const QKeyEvent *event);
    void back_to_start();
    WordRef word_at(PictureCell cell) const;

    QuizRun m_run;
    WordTable word_table;
    // What is said for each word of the loaded set.
    WordVoices m_voices;
    // Every check and quiz goes to the answer history.
    QuizRecorder m_recorder;
    QString m_set_name;
    // A にがてなことば practice asks these words in order instead of drawing pictures.
    std::vector<WordRef> m_plan;
    std::vector<PictureCell> m_asked; // of a set with few pictures, the ones asked so far
    // The set's crisp pictures, when it has a large sheet; they replace the small ones as they
    // come.
    LargePictures *m_large = nullptr;
    QString m_load_error;
    bool m_load_waits_for_save = false;
    float m_scale = 1.0f;
    bool m_mixed = false;

    // Leaving the screen while a check pauses must not delete it under the check.
    int m_checks_running = 0;
    bool m_left = false;
    bool m_delete_after_check = false;

    PictureBox *picmondai = nullptr;
    PictureBox *picmihon = nullptr;
    PictureBox *picbitmap = nullptr;
    // The board's cells are lbl1(0) to lbl1(89); clicks and typed keys spell in lblkana.
    KanaBoardView *picboard = nullptr;
    // The score tiles lblten(0) to lblten(9).
    ScoreTiles *picten = nullptr;
    QPushButton *cmdmodoru = nullptr;
    QPushButton *cmdkatakana = nullptr;
    QPushButton *cmdhiragana = nullptr;
    QPushButton *cmdkesu = nullptr;
    QPushButton *cmdtasikame = nullptr;
    QLabel *lblhinto = nullptr;
    QLabel *lblmaru = nullptr;
    QLabel *lblkai = nullptr;
    QLabel *lblkana = nullptr;
    PendingLettersLabel *lblromaji = nullptr;
    QAction *mnuback = nullptr;
    QAction *mnuend = nullptr;
};

} // namespace piyo
