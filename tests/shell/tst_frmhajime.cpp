// SPDX-License-Identifier: GPL-3.0-or-later
#include "credits.h"
#include "drawing.h"
#include "frmhajime.h"
#include "message_box.h"
#include "quiz/own_set_fixture.h"
#include "screens.h"
#include "settings_store.h"
#include "shared_state.h"
#include "start_up.h"
#include "test_support.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <functional>
#include <iterator>

using namespace piyo;

namespace
{
// Finds a push button by object name among all of w's descendants, since findChild searches
// recursively by default; the option, start and records buttons are all found this way.
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}
// The same lookup for actions, so it reaches menu entries wherever they sit below the window.
QAction *action(QWidget *w, const char *name)
{
    return w->findChild<QAction *>(QLatin1String(name));
}

// Where a running program stands: the settings read at start and a start screen opened.
std::unique_ptr<frmhajime> open_start()
{
    // The records setting and the chosen set are read before the screen is built, as at program
    // start; open_start_again leaves both out, and that is how the tests tell a first opening from
    // a return.
    load_seiseki_siyou();
    restore_chosen_set();
    auto screen = std::make_unique<frmhajime>();
    // With delete-on-close cleared, a close from inside the screen only hides it, and the
    // unique_ptr stays the one owner that deletes it.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->show();
    return screen;
}

// Hands every key press that reaches a control to a callback, and lets it through.
class KeyRecorder : public QObject
{
public:
    explicit KeyRecorder(std::function<void(const QKeyEvent *)> seen) : m_seen(std::move(seen)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only presses go to the callback, so a press and its release count as one key.
        if (event->type() == QEvent::KeyPress)
            m_seen(static_cast<QKeyEvent *>(event));
        // QObject's base filter returns false, so the event still goes on to the watched control
        // unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QKeyEvent *)> m_seen;
};

// What the screen offers for the records at one moment, read in one go so that a test can check
// all four together.
struct Offer {
    bool buttons, menuEntry, useOn, useOff;
};
Offer offer(QWidget *s)
{
    // buttons holds only while both records buttons are visible; the other three are the enabled
    // states of the records entry and of the switch-on and switch-off entries.
    return {button(s, "cmdseiseki")->isVisible() && button(s, "cmdsiyousya")->isVisible(),
            action(s, "mnuseiseki")->isEnabled(), action(s, "mnuonsiyou")->isEnabled(),
            action(s, "mnunosiyou")->isEnabled()};
}
} // namespace

