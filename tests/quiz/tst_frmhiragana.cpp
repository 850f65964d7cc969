// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"
#include "drawing.h"
#include "frmhiragana.h"
#include "layout.h"
#include "message_box.h"
#include "parent_notice.h"
#include "own_set_fixture.h"
#include "picture_box.h"
#include "picture_set.h"
#include "quiz_fakes.h"
#include "screens.h"
#include "shared_state.h"
#include "sound.h"
#include "start_up.h"
#include "test_support.h"
#include "quiz_stage.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <functional>

using namespace piyo;
using piyo::testing::RecordingSound;
using piyo::testing::ScriptedRandom;

namespace
{
template <typename T = QWidget> T *child(QWidget *w, const QString &name)
{
    T *found = w->findChild<T *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}
QPushButton *button(QWidget *w, const QString &name)
{
    return child<QPushButton>(w, name);
}
QLabel *label(QWidget *w, const QString &name)
{
    return child<QLabel>(w, name);
}
QPushButton *cell(QWidget *w, int i)
{
    return button(w, QStringLiteral("lbl1(%1)").arg(i));
}
QString text_of(QWidget *w, const char *name)
{
    return label(w, QLatin1String(name))->text();
}
// The indices of the score tiles on show, bottom first.
QList<int> tiles_shown(QWidget *w)
{
    QList<int> shown;
    for (int i = 0; i < kTiles; ++i)
        if (!label(w, QStringLiteral("lblten(%1)").arg(i))->isHidden())
            shown << i;
    return shown;
}
int tiles_lit(QWidget *w)
{
    int lit = 0;
    for (int i = 0; i < kTiles; ++i)
        lit += label(w, QStringLiteral("lblten(%1)").arg(i))->isHidden() ? 0 : 1;
    return lit;
}
void click(QWidget *w, const char *name)
{
    QTest::mouseClick(button(w, QLatin1String(name)), Qt::LeftButton);
}
// Runs once the check's pause has begun, while the check still waits.
void during_pause(std::function<void()> step)
{
    QTimer::singleShot(0, qApp, std::move(step));
}

QWidget *top_level(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// The mean colours of a 4 x 4 grid over an image part: enough to tell the 48 pictures of a
// sheet apart however they are scaled.
using Signature = std::array<QColor, 16>;
Signature signature(const QImage &image, const QRect &part)
{
    Signature s;
    for (int i = 0; i < 16; ++i) {
        const QRect block(part.left() + part.width() * (i % 4) / 4,
                          part.top() + part.height() * (i / 4) / 4, part.width() / 4,
                          part.height() / 4);
        qint64 r = 0, g = 0, b = 0;
        for (int y = block.top(); y <= block.bottom(); ++y)
            for (int x = block.left(); x <= block.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p);
            }
        const qint64 n = qint64(block.width()) * block.height();
        s[i] = QColor(int(r / n), int(g / n), int(b / n));
    }
    return s;
}
int distance(const Signature &a, const Signature &b)
{
    int d = 0;
    for (int i = 0; i < 16; ++i)
        d += std::abs(a[i].red() - b[i].red()) + std::abs(a[i].green() - b[i].green()) +
             std::abs(a[i].blue() - b[i].blue());
    return d;
}
} // namespace

