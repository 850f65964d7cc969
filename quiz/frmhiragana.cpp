// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmhiragana.h"

#include "app_exit.h"
#include "clock.h"
#include "drawing.h"
#include "first_frame.h"
#include "fonts.h"
#include "history_access.h"
#include "history_store.h"
#include "layout.h"
#include "menus.h"
#include "message_box.h"
#include "pending_letters_label.h"
#include "own_sets.h"
#include "picture_box.h"
#include "practice_set.h"
#include "program_folder.h"
#include "quiz_set.h"
#include "read_aloud.h"
#include "score_tiles.h"
#include "screens.h"
#include "shared_state.h"
#include "sound.h"
#include "speech_rules.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace piyo
{

namespace
{
// The light yellow of the window and of most controls.
constexpr quint32 kBack = 0x0080FFFF;

// Colours are given as quint32 and turned into QColor by bgr(). The buttons made here differ from
// the rest of the screen only in focus handling.
QPushButton *make_button(QWidget *parent, const char *name, const QString &caption, quint32 back)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    paint_button(button, bgr(back));
    // Enter presses the button that has the focus, and "たしかめる" when none has.
    button->setAutoDefault(true);
    // A click leaves the focus on "たしかめる", so that Enter checks after spelling with
    // the mouse; the buttons can still be reached with Tab.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Every label gets the window's light yellow back; only the text colour differs.
QLabel *make_label(QWidget *parent, const char *name, const QString &caption, const QColor &text)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    paint_back(label, bgr(kBack), text);
    return label;
}

} // namespace