class tst_frmhajime : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row: a fresh sandbox for settings and sets, a
    // 1024×768 screen, and empty openers so that no real quiz screen or records table appears.
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        test_doubles().screen_size = QSize(1024, 768);
        set_screen_opener(ScreenId::Quiz, {});
        set_dialog_opener(DialogId::Records, {});
    }
    // Dropping the sandbox after each test keeps one test's settings out of the next.
    void cleanup() { m_box.reset(); }

    void first_run_offers_no_records()
    {
        // There is no settings file yet, so the records start off and only the switch-on entry is
        // offered.
        auto s = open_start();
        const Offer o = offer(s.get());
        QVERIFY(!o.buttons);
        QVERIFY(!o.menuEntry);
        QVERIFY(o.useOn);
        QVERIFY(!o.useOff);
        QCOMPARE(s->windowTitle(), QStringLiteral("ぴよもじ　２  Ver 1.1"));
        // The window sits at the screen's corner, and its frame fills the whole 1024×768 screen.
        QCOMPARE(s->pos(), QPoint(0, 0));
        QCOMPARE(s->frameGeometry().size(), QSize(1024, 768));
    }

    void switching_records_on_and_off_is_stored()
    {
        {
            auto s = open_start();
            // The next question box answers No, so the switch-on entry asks and then changes
            // nothing.
            message_test::set_next_answer(MessageAnswer::No);
            action(s.get(), "mnuonsiyou")->trigger();
            QCOMPARE(message_test::shown().size(), 1);
            QCOMPARE(message_test::shown()[0].title, QStringLiteral("成績表について"));
            QCOMPARE(message_test::shown()[0].text,
                     QStringLiteral("成績表を使用するにはMsflxgrd.ocxという\nファイルがシステムに"
                                    "必要です。\n成績表を使用しますか。"));
            QVERIFY(!offer(s.get()).buttons);
            QVERIFY(!QFile::exists(m_box->path("settings.ini"))); // No writes nothing

            message_test::set_next_answer(MessageAnswer::Yes);
            action(s.get(), "mnuonsiyou")->trigger();
            const Offer o = offer(s.get());
            // After Yes, both buttons appear, the records entry is enabled, and switch-on gives
            // way to switch-off.
            QVERIFY(o.buttons && o.menuEntry && !o.useOn && o.useOff);
        }
        shared_state() = SharedState{}; // a restart
        {
            auto s = open_start();
            // The Yes was stored, so the restarted screen reads the records as on.
            QVERIFY(shared_state().seiseki_siyou);
            QVERIFY(offer(s.get()).buttons);
            // message_test keeps every box shown during the test, across the restart as well, so
            // the earlier No and Yes questions make up the count checked next.
            action(s.get(), "mnunosiyou")->trigger();
            QCOMPARE(message_test::shown().size(), 2); // switching off asks nothing
            const Offer o = offer(s.get());
            QVERIFY(!o.buttons && !o.menuEntry && o.useOn && !o.useOff);
        }
        QSettings stored(m_box->path("settings.ini"), QSettings::IniFormat);
        // Off is stored as the text False under password/seiseki_siyou, and a further restart
        // reads it back as off.
        QCOMPARE(stored.value("password/seiseki_siyou").toString(), QStringLiteral("False"));
        shared_state() = SharedState{};
        auto s = open_start();
        QVERIFY(!offer(s.get()).buttons);
    }

    void odd_stored_text_reads_as_off()
    {
        // The stored form is True with a capital; lower-case true is read as off, not on.
        QSettings(m_box->path("settings.ini"), QSettings::IniFormat)
            .setValue("password/seiseki_siyou", "true");
        auto s = open_start();
        QVERIFY(!shared_state().seiseki_siyou);
    }

    void category_menu_data()
    {
        // Steps: o1..o3 click an option button, m0..m2 choose from the menu.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("enabledEntries"); // どうぶつ, たべもの, そのた
        // Each enabledEntries digit is 1 when that entry is enabled. Option buttons leave the menu
        // as it is, while a menu choice disables its own entry and enables the others: m1 gives
        // 101, and m2 then o1 still gives 110.
        QTest::newRow("design") << QStringList{} << 0 << "Option1"
                                << "111";
        QTest::newRow("option たべもの leaves menu") << QStringList{"o2"} << 1 << "Option2"
                                                     << "111";
        QTest::newRow("option そのほか") << QStringList{"o3"} << 2 << "Option3"
                                         << "111";
        QTest::newRow("menu どうぶつ after たべもの") << QStringList{"o2", "m0"} << 0 << "Option1"
                                                      << "011";
        QTest::newRow("menu どうぶつ") << QStringList{"m0"} << 0 << "Option1"
                                       << "011";
        QTest::newRow("menu たべもの") << QStringList{"m1"} << 1 << "Option2"
                                       << "101";
        QTest::newRow("menu そのた") << QStringList{"m2"} << 2 << "Option3"
                                     << "110";
        QTest::newRow("menu そのた then option どうぶつ")
            << QStringList{"m2", "o1"} << 0 << "Option1"
            << "110";
    }
    void category_menu()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, category);
        QFETCH(QString, checked);
        QFETCH(QString, enabledEntries);
        auto s = open_start();
        const char *entries[] = {"mnudoubutu", "mnutabemono", "mnusonota"};
        for (const QString &step : steps) {
            // The digit after the letter picks the control: o2 clicks Option2, because options
            // count from 1, while m0 is entries[0], because menu entries count from 0.
            const int n = step.mid(1).toInt();
            if (step[0] == u'o')
                QTest::mouseClick(button(s.get(), qPrintable("Option" + QString::number(n))),
                                  Qt::LeftButton);
            else
                action(s.get(), entries[n])->trigger();
        }
        // category_no follows the last step, whether an option or a menu entry: 0 どうぶつ, 1 たべもの, 2
        // そのた.
        QCOMPARE(int(shared_state().category_no), category);
        QVERIFY(button(s.get(), qPrintable(checked))->isChecked());
        QString enabled;
        // Builds one digit per entry in menu order, so after m1 this reads 101.
        for (const char *e : entries)
            enabled += action(s.get(), e)->isEnabled() ? u'1' : u'0';
        QCOMPARE(enabled, enabledEntries);
    }

    void layout_at_design_height()
    {
        // Learn the height of the menu bar and frame, then give the screen a client area of exactly
        // 556.
        int menu = 0;
        {
            auto probe = open_start();
            // The start screen fills the 768-high screen, so whatever its central widget falls
            // short of 768 is taken by the menu bar and the frame.
            menu = 768 - probe->centralWidget()->height(); // menu bar and window frame
        }
        // If that comes to 60, the screen becomes 1000×616, leaving a central area of exactly 556,
        // the height at which layout_scale is 1.
        test_doubles().screen_size = QSize(1000, 556 + menu);
        auto s = open_start();
        QCOMPARE(shared_state().layout_scale, 1.0f);
        QCOMPARE(s->centralWidget()->height(), 556);
        // A QRect built from two points includes both corners, so Command4 is 300 wide and 50 high
        // at (100,100), and Picture1 is 250×270 at (450,100).
        QCOMPARE(button(s.get(), "Command4")->geometry(),
                 QRect(QPoint(100, 100), QPoint(399, 149)));
        QCOMPARE(s->findChild<QWidget *>("Picture1")->geometry(),
                 QRect(QPoint(450, 100), QPoint(699, 369)));
        QCOMPARE(button(s.get(), "Option3")->geometry(), QRect(25, 200, 200, 40));
        QCOMPARE(button(s.get(), "Command4")->font().pointSizeF(), 18.0);
    }

    void layout_at_1080()
    {
        test_doubles().screen_size = QSize(1920, 1080);
        auto s = open_start();
        const float scale = shared_state().layout_scale;
        // The scale is the central height over 556, so a central height of 1000 would give about
        // 1.8.
        QCOMPARE(scale, float(s->centralWidget()->height()) / 556.0f);
        // Fonts grow by the same factor: cmdseiseki's 16 points times the scale, about 28.8 at a
        // scale of 1.8.
        QCOMPARE(button(s.get(), "cmdseiseki")->font().pointSizeF(), double(scale * 16.0f));
    }

    void starting_a_quiz_hands_over()
    {
        load_seiseki_siyou();
        // A raw pointer watched by a QPointer, because the screen deletes itself once the quiz is
        // up, and the QPointer then turns null.
        QPointer<frmhajime> s = new frmhajime;
        s->show();
        QPointer<QWidget> quiz;
        bool startOpenWhileLoading = false;
        set_screen_opener(ScreenId::Quiz, [&] {
            // Records whether the start screen is still shown while the quiz is being made, so the
            // test can tell that it closes only afterwards.
            startOpenWhileLoading = s && s->isVisible();
            return quiz = new QWidget;
        });
        // The entry sets kana_mode to its own script and calls the quiz opener before trigger
        // returns, so both can be checked straight after.
        action(s, "mnukatakana")->trigger(); // the menu works with the records buttons hidden
        QCOMPARE(shared_state().kana_mode, QStringLiteral("カタカナ"));
        QVERIFY(startOpenWhileLoading);
        QVERIFY(quiz);
        // Polls, letting events run, until the screen has been deleted or the default timeout
        // passes.
        QTRY_VERIFY(!s); // closed once the quiz screen is up
        // The quiz widget has no parent here, so the test deletes it itself.
        delete quiz;
    }

    // Each way of starting hands the quiz its own script and the chosen category, with the
    // five buttons already disabled, so a second press cannot start a second quiz.
    void starting_each_script_data()
    {
        QTest::addColumn<QString>("trigger"); // a button, or a はじめる menu entry
        QTest::addColumn<QString>("option");  // the category chosen first
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("category");
        QTest::newRow("ひらがな button") << "Command4"
                                         << "Option2"
                                         << "ひらがな" << 1;
        QTest::newRow("カタカナ button") << "Command1"
                                         << "Option3"
                                         << "カタカナ" << 2;
        QTest::newRow("ひらがなとカタカナ button") << "Command2"
                                                   << "Option2"
                                                   << "ひらがなとカタカナ" << 1;
        QTest::newRow("ひらがな entry") << "mnuhiragana"
                                        << "Option3"
                                        << "ひらがな" << 2;
        QTest::newRow("カタカナ entry") << "mnukatakana"
                                        << "Option1"
                                        << "カタカナ" << 0;
        QTest::newRow("ひらがなとカタカナ entry") << "mnukana"
                                                  << "Option3"
                                                  << "ひらがなとカタカナ" << 2;
    }
    void starting_each_script()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, option);
        QFETCH(QString, mode);
        QFETCH(int, category);
        // Records on, so all five buttons start out visible and enabled.
        QSettings(m_box->path("settings.ini"), QSettings::IniFormat)
            .setValue("password/seiseki_siyou", "True");
        // Ownership moves from the unique_ptr to a QPointer, and delete-on-close is set again as
        // in the program, so a close deletes the screen and nulls the pointer.
        QPointer<frmhajime> s = open_start().release();
        s->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(button(s, "cmdseiseki")->isVisible());
        QTest::mouseClick(button(s, qPrintable(option)), Qt::LeftButton);
        QString seenMode;
        int seenCategory = -1;
        QStringList enabledAtOpening;
        set_screen_opener(ScreenId::Quiz, [&]() -> QWidget * {
            seenMode = shared_state().kana_mode;
            // The opener sees the state at the moment the quiz is made: mode and category already
            // set, and every start and records button already disabled.
            seenCategory = shared_state().category_no;
            for (const char *name :
                 {"Command4", "Command1", "Command2", "cmdseiseki", "cmdsiyousya"})
                if (button(s, name)->isEnabled())
                    enabledAtOpening << QLatin1String(name);
            return nullptr; // no quiz: the start screen stays
        });
        // Names that start with mnu are menu entries; the rest are buttons, clicked with the
        // mouse.
        if (trigger.startsWith(QLatin1String("mnu")))
            action(s, qPrintable(trigger))->trigger();
        else
            QTest::mouseClick(button(s, qPrintable(trigger)), Qt::LeftButton);
        QCOMPARE(seenMode, mode);
        QCOMPARE(seenCategory, category);
        QCOMPARE(enabledAtOpening, QStringList());
        // If the screen has already deleted itself, the QPointer is null and this delete does
        // nothing.
        delete s;
    }

    // The window's key preview sees each key, and the control with the focus still gets it
    // as it was: the same key, modifiers and text.
    void key_preview_passes_keys_on()
    {
        auto s = open_start();
        // The keys go to the window's platform handle, so the window must be exposed before they
        // can be delivered.
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QPushButton *focused = button(s.get(), "Option2");
        focused->setFocus();
        struct Seen {
            int key;
            Qt::KeyboardModifiers modifiers;
            QString text;
        };
        QList<Seen> received;
        KeyRecorder recorder([&](const QKeyEvent *e) {
            received.append({e->key(), e->modifiers(), e->text()});
        });
        // The recorder sits on the focused button, so it sees a key only after the window's
        // preview has let it through.
        focused->installEventFilter(&recorder);

        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            char letter; // what the preview keeps: 0 for a key that starts the word over
        } keys[] = {
            {Qt::Key_Escape, Qt::NoModifier, 0}, {Qt::Key_H, Qt::NoModifier, 'h'},
            {Qt::Key_I, Qt::NoModifier, 'i'},    {Qt::Key_1, Qt::KeypadModifier, 0},
            {Qt::Key_H, Qt::NoModifier, 'h'},    {Qt::Key_Y, Qt::NoModifier, 'y'},
            {Qt::Key_Space, Qt::NoModifier, 0},  {Qt::Key_O, Qt::NoModifier, 'o'},
            {Qt::Key_Left, Qt::NoModifier, 0},
        };
        QString expectedBuffer;
        for (int i = 0; i < int(std::size(keys)); ++i) {
            // Keys are sent to the QWindow, as if from the keyboard, not straight to the button,
            // so they pass the window's preview first.
            QTest::keyPress(s->windowHandle(), keys[i].key, keys[i].modifiers);
            QTest::keyRelease(s->windowHandle(), keys[i].key, keys[i].modifiers);
            if (keys[i].letter)
                expectedBuffer += QLatin1Char(keys[i].letter);
            else
                expectedBuffer.clear();
            QCOMPARE(credits().buffer(), expectedBuffer);
            // One record per press, because the release sent just after it is not counted.
            QCOMPARE(received.size(), i + 1);
            QCOMPARE(received.last().key, int(keys[i].key));
            QCOMPARE(received.last().modifiers, keys[i].modifiers);
        }
        QCOMPARE(received.size(), int(std::size(keys)));
        QCOMPARE(received[1].text, QStringLiteral("h")); // the text goes on too
        QVERIFY(s->isVisible());
    }

    void quiz_that_cannot_open_leaves_start_usable()
    {
        // A quiz opener that returns nothing stands for a quiz screen that fails to open.
        set_screen_opener(ScreenId::Quiz, [] { return nullptr; });
        auto s = open_start();
        QTest::mouseClick(button(s.get(), "Command2"), Qt::LeftButton);
        // The mode is set before the attempt and stays set after it fails.
        QCOMPARE(shared_state().kana_mode, QStringLiteral("ひらがなとカタカナ"));
        QVERIFY(s->isVisible());
        // The buttons disabled during the attempt are enabled again, so the child can try once
        // more.
        QVERIFY(button(s.get(), "Command4")->isEnabled());
        QVERIFY(button(s.get(), "Command2")->isEnabled());
    }

    void records_button_opens_table_without_pending()
    {
        int opened = 0;
        // The table must find no record pending at the moment it opens, whichever way it was
        // reached.
        set_dialog_opener(DialogId::Records, [&](QWidget *) {
            ++opened;
            QVERIFY(!shared_state().record_pending);
        });
        // The setting goes both into memory and into settings.ini, which open_start reads again.
        shared_state().seiseki_siyou = true;
        QSettings(m_box->path("settings.ini"), QSettings::IniFormat)
            .setValue("password/seiseki_siyou", "True");
        auto s = open_start();
        // A pending record is set before the button and again before the menu entry, so each way
        // is seen to clear it on its own.
        shared_state().record_pending = true;
        QTest::mouseClick(button(s.get(), "cmdseiseki"), Qt::LeftButton);
        shared_state().record_pending = true;
        action(s.get(), "mnuseiseki")->trigger();
        QCOMPARE(opened, 2);
    }

    void reopening_selects_doubutu()
    {
        {
            auto s = open_start();
            // The first opening moves to たべもの, which disables that entry.
            action(s.get(), "mnutabemono")->trigger();
        }
        shared_state().kana_mode = QStringLiteral("カタカナ");
        // Reopened without reading the settings again: the category goes back to どうぶつ and its
        // entry is enabled again, while the script chosen for the quiz is kept.
        auto s = open_start_again(); // back from the quiz
        QCOMPARE(int(shared_state().category_no), 0);
        QVERIFY(button(s.get(), "Option1")->isChecked());
        QVERIFY(action(s.get(), "mnutabemono")->isEnabled());
        QCOMPARE(shared_state().kana_mode, QStringLiteral("カタカナ"));
    }

    // Who is playing stands beside つかうひと only while each learner keeps records of
    // their own: not for the shared records, not while the records are off.
    void learner_name_shown_data()
    {
        QTest::addColumn<bool>("recordsOn");
        QTest::addColumn<bool>("solo");
        QTest::addColumn<QString>("shown");
        // The name is shown with さん after it; in the other rows the label stays hidden and empty.
        QTest::newRow("own records") << true << true << QStringLiteral("たろう さん");
        QTest::newRow("shared records") << true << false << QString();
        QTest::newRow("records off") << false << true << QString();
    }
    void learner_name_shown()
    {
        QFETCH(bool, recordsOn);
        QFETCH(bool, solo);
        QFETCH(QString, shown);
        QSettings(m_box->path("settings.ini"), QSettings::IniFormat)
            .setValue("password/seiseki_siyou", recordsOn ? "True" : "False");
        // Both learner fields are set before the screen opens, together with the stored records
        // setting that open_start reads.
        shared_state().solo_learner = solo;
        shared_state().learner_name = QStringLiteral("たろう");
        auto s = open_start();
        auto *name = s->findChild<QLabel *>(QStringLiteral("lblnamae"));
        QVERIFY(name);
        // Visibility and text go together: the label is hidden exactly when no text is expected.
        QCOMPARE(name->isVisible(), !shown.isEmpty());
        QCOMPARE(name->text(), shown);
        if (!shown.isEmpty()) {
            // In free room: clear of every button of the screen.
            for (const char *b : {"Command4", "Command1", "Command2", "cmdsiyousya", "cmdseiseki",
                                  "cmdnigate"})
                QVERIFY2(!name->geometry().intersects(button(s.get(), b)->geometry()), b);
            QVERIFY(!name->geometry().intersects(s->findChild<QWidget *>("Picture1")->geometry()));
        }
        // Records switched off from the menu take the name away at once.
        action(s.get(), "mnunosiyou")->trigger();
        QVERIFY(!name->isVisible());
    }

    void credits_through_key_preview()
    {
        auto s = open_start();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QWindow *w = s->windowHandle();
        // Keys reach the window even while a button has the focus.
        button(s.get(), "Command4")->setFocus();
        // O, H, I, Y, then Space breaks the word, and O, K, O follow; no six letters in a row
        // spell it, so no box appears.
        for (Qt::Key k : {Qt::Key_O, Qt::Key_H, Qt::Key_I, Qt::Key_Y, Qt::Key_Space, Qt::Key_O,
                          Qt::Key_K, Qt::Key_O})
            QTest::keyClick(w, k);
        QVERIFY(message_test::shown().isEmpty());
        // Shift with H still counts as the letter, so Shift+H followed by I, Y, O, K, O completes
        // the word and opens the 制作 box once.
        QTest::keyClick(w, Qt::Key_H, Qt::ShiftModifier);
        for (Qt::Key k : {Qt::Key_I, Qt::Key_Y, Qt::Key_O, Qt::Key_K, Qt::Key_O})
            QTest::keyClick(w, k);
        QCOMPARE(message_test::shown().size(), 1);
        QCOMPARE(message_test::shown()[0].title, QStringLiteral("制作"));
    }

    // The set chosen last, shipped or a class's own, is chosen again at the next start, and
    // kept beside the records setting without touching it.
    void chosen_set_kept_at_restart_data()
    {
        // "o2" clicks an option, "m2" chooses from the えらぶ menu, "j" the own set あき.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("checked"); // empty: no category, the own set
        QTest::addColumn<int>("category");
        // Choosing the own set leaves category_no at 0, and whichever is chosen last, the set or a
        // category, is the one kept.
        QTest::newRow("own set") << QStringList{"j"} << "" << 0;
        QTest::newRow("たべもの") << QStringList{"o2"} << "Option2" << 1;
        QTest::newRow("そのた from the menu") << QStringList{"m2"} << "Option3" << 2;
        QTest::newRow("own set, then どうぶつ") << QStringList{"j", "o1"} << "Option1" << 0;
        QTest::newRow("たべもの, then the own set") << QStringList{"o2", "j"} << "" << 0;
    }
    void chosen_set_kept_at_restart()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, checked);
        QFETCH(int, category);
        // Writes a twelve-picture set named あき under jibun/ in the sandbox folder.
        QVERIFY(write_twelve(QStringLiteral("あき")));
        QSettings(m_box->path("settings.ini"), QSettings::IniFormat)
            .setValue("password/seiseki_siyou", "True");
        {
            auto s = open_start();
            const char *entries[] = {"mnudoubutu", "mnutabemono", "mnusonota"};
            for (const QString &step : steps) {
                if (step == "j") {
                    // aboutToShow is emitted first, as opening the menu would do, before the entry
                    // named mnujibun:あき is looked up and triggered.
                    auto *menu = s->findChild<QMenu *>("mnujibun");
                    emit menu->aboutToShow();
                    s->findChild<QAction *>(QStringLiteral("mnujibun:あき"))->trigger();
                } else if (step[0] == u'o') {
                    QTest::mouseClick(button(s.get(), qPrintable("Option" + step.mid(1))),
                                      Qt::LeftButton);
                } else {
                    action(s.get(), entries[step.mid(1).toInt()])->trigger();
                }
            }
        }
        shared_state() = SharedState{}; // a restart
        auto s = open_start();
        auto *strip = s->findChild<QLabel *>("lbljibun");
        QCOMPARE(int(shared_state().category_no), category);
        // An empty checked means the own set must come back: its name in the shared state, the
        // strip reading じぶんのもんだい：あき, and no option button checked.
        if (checked.isEmpty()) {
            QCOMPARE(shared_state().own_set, QStringLiteral("あき"));
            QVERIFY(strip->isVisibleTo(s.get()));
            QCOMPARE(strip->text(), QStringLiteral("じぶんのもんだい：あき"));
            for (const char *option : {"Option1", "Option2", "Option3"})
                QVERIFY(!button(s.get(), option)->isChecked());
        } else {
            // A shipped category comes back with no own set and the strip hidden.
            QCOMPARE(shared_state().own_set, QString());
            QVERIFY(!strip->isVisibleTo(s.get()));
            QVERIFY(button(s.get(), qPrintable(checked))->isChecked());
        }
        // Choosing a set leaves the records setting at True, both in memory and in settings.ini.
        QVERIFY(shared_state().seiseki_siyou);
        QSettings stored(m_box->path("settings.ini"), QSettings::IniFormat);
        QCOMPARE(stored.value("password/seiseki_siyou").toString(), QStringLiteral("True"));
        // Only the first opening: back from a quiz, a shipped category is どうぶつ again.
        s.reset();
        s = open_start_again();
        // Option1 is checked again only for a shipped category; an own set stays chosen and leaves
        // every option unchecked.
        QCOMPARE(button(s.get(), "Option1")->isChecked(), !checked.isEmpty());
        QCOMPARE(shared_state().own_set.isEmpty(), !checked.isEmpty());
    }

    // What the settings name is outside input: a set gone since, one too small to play, a
    // name that would reach past jibun/ or is no name at all, an unknown text. Each starts on
    // どうぶつ without a word to the child.
    void chosen_set_that_cannot_be_played_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("set deleted since") << "jibun:なつ";
        QTest::newRow("fewer than ten pictures") << "jibun:すこし";
        QTest::newRow("out of jibun/") << "jibun:../doubutu";
        QTest::newRow("out of jibun/, Windows' way") << "jibun:..\\doubutu";
        QTest::newRow("a full path") << "jibun:/soto";
        QTest::newRow("the folder above") << "jibun:..";
        QTest::newRow("a device") << "jibun:CON";
        QTest::newRow("no name") << "jibun:";
        QTest::newRow("unknown text") << "usagi";
        QTest::newRow("a category's number") << "1";
    }
    void chosen_set_that_cannot_be_played()
    {
        QFETCH(QString, stored);
        // A playable own set, あき, exists in every row, so a row never fails to start on a set for
        // want of one.
        QVERIFY(write_twelve(QStringLiteral("あき")));
        // Whole sets beside jibun/, where a name that escapes it would find one.
        QVERIFY(testing::write_own_set(m_box->folder(), QStringLiteral("doubutu"), twelve()));
        QDir game(m_box->folder());
        QVERIFY(game.rename("jibun/doubutu.bmp", "doubutu.bmp"));
        QVERIFY(game.rename("jibun/doubutu.txt", "doubutu.txt"));
        QVERIFY(testing::write_own_set(m_box->folder(), QStringLiteral("soto"), twelve()));
        QVERIFY(game.rename("jibun/soto.bmp", "soto.bmp"));
        QVERIFY(game.rename("jibun/soto.txt", "soto.txt"));
        // Keys 9, 10 and 11 are dropped from the end, leaving nine pictures, one fewer than ten.
        QMap<int, QString> nine = twelve();
        while (nine.size() > 9)
            nine.erase(std::prev(nine.end()));
        QVERIFY(testing::write_own_set(m_box->folder(), QStringLiteral("すこし"), nine));
        // The row's text is stored under mondai/erabu, the key that holds the chosen set.
        QSettings(m_box->path("settings.ini"), QSettings::IniFormat)
            .setValue("mondai/erabu", stored);

        auto s = open_start();
        // Every row starts on どうぶつ: no own set, category 0, Option1 checked, the strip hidden and
        // no message shown.
        QCOMPARE(shared_state().own_set, QString());
        QCOMPARE(int(shared_state().category_no), 0);
        QVERIFY(button(s.get(), "Option1")->isChecked());
        QVERIFY(!s->findChild<QLabel *>("lbljibun")->isVisibleTo(s.get()));
        QCOMPARE(message_test::shown().size(), 0);
        // Nothing is written until a grown-up or the child chooses.
        QCOMPARE(QSettings(m_box->path("settings.ini"), QSettings::IniFormat)
                     .value("mondai/erabu")
                     .toString(),
                 stored);
    }

    void owari_ends_the_program()
    {
        auto s = open_start();
        // The sandbox counts requests to end the program, so one trigger of mnuend must make
        // exactly one.
        action(s.get(), "mnuend")->trigger();
        QCOMPARE(m_box->program_ends(), 1);
    }

private:
    // The start screen opened again within the run (back from a quiz).
    static std::unique_ptr<frmhajime> open_start_again()
    {
        // Unlike open_start, this reads neither the records setting nor the chosen set, which is
        // how these tests model a return from a quiz.
        auto screen = std::make_unique<frmhajime>();
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        return screen;
    }
    static QMap<int, QString> twelve()
    {
        QMap<int, QString> names;
        // Twelve kana, each turned into a name by adding ま: key 0 becomes あま and key 11 becomes
        // しま.
        const QString kana = QStringLiteral("あいうえおかきくけこさし");
        for (int k = 0; k < kana.size(); ++k)
            names.insert(k, kana.mid(k, 1) + QStringLiteral("ま"));
        return names;
    }
    bool write_twelve(const QString &name) const
    {
        // Writes into the sandbox folder and returns false when the set could not be written,
        // which the tests check with QVERIFY.
        return testing::write_own_set(m_box->folder(), name, twelve());
    }

    // Created in init and dropped in cleanup, once for each test.
    std::unique_ptr<testing::Sandbox> m_box;
};

// QTEST_MAIN builds a full application, because these tests show windows and send keys to them.
QTEST_MAIN(tst_frmhajime)
#include "tst_frmhajime.moc"