class tst_frmhiragana : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const PictureSetLoad load =
            load_picture_set(QStringLiteral(PIYO_DATA_DIR), {"doubutu.bmp", "doubutu.txt"});
        QVERIFY2(load.set, qPrintable(load.error));
        m_set = *load.set;
        for (int c = 0; c < kSetColumns; ++c)
            for (int r = 0; r < kSetRows; ++r)
                m_means[c][r] = signature(m_set.sheet, QRect(c * 100, r * 100, 100, 100));
        // The pictures must differ enough in colour for a test to tell which one is drawn.
        for (int i = 0; i < kSetWords; ++i)
            for (int j = i + 1; j < kSetWords; ++j)
                QVERIFY(distance(m_means[i / 6][i % 6], m_means[j / 6][j % 6]) > 100);
    }

    void init()
    {
        m_random = ScriptedRandom();
        m_sound = RecordingSound();
        m_box = std::make_unique<testing::QuizStage>(&m_random, &m_sound);
    }

    void cleanup() { m_box.reset(); }

    void opening_by_mode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("coin");
        QTest::addColumn<QString>("wa");
        QTest::addColumn<bool>("switches");
        QTest::newRow("hiragana") << kHiraganaMode << 0.0 << "わ" << false;
        QTest::newRow("katakana") << kKatakanaMode << 0.0 << "ワ" << false;
        QTest::newRow("mixed, coin for katakana") << kMixedMode << 0.2 << "ワ" << true;
        QTest::newRow("mixed, coin for hiragana") << kMixedMode << 0.7 << "わ" << true;
    }
    void opening_by_mode()
    {
        QFETCH(QString, mode);
        QFETCH(double, coin);
        QFETCH(QString, wa);
        QFETCH(bool, switches);
        shared_state().correct_count = 4;
        shared_state().check_busy = true;
        m_random.queue_picture(0, 0); // ぞう, not a katakana word
        m_random.values.enqueue(coin);
        QWidget *quiz = open_quiz(mode);
        QVERIFY(quiz);
        QCOMPARE(quiz->windowTitle(), QStringLiteral("ぴよもじ　２  Ver1.1"));
        QCOMPARE(cell(quiz, 8)->text(), wa);
        QCOMPARE(button(quiz, "cmdhiragana")->isVisible(), switches);
        QCOMPARE(button(quiz, "cmdkatakana")->isVisible(), switches);
        QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("だい１もん"));
        QCOMPARE(text_of(quiz, "lblhinto"), QStringLiteral("？"));
        QVERIFY(!button(quiz, "cmdmodoru")->isEnabled()); // nothing to correct yet
        QVERIFY(label(quiz, "lblmaru")->isHidden());
        QCOMPARE(tiles_lit(quiz), 0);
        QCOMPARE(shared_state().correct_count, qint16(0));
        QVERIFY(!shared_state().check_busy);
        QVERIFY(shared_state().record_pending);
        QCOMPARE(shown_picture(quiz), (PictureCell{0, 0}));
    }

    void layout_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<float>("used"); // the scale the quiz is laid out at; 0: fit the width
        QTest::newRow("design size") << 1.0f << QSize(1920, 1080) << 1.0f;
        QTest::newRow("1.25") << 1.25f << QSize(1920, 1080) << 1.25f;
        const float hd = layout_scale_for(1080 - 60);
        QTest::newRow("1080 lines") << hd << QSize(1920, 1080) << hd;
        // Scaled by its height alone, the quiz would not fit across a 5:4 screen.
        QTest::newRow("5:4 screen") << layout_scale_for(1024 - 60) << QSize(1280, 1024) << 0.0f;
    }
    void layout()
    {
        QFETCH(float, scale);
        QFETCH(QSize, screen);
        QFETCH(float, used);
        shared_state().layout_scale = scale;
        test_doubles().screen_size = screen;
        QWidget *quiz = open_quiz(kHiraganaMode);
        QVERIFY(quiz);
        QWidget *picten = child(quiz, "picten");
        const int clientWidth = picten->parentWidget()->width();
        scale = used > 0 ? used : float(clientWidth) / 770.0f;
        const auto units = [scale](int l, int t, int w, int h) {
            return QRect(scale_units(scale, l), scale_units(scale, t), scale_units(scale, w),
                         scale_units(scale, h));
        };
        const auto whole = [scale](int n) { return int(std::lround(float(n) * scale)); };
        QVERIFY(picten->geometry().right() < clientWidth);
        QCOMPARE(quiz->pos(), QPoint(0, 0));
        QCOMPARE(child(quiz, "picboard")->geometry(), units(40, 320, 720, 200));
        QCOMPARE(child(quiz, "picmondai")->geometry(), units(30, 30, 170, 170));
        QCOMPARE(child(quiz, "picmihon")->geometry(), units(400, 20, 320, 32));
        QCOMPARE(child(quiz, "lblkana")->geometry(), units(200, 100, 500, 200));
        QCOMPARE(child(quiz, "cmdtasikame")->geometry(), units(150, 260, 250, 50));
        QCOMPARE(child(quiz, "picten")->geometry(), units(690, 60, 80, 250));
        QCOMPARE(child(quiz, "picbitmap")->geometry(), QRect(0, 0, 802, 602));
        QVERIFY(child(quiz, "picbitmap")->isHidden());

        // Cells in the board's inside, 40 units apart.
        const int side = scale_units(scale, 40);
        QCOMPARE(cell(quiz, 0)->geometry(), QRect(0, 0, side, side));
        QCOMPARE(cell(quiz, 17)->pos(), QPoint(whole(680), 0));
        QCOMPARE(cell(quiz, 89)->geometry(), QRect(whole(680), whole(160), side, side));
        QCOMPARE(cell(quiz, 0)->font().pointSizeF(), double(20.0f * scale));
        QCOMPARE(cell(quiz, 72)->font().pointSizeF(), double(20.0f * scale));
        QCOMPARE(cell(quiz, 2)->font().pointSizeF(), double(28.0f * scale));
        QCOMPARE(child(quiz, "lblmaru")->font().pointSizeF(), double(scale * 160.0f));

        // The tiles stack from the bottom of their panel.
        QCOMPARE(child(quiz, "lblten(0)")->geometry(), units(0, 225, 80, 25));
        QCOMPARE(child(quiz, "lblten(1)")->geometry(),
                 QRect(0, whole(200), scale_units(scale, 80), scale_units(scale, 25)));
        QCOMPARE(child(quiz, "lblten(9)")->pos(), QPoint(0, 0));
        QCOMPARE(text_of(quiz, "lblten(9)"), QStringLiteral("100"));
    }

    // The score tiles as a child sees them at each size: ten tiles filling their panel from
    // the bottom up, each directly on the one below, each reading the score it stands for in
    // a colour of its own that shows against the panel.
    void score_tiles_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << 1.25f << QSize(1024, 768);
        QTest::newRow("1920 x 1080") << layout_scale_for(1080 - 60) << QSize(1920, 1080);
        QTest::newRow("5:4 screen") << layout_scale_for(1024 - 60) << QSize(1280, 1024);
    }
    void score_tiles()
    {
        QFETCH(float, scale);
        QFETCH(QSize, screen);
        shared_state().layout_scale = scale;
        test_doubles().screen_size = screen;
        QWidget *quiz = open_quiz(kHiraganaMode);
        QVERIFY(quiz);
        QWidget *panel = child(quiz, "picten");
        QVERIFY(panel->parentWidget()->rect().contains(panel->geometry()));
        const QRgb panelBack = panel->grab().toImage().pixel(0, 0);
        QSet<QRgb> colours;
        int below = panel->height(); // where the tile under the next one begins
        for (int i = 0; i < kTiles; ++i) {
            QLabel *tile = label(quiz, QStringLiteral("lblten(%1)").arg(i));
            const QString name = tile->objectName();
            tile->show();
            QVERIFY2(panel->rect().contains(tile->geometry()), qPrintable(name));
            QCOMPARE(tile->width(), panel->width());
            // Placed at whole pixels, a tile may meet the one below a pixel early or late.
            QVERIFY2(std::abs(tile->geometry().bottom() + 1 - below) <= 1, qPrintable(name));
            below = tile->y();
            QCOMPARE(tile->text(), QString::number(10 * (i + 1)));
            const QSize text = tile->fontMetrics().size(0, tile->text());
            QVERIFY2(text.width() < tile->contentsRect().width() &&
                         text.height() <= tile->contentsRect().height() + 2,
                     qPrintable(name));
            // Inside the sunken frame, clear of the digits.
            const QRgb back = tile->grab().toImage().pixel(3, 3);
            QVERIFY2(back != panelBack && !colours.contains(back), qPrintable(name));
            colours.insert(back);
        }
        QVERIFY(std::abs(below) <= 1); // the last tile reaches the top of the panel
    }

    void board_composes_the_word()
    {
        QWidget *quiz = open_quiz(kKatakanaMode);
        for (int i : {16, 25, 18, 79, 16, 16}) // カ ー, two disabled cells, カ カ
            QTest::mouseClick(cell(quiz, i), Qt::LeftButton);
        QCOMPARE(text_of(quiz, "lblkana"), QStringLiteral("カーカカ"));
        // A click on the board leaves the focus where Enter checks the answer.
        QCOMPARE(quiz->focusWidget(), button(quiz, "cmdtasikame"));

        button(quiz, "cmdkesu")->setFocus();
        click(quiz, "cmdkesu");
        QCOMPARE(text_of(quiz, "lblkana"), QString());
        QCOMPARE(quiz->focusWidget(), button(quiz, "cmdtasikame"));
        click(quiz, "cmdkesu"); // on an empty word
        QCOMPARE(text_of(quiz, "lblkana"), QString());
    }

    void whole_quiz_all_right()
    {
        const PictureCell picks[] = {{0, 0}, {0, 0}, {7, 5}, {3, 4}, {1, 0},
                                     {6, 2}, {2, 3}, {5, 5}, {4, 1}, {0, 1}};
        for (const PictureCell &p : picks)
            m_random.queue_picture(p.column, p.row);
        QPointer<QWidget> quiz = open_quiz(kHiraganaMode);
        QStringList captions;
        bool inspected = false;
        for (int q = 0; q < QuizRun::kQuestions; ++q) {
            QCOMPARE(shown_picture(quiz), picks[q]);
            captions << text_of(quiz, "lblkai");
            spell(quiz, m_set.words.hiragana_words[picks[q].column][picks[q].row]);
            if (q == QuizRun::kQuestions - 1) {
                during_pause([&] {
                    QCOMPARE(tiles_lit(quiz), 10);
                    QCOMPARE(text_of(quiz, "lblmaru"), QStringLiteral("○"));
                    QVERIFY(label(quiz, "lblkana")->isHidden());
                    // Every question left its picture in its own slot of the strip.
                    for (int slot = 0; slot < QuizRun::kQuestions; ++slot)
                        QCOMPARE(strip_picture(quiz, slot), picks[slot]);
                    inspected = true;
                });
            }
            click(quiz, "cmdtasikame");
        }
        QVERIFY(inspected);
        QTRY_VERIFY(!quiz);
        QWidget *score = top_level("frmtokuten");
        QVERIFY(score);
        QCOMPARE(text_of(score, "Label2"), QStringLiteral("100"));
        QCOMPARE(shared_state().correct_count, qint16(10));
        QCOMPARE(m_sound.played, QStringList(10, QStringLiteral("seikai.wav")));
        QStringList expected{QStringLiteral("だい１もん")};
        for (int n = 2; n <= 10; ++n)
            expected << QStringLiteral("だい%1もん").arg(n);
        QCOMPARE(captions, expected);
    }

    void whole_quiz_all_wrong()
    {
        QPointer<QWidget> quiz = open_quiz(kKatakanaMode);
        bool inspected = false;
        for (int q = 0; q < QuizRun::kQuestions; ++q) {
            if (q == 3)
                spell(quiz, QStringLiteral("ゾ")); // half a name is wrong too
            if (q == QuizRun::kQuestions - 1)
                during_pause([&] {
                    QCOMPARE(text_of(quiz, "lblmaru"), QStringLiteral("×"));
                    QCOMPARE(tiles_lit(quiz), 0);
                    inspected = true;
                });
            click(quiz, "cmdtasikame");
        }
        QVERIFY(inspected);
        QTRY_VERIFY(!quiz);
        QWidget *score = top_level("frmtokuten");
        QVERIFY(score);
        QCOMPARE(text_of(score, "Label2"), QStringLiteral("0"));
        QCOMPARE(m_sound.played, QStringList(10, QStringLiteral("matigai.wav")));
        QCOMPARE(m_box->program_ends(), 0);
    }

    // Each right answer lights the next tile up from the bottom, whatever came between: the
    // k-th right answer shows tiles 0 to k - 1, never a later one first.
    void tiles_light_in_order()
    {
        const bool right[] = {true, false, true, true, false, true, false, false, true, true};
        QList<QList<int>> shownAfter;
        QPointer<QWidget> quiz = open_quiz(kHiraganaMode);
        QList<QList<int>> expected;
        QList<int> lit;
        for (int q = 0; q < QuizRun::kQuestions; ++q) {
            const PictureCell p = shown_picture(quiz);
            if (right[q])
                spell(quiz, m_set.words.hiragana_words[p.column][p.row]);
            during_pause([&] { shownAfter << tiles_shown(quiz); });
            click(quiz, "cmdtasikame");
            if (right[q])
                lit << lit.size();
            expected << lit;
        }
        QCOMPARE(shownAfter, expected);
        QTRY_VERIFY(!quiz);
    }

    // The pause after a check lets the child see the mark for about a second, measured by
    // the real clock here (not shortened): a pause of a tenth would flash by.
    void pause_after_a_check_is_about_a_second()
    {
        test_doubles().pause_scale = 1.0;
        QWidget *quiz = open_quiz(kHiraganaMode);
        QElapsedTimer clock;
        bool markShown = false;
        QTimer::singleShot(800, quiz, [&] {
            markShown = label(quiz, "lblmaru")->isVisible() &&
                        text_of(quiz, "lblkai") == QStringLiteral("だい１もん");
        });
        clock.start();
        click(quiz, "cmdtasikame"); // returns when the pause is over
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= 950, qPrintable(QString::number(waited)));
        QVERIFY(markShown);
        QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("だい2もん"));
    }

    // The set of a そのほか quiz is drawn from a source restarted from the clock, so that two
    // quizzes do not always get the same set.
    void other_things_set_drawn_after_a_restart_data()
    {
        QTest::addColumn<double>("draw");
        QTest::addColumn<QString>("set");
        QTest::newRow("first set") << 0.2 << "sonota1";
        QTest::newRow("second set") << 0.7 << "sonota2";
    }
    void other_things_set_drawn_after_a_restart()
    {
        QFETCH(double, draw);
        QFETCH(QString, set);
        for (const QString &name : {QStringLiteral("sonota1"), QStringLiteral("sonota2")})
            for (const char *ext : {".bmp", ".txt"})
                QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name + ext,
                            m_box->path(name + ext));
        const PictureSetLoad expected =
            load_picture_set(QStringLiteral(PIYO_DATA_DIR), {set + ".bmp", set + ".txt"});
        QVERIFY(expected.set);
        shared_state().category_no = 2;
        m_random.values.enqueue(draw);
        m_random.queue_picture(3, 4);
        QWidget *quiz = open_quiz(kHiraganaMode);
        QVERIFY(quiz);
        QCOMPARE(m_random.calls.mid(0, 2), (QStringList{"restart", "draw"}));
        // The set drawn is the one loaded: its word for the picture asked is right.
        spell(quiz, expected.set->words.hiragana_words[3][4]);
        click(quiz, "cmdtasikame");
        QCOMPARE(m_sound.played, QStringList{QStringLiteral("seikai.wav")});
    }

    // The 14 blank cells are disabled on both boards and take no click.
    void blank_cells_take_no_click()
    {
        const QList<int> blank{18, 19, 26, 28, 37, 43, 44, 54, 55, 61, 62, 64, 73, 79};
        QWidget *quiz = open_quiz(kMixedMode);
        for (const char *board : {"cmdhiragana", "cmdkatakana"}) {
            click(quiz, board);
            for (int i = 0; i < 90; ++i) {
                QPushButton *c = cell(quiz, i);
                QCOMPARE(c->isEnabled(), !blank.contains(i));
                if (!blank.contains(i))
                    continue;
                QSignalSpy clicked(c, &QPushButton::clicked);
                QTest::mouseClick(c, Qt::LeftButton);
                QCOMPARE(clicked.size(), 0);
            }
        }
        QCOMPARE(text_of(quiz, "lblkana"), QString());
    }

    void whole_quiz_by_keyboard()
    {
        // Romaji in both spellings, a trailing n judged as ん, Backspace and Escape.
        const struct {
            PictureCell picture;
            const char16_t *keys;
        } questions[] = {
            {{0, 0}, u"ka⎋zou⏎"},          {{0, 3}, u"kirin⏎"},
            {{0, 4}, u"simaa⌫uma⏎"},       {{3, 3}, u"hitsuji⏎"},
            {{5, 4}, u"kyouryuu⏎"},        {{7, 1}, u"tyoutyo⏎"},
            {{1, 3}, u"panda⏎"},           {{4, 3}, u"pennginn⏎"},
            {{4, 2}, u"hukuroq⌫u⏎"},       {{7, 5}, u"tentoumushi⏎"},
        };
        for (const auto &q : questions)
            m_random.queue_picture(q.picture.column, q.picture.row);
        QPointer<QWidget> quiz = open_quiz(kHiraganaMode);
        for (const auto &q : questions) {
            QCOMPARE(shown_picture(quiz), q.picture);
            testing::type_keys(quiz, QString::fromUtf16(q.keys));
        }
        QTRY_VERIFY(!quiz);
        QWidget *score = top_level("frmtokuten");
        QVERIFY(score);
        QCOMPARE(text_of(score, "Label2"), QStringLiteral("100"));
        QCOMPARE(m_sound.played, QStringList(10, QStringLiteral("seikai.wav")));
    }

    void typing_follows_the_board_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pending");
        QTest::newRow("romaji") << kHiraganaMode << "neko" << "ねこ" << "";
        QTest::newRow("katakana board") << kKatakanaMode << "ra-menn" << "ラーメン" << "";
        QTest::newRow("no ー on hiragana") << kHiraganaMode << "ra-" << "ら" << "";
        QTest::newRow("no ぁ on the board") << kKatakanaMode << "vaio" << "イオ" << "";
        QTest::newRow("letters pending") << kHiraganaMode << "kak" << "か" << "k";
        QTest::newRow("n pending") << kHiraganaMode << "kan" << "か" << "n";
        QTest::newRow("backspace a letter") << kHiraganaMode << "kaky⌫" << "か" << "k";
        QTest::newRow("backspace a kana") << kHiraganaMode << "kasak⌫⌫" << "か" << "";
        QTest::newRow("backspace on nothing") << kHiraganaMode << "⌫" << "" << "";
        QTest::newRow("escape") << kHiraganaMode << "kak⎋" << "" << "";
        QTest::newRow("kana keys") << kHiraganaMode << "ねこ" << "ねこ" << "";
        QTest::newRow("kana keys on katakana") << kKatakanaMode << "ねこー" << "ネコー" << "";
        QTest::newRow("half-width and voicing mark") << kHiraganaMode << "ｶﾞｶﾞ" << "がが" << "";
        QTest::newRow("voicing mark key") << kHiraganaMode << "は゜か゛" << "ぱが" << "";
        QTest::newRow("kana key drops letters") << kHiraganaMode << "kね" << "ね" << "";
        QTest::newRow("kana the board lacks") << kHiraganaMode << "ぁゐ" << "" << "";
    }
    void typing_follows_the_board()
    {
        QFETCH(QString, mode);
        QFETCH(QString, keys);
        QFETCH(QString, word);
        QFETCH(QString, pending);
        QWidget *quiz = open_quiz(mode);
        testing::type_keys(quiz, keys);
        QCOMPARE(text_of(quiz, "lblkana"), word);
        QLabel *romaji = label(quiz, "lblromaji");
        QCOMPARE(romaji->isVisible() ? romaji->text() : QString(), pending);
        if (!pending.isEmpty()) {
            // Small, inside the word's label and to the right of the word.
            QLabel *kana = label(quiz, "lblkana");
            QVERIFY(kana->rect().contains(romaji->geometry()));
            QVERIFY(romaji->x() >= (kana->width() + kana->fontMetrics().horizontalAdvance(word)) / 2);
            QVERIFY(romaji->font().pointSizeF() < kana->font().pointSizeF() / 2);
        }
        // Typing moves nothing and leaves the focus where Enter checks.
        QCOMPARE(quiz->focusWidget(), button(quiz, "cmdtasikame"));
    }

    void keys_during_the_pause_and_a_correction()
    {
        m_random.queue_picture(0, 0); // ぞう
        m_random.queue_picture(1, 0); // かば
        m_random.queue_picture(0, 2); // the second question again, after the correction
        QWidget *quiz = open_quiz(kHiraganaMode);
        testing::type_keys(quiz, QStringLiteral("zou"));
        bool typed = false;
        during_pause([&] {
            // As with the mouse: what is typed now goes into the hidden word and is never
            // judged; a second Enter checks nothing.
            testing::type_keys(quiz, QStringLiteral("kaba⏎ky"));
            QVERIFY(!label(quiz, "lblkana")->isVisible());
            QVERIFY(!label(quiz, "lblromaji")->isVisible());
            typed = true;
        });
        testing::type_keys(quiz, QStringLiteral("⏎"));
        QVERIFY(typed);
        QCOMPARE(m_sound.played, QStringList{QStringLiteral("seikai.wav")});
        QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("だい2もん"));
        QCOMPARE(text_of(quiz, "lblkana"), QString());
        QVERIFY(!label(quiz, "lblromaji")->isVisible());

        // A correction keeps what is typed, and is checked by Enter without a sound.
        testing::type_keys(quiz, QStringLiteral("zo"));
        click(quiz, "cmdmodoru");
        QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("なおし"));
        QCOMPARE(text_of(quiz, "lblkana"), QStringLiteral("ぞ"));
        testing::type_keys(quiz, QStringLiteral("u⏎"));
        QCOMPARE(m_sound.played.size(), 1);
        QCOMPARE(shared_state().correct_count, qint16(1));
        QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("だい2もん"));
        QCOMPARE(shown_picture(quiz), (PictureCell{0, 2}));
    }

    void typing_in_the_mixed_quiz()
    {
        m_random.queue_picture(0, 1); // らいおん, a katakana word: the katakana board
        QWidget *quiz = open_quiz(kMixedMode);
        testing::type_keys(quiz, QStringLiteral("rai"));
        click(quiz, "cmdhiragana");
        testing::type_keys(quiz, QStringLiteral("o-nn"));
        // ー is not on the hiragana board; the word holds both scripts in typing order.
        QCOMPARE(text_of(quiz, "lblkana"), QStringLiteral("ライおん"));
        // The cell of the kana just typed looks pressed for a moment, as under the mouse.
        QVERIFY(cell(quiz, 7)->isDown());
        QTRY_VERIFY(!cell(quiz, 7)->isDown());
    }

    void quick_second_check_is_ignored()
    {
        m_random.queue_picture(0, 0);
        m_random.queue_picture(1, 0);
        m_random.queue_picture(0, 2);
        QWidget *quiz = open_quiz(kHiraganaMode);
        spell(quiz, QStringLiteral("ぞう"));
        click(quiz, "cmdtasikame");
        spell(quiz, m_set.words.hiragana_words[1][0]);
        bool pressed = false;
        during_pause([&] {
            click(quiz, "cmdtasikame");
            QTest::keyClick(quiz, Qt::Key_Return);
            // Too late to correct: the end of the pause moves on to the next question.
            QVERIFY(button(quiz, "cmdmodoru")->isEnabled());
            click(quiz, "cmdmodoru");
            QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("なおし"));
            pressed = true;
        });
        click(quiz, "cmdtasikame");
        QVERIFY(pressed);
        QCOMPARE(m_sound.played, QStringList(2, QStringLiteral("seikai.wav")));
        QCOMPARE(tiles_lit(quiz), 2);
        QCOMPARE(shared_state().correct_count, qint16(2));
        QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("だい3もん"));
        QVERIFY(button(quiz, "cmdmodoru")->isEnabled());
        QCOMPARE(strip_picture(quiz, 0), (PictureCell{0, 0}));
        QCOMPARE(strip_picture(quiz, 1), (PictureCell{1, 0}));
        QCOMPARE(shown_picture(quiz), (PictureCell{0, 2}));
    }

    void enter_checks_the_answer()
    {
        m_random.queue_picture(1, 0);
        QWidget *quiz = open_quiz(kHiraganaMode);
        spell(quiz, m_set.words.hiragana_words[1][0]);
        QWidget *focus = quiz->focusWidget();
        QCOMPARE(focus, button(quiz, "cmdtasikame"));
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(m_sound.played, QStringList{QStringLiteral("seikai.wav")});
        QTest::keyClick(quiz, Qt::Key_Enter); // with no button focused
        QCOMPARE(m_sound.played.size(), 2);
    }

    // A notice for the parent that comes in the middle of a quiz (the history could not be
    // written) opens nothing over the child's screen: the child's next Return checks the
    // answer. The notice waits behind a mark on the start screen, for a grown-up to open.
    void parent_notice_waits_for_the_start_screen()
    {
        m_random.queue_picture(1, 0);
        QWidget *quiz = open_quiz(kHiraganaMode);
        spell(quiz, m_set.words.hiragana_words[1][0]);
        const QString told = QStringLiteral("答えのきろく（piyorireki.db）を開けないか、書きこめません。");
        tell_parent(QStringLiteral("ぴよもじ　２"), {told});
        QCoreApplication::processEvents();
        QVERIFY2(message_test::shown().isEmpty(), qPrintable(message_test::shown().value(0).text));
        QTest::keyClick(quiz->focusWidget(), Qt::Key_Return);
        QCOMPARE(m_sound.played, QStringList{QStringLiteral("seikai.wav")});
        QCOMPARE(shared_state().correct_count, qint16(1));
        QVERIFY(message_test::shown().isEmpty());

        quiz->findChild<QAction *>(QStringLiteral("mnuback"))->trigger();
        QWidget *start = top_level("frmhajime");
        QVERIFY(start);
        QPushButton *mark = button(start, QStringLiteral("cmdosirase"));
        QVERIFY(mark);
        QVERIFY(mark->isVisible());
        QVERIFY(message_test::shown().isEmpty()); // the mark only: nothing opens by itself

        // A child who clicks it meets the grown-ups' gate and reads nothing.
        test_doubles().adult_gate = [](QWidget *) { return false; };
        QTest::mouseClick(mark, Qt::LeftButton);
        QVERIFY(message_test::shown().isEmpty());
        QVERIFY(mark->isVisible());

        test_doubles().adult_gate = [](QWidget *) { return true; };
        QTest::mouseClick(mark, Qt::LeftButton);
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY2(message_test::shown()[0].text.contains(told),
                 qPrintable(message_test::shown()[0].text));
        QVERIFY(!mark->isVisible()); // read: the mark goes
    }

    void correction_and_hint_keep_the_score()
    {
        m_random.queue_picture(0, 0); // ぞう
        m_random.queue_picture(1, 0); // the second question
        m_random.queue_picture(0, 2); // the second question, after the correction
        QWidget *quiz = open_quiz(kHiraganaMode);
        QTest::mouseClick(label(quiz, "lblhinto"), Qt::LeftButton);
        QCOMPARE(text_of(quiz, "lblhinto"), QStringLiteral("ぞ"));
        spell(quiz, QStringLiteral("ぞう"));
        click(quiz, "cmdtasikame");
        QCOMPARE(text_of(quiz, "lblhinto"), QStringLiteral("？"));
        QVERIFY(button(quiz, "cmdmodoru")->isEnabled());
        spell(quiz, QStringLiteral("か")); // begun on the second picture

        click(quiz, "cmdmodoru");
        QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("なおし"));
        QVERIFY(!button(quiz, "cmdmodoru")->isEnabled());
        QCOMPARE(shown_picture(quiz), (PictureCell{0, 0}));
        QCOMPARE(text_of(quiz, "lblkana"), QStringLiteral("か")); // the word stays
        QTest::mouseClick(label(quiz, "lblhinto"), Qt::LeftButton);
        QCOMPARE(text_of(quiz, "lblhinto"), QStringLiteral("ぞ")); // the corrected picture's
        click(quiz, "cmdkesu");
        spell(quiz, QStringLiteral("ぞう"));
        click(quiz, "cmdtasikame");
        // Right, but a correction neither scores nor sounds, and the number stays.
        QCOMPARE(m_sound.played, QStringList{QStringLiteral("seikai.wav")});
        QCOMPARE(shared_state().correct_count, qint16(1));
        QCOMPARE(tiles_lit(quiz), 1);
        QCOMPARE(text_of(quiz, "lblkai"), QStringLiteral("だい2もん"));
        QCOMPARE(shown_picture(quiz), (PictureCell{0, 2}));
        QCOMPARE(strip_picture(quiz, 1), (PictureCell{0, 2}));

        // もどる again, before a new answer, asks the same earlier picture.
        click(quiz, "cmdmodoru");
        QCOMPARE(shown_picture(quiz), (PictureCell{0, 0}));
        click(quiz, "cmdtasikame");
        QCOMPARE(m_sound.played.size(), 1);
        QCOMPARE(shared_state().correct_count, qint16(1));
    }

    void mixed_mode_boards()
    {
        m_random.queue_picture(0, 1); // らいおん, a katakana word: no coin
        m_random.queue_picture(0, 0); // ぞう
        m_random.values.enqueue(0.9); // coin for the hiragana board
        QWidget *quiz = open_quiz(kMixedMode);
        QCOMPARE(cell(quiz, 8)->text(), QStringLiteral("ワ"));

        // The hint follows the board shown, and so does the word composed across a switch.
        QTest::mouseClick(label(quiz, "lblhinto"), Qt::LeftButton);
        QCOMPARE(text_of(quiz, "lblhinto"), QStringLiteral("ラ"));
        spell(quiz, QStringLiteral("ら"), QStringLiteral("cmdhiragana"));
        QTest::mouseClick(label(quiz, "lblhinto"), Qt::LeftButton);
        QCOMPARE(text_of(quiz, "lblhinto"), QStringLiteral("ら"));
        spell(quiz, QStringLiteral("イ"), QStringLiteral("cmdkatakana"));
        QCOMPARE(text_of(quiz, "lblkana"), QStringLiteral("らイ"));
        click(quiz, "cmdkesu");
        // A katakana word answered in hiragana is right.
        spell(quiz, QStringLiteral("らいおん"), QStringLiteral("cmdhiragana"));
        click(quiz, "cmdtasikame");
        QCOMPARE(m_sound.played, QStringList{QStringLiteral("seikai.wav")});
        QCOMPARE(cell(quiz, 8)->text(), QStringLiteral("わ"));

        // Correcting the katakana word brings its board back without tossing a coin.
        const int draws = m_random.draws;
        click(quiz, "cmdmodoru");
        QCOMPARE(cell(quiz, 8)->text(), QStringLiteral("ワ"));
        QCOMPARE(m_random.draws, draws);
    }

    void leaving_during_the_pause_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closes");
        QTest::newRow("menu もどる") << "mnuback" << true;
        QTest::newRow("close box") << "close" << true;
        QTest::newRow("menu おわり") << "mnuend" << false;
    }
    void leaving_during_the_pause()
    {
        QFETCH(QString, way);
        QFETCH(bool, closes);
        m_random.queue_picture(0, 0);
        QPointer<QWidget> quiz = open_quiz(kHiraganaMode);
        spell(quiz, QStringLiteral("ぞう"));
        bool survived = false;
        during_pause([&] {
            if (way == "close")
                quiz->windowHandle()->close();
            else
                quiz->findChild<QAction *>(way)->trigger();
            // Without care the screen would be deleted here, under the waiting check.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            survived = !quiz.isNull();
        });
        click(quiz, "cmdtasikame");
        QVERIFY(survived);
        if (closes) {
            QVERIFY(quiz->isHidden());
            QTRY_VERIFY(!quiz); // deleted once the check has returned
        } else {
            QCOMPARE(m_box->program_ends(), 1);
        }
        QCOMPARE(top_level("frmhajime") != nullptr, way == "mnuback");
        QVERIFY(!top_level("frmtokuten"));
    }

    void picture_set_that_cannot_load_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("ownSetSaving"); // a grown-ups' set whose save is not through
        QTest::newRow("no sheet") << "doubutu.bmp" << QByteArray() << "doubutu.bmp" << false;
        QTest::newRow("no list") << "doubutu.txt" << QByteArray() << "doubutu.txt" << false;
        QTest::newRow("short list") << "" << QByteArray("0,\x82\xA0,\x83\x41\r\n") << "doubutu.txt"
                                    << false;
        QTest::newRow("own set still being saved") << "" << QByteArray() << "とちゅう" << true;
    }
    void picture_set_that_cannot_load()
    {
        QFETCH(QString, missing);
        QFETCH(QByteArray, list);
        QFETCH(QString, named);
        QFETCH(bool, ownSetSaving);
        if (!missing.isEmpty())
            QFile::remove(m_box->path(missing));
        if (!list.isEmpty())
            m_box->write(QStringLiteral("doubutu.txt"), list);
        if (ownSetSaving) {
            // Its save made its switch, and something stands where one of its files goes.
            const QString name = QStringLiteral("ねこ");
            QMap<int, QString> names;
            for (int k = 0; k < kMinPictures; ++k)
                names.insert(k, QStringLiteral("ねこ"));
            QVERIFY(testing::write_own_set(m_box->folder(), name, names));
            const QDir sets(own_sets_folder(m_box->folder()));
            const QString other = other_names_file(own_set_files(name));
            QVERIFY(QDir().mkpath(set_ready_folder(sets.path(), name)));
            m_box->write(QStringLiteral("jibun/.ねこ.ready/") + other, "0,ねこ,ネコ\r\n");
            QVERIFY(sets.mkdir(other));
            shared_state().own_set = name;
        }
        QPointer<QWidget> start = open_screen(ScreenId::Start);
        click(start, "Command4");
        QCOMPARE(message_test::shown().size(), 1);
        const QString text = message_test::shown()[0].text;
        QVERIFY2(text.contains(named), qPrintable(text));
        // Files still being saved are not to be looked for.
        QCOMPARE(text.contains(QStringLiteral("プログラムのフォルダ")), !ownSetSaving);
        QVERIFY(!top_level("frmhiragana"));
        QVERIFY(start && start->isVisible());
        QVERIFY(button(start, "Command4")->isEnabled());
    }