// The order of steps matters. Controls come before layout and fonts, and m_scale is set before
// lay_out_quiz and set_quiz_fonts, which size everything through units(). The run starts before
// the first question. A failed load returns early with m_load_error set, and open() reads that.
frmhiragana::frmhiragana(QWidget *parent)
    : QMainWindow(parent), m_run(shared_state())
{
    setObjectName(QStringLiteral("frmhiragana"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ぴよもじ　２  Ver1.1"));
    auto *client = new QWidget(this);
    paint_back(client, bgr(kBack));
    setCentralWidget(client);
    build_controls();
    build_menus();

    // Opening steps.
    enter_program_folder();
    // load_category and show_mark resolve files against QDir::currentPath(), so the program folder
    // is entered before either runs.
    m_scale = quiz_scale(shared_state().layout_scale, fill_screen(this).width());
    // The start screen has learned the frame, so the size is right from the start; this
    // only puts the title bar back on the screen where a window manager moved it.
    keep_filling_screen(this, {});
    lay_out_quiz();
    set_quiz_fonts();
    m_run.start();
    const QString &mode = shared_state().kana_mode;
    m_mixed = is_mixed_mode(mode);
    // This comes after lay_out_quiz, which has already switched to hiragana through set_board. A
    // mode with no single board keeps hiragana until the first question picks one.
    if (const std::optional<KanaScript> script = board_for_mode(mode))
        show_board(*script);
    // Only the mixed quiz lets the child switch scripts by hand.
    if (m_mixed) {
        cmdhiragana->show();
        cmdkatakana->show();
    }
    // On failure nothing is recorded and no question is asked; open() then deletes this screen.
    if (!load_category())
        return;
    // A practice asks each missed word on the board it was missed on: the history says so.
    m_recorder.start(m_set_name, m_plan.empty() ? mode : practice_kana_mode(m_plan, mode),
                     !m_plan.empty());
    next_question();
    cmdtasikame->setFocus();
    // The chime and the voice are ready by the time the child has spelt the first word.
    when_drawn_and_idle(this, [] {
        prepare_sounds();
        prepare_reading();
    });
}

frmhiragana::~frmhiragana() = default;

// Builds the screen and hands it out only when load_error() is empty. load_category clears the
// error on success, even when the load reported one.
QWidget *frmhiragana::open()
{
    auto *screen = new frmhiragana;
    if (screen->load_error().isEmpty())
        return screen;
    const QString error = screen->load_error();
    // Both values are read before the delete, since the message is shown after the screen is gone.
    const bool waitsForSave = screen->load_waits_for_save();
    delete screen;
    // A practice gets its own message and never the hint to check the program folder.
    if (practice_next()) {
        show_message(nullptr, QStringLiteral("ぴよもじ　２"),
                     {QStringLiteral("にがてなことばの れんしゅうを はじめられませんでした。"),
                      error});
        return nullptr;
    }
    QStringList lines = {QStringLiteral("問題の絵と言葉のファイルを読み込めませんでした。"), error};
    // Files still being saved are there: nothing to look for.
    if (!waitsForSave)
        lines.append(QStringLiteral("プログラムのフォルダにこのファイルがあるか、確かめてください。"));
    show_message(nullptr, QStringLiteral("ぴよもじ　２"), lines);
    return nullptr;
}

void frmhiragana::build_controls()
{
    QWidget *client = centralWidget();

    // Labels first: buttons and pictures lie above them where they overlap.
    lblhinto = make_label(client, "lblhinto", QStringLiteral("？"), bgr(0x00FF00FF));
    lblhinto->setAlignment(Qt::AlignCenter);
    // Clicks on the hint label reach eventFilter, which opens the hint.
    lblhinto->installEventFilter(this);
    lblmaru = make_label(client, "lblmaru", QStringLiteral("○"), bgr(0x000000FF));
    lblmaru->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblmaru->hide();
    lblkai = make_label(client, "lblkai", QStringLiteral("だい１もん"), bgr(0x00FF0000));
    lblkana = new QLabel(client);
    lblkana->setObjectName(QStringLiteral("lblkana"));
    lblkana->setAlignment(Qt::AlignCenter); // transparent: no back of its own

    picten = new ScoreTiles(client);
    paint_back(picten, bgr(kBack));
    cmdmodoru = make_button(client, "cmdmodoru", QStringLiteral("もどる"), 0x00FF8080);
    // Stays off until the first check has finished, so there is always a previous question to
    // correct. correct() turns it off again, allowing one correction per check.
    cmdmodoru->setEnabled(false);
    picmihon = new PictureBox(bgr(kBack), client);
    picmihon->setObjectName(QStringLiteral("picmihon"));
    cmdkatakana = make_button(client, "cmdkatakana", QStringLiteral("カタカナ"), 0x0000FF00);
    cmdkatakana->hide();
    cmdhiragana = make_button(client, "cmdhiragana", QStringLiteral("ひらがな"), 0x0000FFFF);
    cmdhiragana->hide();
    // Holds the whole small sheet, hidden. The pictures are cut from its image by picture_source.
    picbitmap = new PictureBox(palette().color(QPalette::Base), client);
    picbitmap->setObjectName(QStringLiteral("picbitmap"));
    picbitmap->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picbitmap->setLineWidth(2);
    picbitmap->hide();
    cmdkesu = make_button(client, "cmdkesu", QStringLiteral("けす"), 0x008080FF);
    cmdtasikame = make_button(client, "cmdtasikame", QStringLiteral("たしかめる"), 0x00C0C000);
    // Unlike the other buttons, this one takes focus on a click as well as by Tab.
    cmdtasikame->setFocusPolicy(Qt::StrongFocus);
    picmondai = new PictureBox(bgr(kBack), client);
    picmondai->setObjectName(QStringLiteral("picmondai"));

    picboard = new KanaBoardView(KanaBoardView::Look::Chart, client);
    picboard->setObjectName(QStringLiteral("picboard"));
    paint_back(picboard, bgr(kBack));
    // Inside the word's label: the pending letters hide with the word during the pause.
    lblromaji = picboard->spell_into(lblkana);
    // The board reports a cell index; its caption is read aloud.
    connect(picboard, &KanaBoardView::kana_pressed, this,
            [this](int cell) { read_tapped_kana(picboard->caption_at(cell)); });

    connect(cmdtasikame, &QPushButton::clicked, this, &frmhiragana::check);
    connect(cmdmodoru, &QPushButton::clicked, this, &frmhiragana::correct);
    connect(cmdkesu, &QPushButton::clicked, this, &frmhiragana::clear_word);
    connect(cmdhiragana, &QPushButton::clicked, this, &frmhiragana::set_hiragana);
    connect(cmdkatakana, &QPushButton::clicked, this, &frmhiragana::set_katakana);
}

void frmhiragana::build_menus()
{
    QMenu *mnufile = add_menu(menuBar(), "mnufile", QStringLiteral("えらぶ"));
    mnuback = add_action(mnufile, "mnuback", QStringLiteral("もどる"));
    mnuend = add_action(mnufile, "mnuend", QStringLiteral("おわり"));
    connect(mnuback, &QAction::triggered, this, &frmhiragana::back_to_start);
    connect(mnuend, &QAction::triggered, this, [] { end_program(); });
}

int frmhiragana::units(int n) const
{
    return scale_units(m_scale, n);
}

void frmhiragana::place_units(QWidget *control, int left, int top, int width, int height)
{
    // place_control takes width and height before left and top, the reverse of this method's
    // order.
    place_control(control, units(width), units(height), units(left), units(top));
}

// The board is laid out first because set_board sizes its cells and switches it to hiragana. The
// small sheet keeps its raw size; the score tiles are arranged inside at the same scale.
void frmhiragana::lay_out_quiz()
{
    place_units(picboard, 40, 320, 720, 200);
    set_board();
    place_units(picmondai, 30, 30, 170, 170);
    place_units(lblhinto, 100, 200, 70, 70);
    place_units(picmihon, 400, 20, 320, 32);
    place_units(lblkana, 200, 100, 500, 200);
    place_units(lblkai, 230, 0, 150, 30);
    place_units(cmdmodoru, 50, 260, 100, 50);
    place_units(cmdtasikame, 150, 260, 250, 50);
    place_units(cmdkesu, 400, 260, 100, 50);
    place_units(lblmaru, 300, 60, 250, 250);
    place_control(picbitmap, 802, 602, 0, 0); // the sheet's own pixels, never scaled
    place_units(cmdhiragana, 550, 280, 60, 30);
    place_units(cmdkatakana, 610, 280, 60, 30);
    place_units(picten, 690, 60, 80, 250);

    picten->lay_out(m_scale);
}

void frmhiragana::set_board()
{
    // Cell size in pixels comes from kCellUnits at this screen's scale.
    picboard->lay_out(units(KanaBoard::kCellUnits), m_scale);
    set_hiragana();
}

void frmhiragana::set_quiz_fonts()
{
    const float scale = m_scale;
    // Point sizes are design sizes multiplied by the screen scale; at 1.25 the 60-point word
    // becomes 75 points.
    const auto font = [scale](float points, bool bold) {
        return japanese_font(kGothic, scale * points, bold);
    };
    lblkana->setFont(font(60, true));
    lblromaji->setFont(font(24, false));
    lblkai->setFont(font(20, false));
    lblmaru->setFont(font(160, false));
    cmdtasikame->setFont(font(16, true));
    cmdkesu->setFont(font(16, true));
    cmdhiragana->setFont(font(10, false));
    cmdkatakana->setFont(font(10, false));
    cmdmodoru->setFont(font(16, true));
    picten->set_tile_font(font(16, true));
    lblhinto->setFont(font(46, true));
}

void frmhiragana::set_hiragana()
{
    show_board(KanaScript::Hiragana);
}

void frmhiragana::set_katakana()
{
    show_board(KanaScript::Katakana);
}

void frmhiragana::show_board(KanaScript script)
{
    picboard->show_script(script);
}

bool frmhiragana::load_category()
{
    // The history is passed as a callable. When it is called with no history store, it gives an
    // empty answer list.
    const QuizSetChoice choice{practice_next(), shared_state().own_set,
                               shared_state().category_no};
    const auto history = [] {
        HistoryStore *store = history_store();
        return PracticeHistory{
            store ? store->answers(current_learner()) : std::vector<AnswerRow>{}, clock_now()};
    };
    QuizSetLoad load = load_quiz_set(QDir::currentPath(), choice, history, random_source());
    m_load_error = load.error;
    m_load_waits_for_save = load.save_unfinished;
    // The plan is kept even when no set loads, but the screen is then discarded.
    m_plan = std::move(load.plan);
    std::optional<PictureSet> &set = load.set;
    if (!set)
        return false;
    // A loaded set means the screen can open, so any error text from the load is dropped.
    m_load_error.clear();
    picbitmap->set_picture(set->sheet);
    // A reload replaces the crisp-picture loader. Without a large sheet, m_large stays null and
    // draw_picture_on_screen uses only the small sheet.
    delete m_large;
    m_large = nullptr;
    if (!set->large_sheet_path.isEmpty()) {
        m_large = new LargePictures(set->large_sheet_path, load.lock_file, units(170), this);
        connect(m_large, &LargePictures::ready, this, &frmhiragana::show_large_picture);
    }
    word_table = set->words;
    m_set_name = set->name;
    // A practice loads no voices here; show_mark loads each word's voices from its own set.
    if (m_plan.empty())
        m_voices = WordVoices::load(load.folder, m_set_name, hiragana_by_record(word_table));
    return true;
}

WordRef frmhiragana::word_at(PictureCell cell) const
{
    // In a practice, a cell's record number column*kSetRows+row picks a plan entry modulo the
    // plan's size: with a three-word plan, record 4 gives m_plan[1].
    if (!m_plan.empty())
        return m_plan[static_cast<size_t>(cell.column * kSetRows + cell.row) % m_plan.size()];
    return {m_set_name, cell.column, cell.row, word_table.hiragana_words[cell.column][cell.row],
            word_table.katakana_words[cell.column][cell.row]};
}

void frmhiragana::next_question()
{
    // The normal quiz draws a random picture and passes m_asked along. A practice steps through
    // the plan by question number, wrapping when there are more questions than plan entries.
    const PictureCell cell =
        m_plan.empty() ? draw_picture(random_source(), word_table, m_asked)
                       : plan_cell(m_run.question() % static_cast<int>(m_plan.size()));
    // The run must know the cell before the recorder and the drawing, which both follow it.
    m_run.ask(cell);
    m_recorder.picture_shown(word_at(cell));
    draw_picture_on_screen(cell, true);
    show_question_board(cell);
}

void frmhiragana::show_question_board(PictureCell cell)
{
    // One script's quiz keeps its board; the mixed quiz and a practice choose per question.
    if (m_mixed || !m_plan.empty())
        show_board(board_for_question(shared_state().kana_mode, word_at(cell).board,
                                      word_table.word_kinds[cell.column][cell.row],
                                      random_source()));
}

// Draws the big question picture, and also the small copy in the strip at x = 32 units times the
// question number; question 3 lands at units(96). Passing false redraws the strip's pixels without
// repainting them yet.
void frmhiragana::draw_picture_on_screen(PictureCell cell, bool refreshStrip)
{
    // The small sheet's picture at once; the crisp one when it is ready.
    const QImage crisp = m_large ? m_large->picture(cell) : QImage();
    const PictureSource source = crisp.isNull()
                                     ? picture_source(picbitmap->image(), QImage(), cell)
                                     : PictureSource{&crisp, crisp.rect(), true};
    const int big = units(170);
    picmondai->clear();
    // The source rect is stretched to a square of 170 units, so a small-sheet cell and a crisp
    // picture fill the same space.
    picmondai->stretch_from(*source.image, source.rect, QRect(0, 0, big, big), source.smooth);
    picmondai->update();
    // The strip keeps a small copy of each question's picture in its slot.
    const int small = units(32);
    picmihon->stretch_from(*source.image, source.rect,
                           QRect(units(32 * m_run.question()), 0, small, small), source.smooth);
    if (refreshStrip)
        picmihon->update();
}

void frmhiragana::show_large_picture(PictureCell cell)
{
    // A crisp picture can arrive after the quiz has ended or the question has moved on; then it is
    // dropped. During a correction the strip is not repainted.
    if (m_run.question() < QuizRun::kQuestions && cell == m_run.shown())
        draw_picture_on_screen(cell, !m_run.correcting());
}

void frmhiragana::check()
{
    // "mikan" and Enter: the n still pending is the ん of the word being judged.
    if (!shared_state().check_busy)
        picboard->finish_typing();
    // The board's current word is judged against the word table. nullopt means an earlier check is
    // still in its pause.
    const std::optional<QuizRun::Check> result = m_run.check(picboard->word(), word_table);
    if (!result)
        return; // a check is still pausing
    m_recorder.answered(picboard->word(), result->right, result->redo,
                        picboard->script() == KanaScript::Hiragana ? kHiraganaMode : kKatakanaMode);
    QPointer<frmhiragana> self(this);
    // pause_with_events lets the window close during the pause. The count and the QPointer let the
    // last check to return delete the screen, which closeEvent then keeps alive.
    ++m_checks_running;
    const auto done = qScopeGuard([self] {
        if (self && --self->m_checks_running == 0 && self->m_delete_after_check)
            self->deleteLater();
    });

    show_mark(*result);
    // Events keep running for the second the mark stays up, so sound, tiles and closing all go on
    // meanwhile.
    pause_with_events(1000);
    // The child may have left the screen during the pause; then nothing more is done.
    if (!self || m_left)
        return;

    // end_pause tells whether that check finished the quiz; the score screen replaces this one
    // then.
    if (m_run.end_pause()) {
        finish_quiz();
        return;
    }
    lblkai->setText(question_caption(m_run.question()));
    lblmaru->hide();
    lblkana->show();
    picboard->clear_word();
    next_question();
    lblhinto->setText(QStringLiteral("？"));
    // A check has been made, so the previous question can now be corrected.
    cmdmodoru->setEnabled(true);
}

void frmhiragana::show_mark(const QuizRun::Check &result)
{
    lblmaru->show();
    lblkana->hide();
    lblmaru->setText(result.right ? QStringLiteral("○") : QStringLiteral("×"));
    // A negative tile means no score tile changes for this check.
    if (result.tile >= 0)
        picten->light(result.tile);
    int soundMs = 0;
    if (!result.sound.isEmpty()) {
        sound_player().play(result.sound);
        // The word is read after the chime. A sound file whose length cannot be read gives a zero
        // delay.
        soundMs = wav_file_duration_ms(QDir::current().filePath(result.sound)).value_or(0);
    }
    // The name of the picture just checked, in the script of the board, after the sound.
    const PictureCell cell = m_run.previous();
    // The word is read in the script shown on the board, not the script of the question.
    const QString &name = picboard->script() == KanaScript::Katakana
                              ? word_table.katakana_words[cell.column][cell.row]
                              : word_table.hiragana_words[cell.column][cell.row];
    // A practice mixes sets: each word's readings and recordings come from its own set.
    if (m_plan.empty()) {
        read_word(m_voices, cell.column * kSetRows + cell.row, name, soundMs);
    } else {
        const WordRef word = word_at(cell);
        const std::optional<SetPlace> place = find_set(QDir::currentPath(), word.set_name);
        const int record = word.column * kSetRows + word.row;
        // Builds a list of kSetWords empty entries with only this word's reading at its record, so
        // the voices load for that single word. A set that cannot be found falls back to the
        // program folder.
        QStringList words(kSetWords);
        words[record] = word.hiragana;
        read_word(WordVoices::load(place ? place->folder : QDir::currentPath(), word.set_name, words),
                  record, name, soundMs);
    }
}

void frmhiragana::finish_quiz()
{
    // The quiz score is ten points per right answer: 7 right gives 70.
    m_recorder.finished(shared_state().correct_count * 10);
    // The quiz screen stays open when the score screen cannot be opened.
    if (open_screen(ScreenId::Score))
        close();
}

void frmhiragana::correct()
{
    // Asks the previous picture again. The strip slot is redrawn without being repainted, and the
    // caption says なおし instead of a question number.
    m_run.begin_correction();
    cmdmodoru->setEnabled(false);
    const PictureCell cell = m_run.previous();
    m_recorder.picture_shown(word_at(cell));
    draw_picture_on_screen(cell, false);
    lblkai->setText(QStringLiteral("なおし"));
    show_question_board(cell);
}

void frmhiragana::show_hint()
{
    m_recorder.hint_shown();
    // The hint follows the picture on screen and the board's script, and is read aloud as shown.
    lblhinto->setText(hint_for(word_table, m_run.shown(), picboard->script()));
    read_hint(lblhinto->text());
}

void frmhiragana::clear_word()
{
    picboard->clear_word();
    // Focus goes back to "たしかめる" so that Enter checks the next spelling.
    cmdtasikame->setFocus();
}

bool frmhiragana::type_key(const QKeyEvent *event)
{
    // Shortcuts of the menus and the system are not typing.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event->key() == Qt::Key_Escape) {
        // Escape clicks the button, so it clears the word and moves focus just as "けす" does.
        cmdkesu->click();
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        picboard->take_back();
        return true;
    }
    // Whether other keys are handled is up to the board; false passes them on to QMainWindow.
    return picboard->type_text(event->text());
}

void frmhiragana::back_to_start()
{
    // The quiz screen stays when the start screen cannot be opened.
    if (open_screen(ScreenId::Start))
        close();
}

void frmhiragana::closeEvent(QCloseEvent *event)
{
    m_left = true;
    // Deleting on close is switched off while a check still waits, and the check's guard deletes
    // the screen instead. Without this, the check would go on in a deleted window.
    if (m_checks_running > 0 && testAttribute(Qt::WA_DeleteOnClose)) {
        // A check below us on the stack still waits out its pause: hide the screen now and
        // delete it once that check has returned.
        setAttribute(Qt::WA_DeleteOnClose, false);
        m_delete_after_check = true;
    }
    QMainWindow::closeEvent(event);
}

void frmhiragana::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is consumed even while "たしかめる" is off, so it never reaches the default handling.
        if (cmdtasikame->isEnabled())
            cmdtasikame->click();
        return;
    }
    if (type_key(event))
        return;
    QMainWindow::keyPressEvent(event);
}

bool frmhiragana::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblhinto && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button release inside the label counts, so pressing and then dragging off
        // the label shows no hint.
        if (mouse->button() == Qt::LeftButton &&
            lblhinto->rect().contains(mouse->position().toPoint()))
            show_hint();
    }
    // The event always goes on to the base filter, so the label still handles its own clicks.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace piyo