private:
    QWidget *open_quiz(const QString &mode)
    {
        shared_state().kana_mode = mode;
        return open_screen(ScreenId::Quiz);
    }

    // Clicks the kana of a word on the board, after pressing a board switch if given.
    void spell(QWidget *quiz, const QString &word, const QString &switchFirst = {})
    {
        if (!switchFirst.isEmpty())
            QTest::mouseClick(button(quiz, switchFirst), Qt::LeftButton);
        for (const QChar c : word) {
            int found = -1;
            for (int i = 0; i < 90 && found < 0; ++i)
                if (cell(quiz, i)->text() == c)
                    found = i;
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("%1 is not on the board").arg(c)));
            QTest::mouseClick(cell(quiz, found), Qt::LeftButton);
        }
    }

    // Which picture of the sheet a part of a drawing shows, by its mean colour.
    PictureCell which_picture(const QImage &image, const QRect &part) const
    {
        const Signature drawn = signature(image, part);
        PictureCell best;
        int bestDistance = INT_MAX;
        for (int c = 0; c < kSetColumns; ++c)
            for (int r = 0; r < kSetRows; ++r)
                if (const int d = distance(m_means[c][r], drawn); d < bestDistance)
                    bestDistance = d, best = {c, r};
        return best;
    }
    PictureCell shown_picture(QWidget *quiz) const
    {
        const int side = scale_units(170);
        return which_picture(child<PictureBox>(quiz, "picmondai")->image(),
                             QRect(0, 0, side, side));
    }
    PictureCell strip_picture(QWidget *quiz, int slot) const
    {
        const int side = scale_units(32);
        return which_picture(child<PictureBox>(quiz, "picmihon")->image(),
                             QRect(scale_units(32 * slot), 0, side, side));
    }

    std::unique_ptr<testing::QuizStage> m_box;
    PictureSet m_set;
    Signature m_means[kSetColumns][kSetRows];
    ScriptedRandom m_random;
    RecordingSound m_sound;
};

QTEST_MAIN(tst_frmhiragana)
#include "tst_frmhiragana.moc"
