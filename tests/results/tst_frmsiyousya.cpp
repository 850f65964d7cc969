// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "file_size_limit.h"
#include "folder_lock.h"
#include "fonts.h"
#include "frmkekka.h"
#include "frmsiyousya.h"
#include "program_folder.h"
#include "message_box.h"
#include "name_board_steps.h"
#include "screens.h"
#include "shared_state.h"
#include "start_up.h"
#include "test_support.h"
#include "text_file.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace piyo;
using namespace std::chrono_literals;

namespace
{
QByteArray sjis(const QString &text)
{
    return encode_cp932(text).value();
}

// The learner list spelled out: " N " and then one bare name a line, all CR LF.
QByteArray list_bytes(const QStringList &names)
{
    // The header is the count with a blank on each side. For example, {"たろう", "はなこ"} gives " 2
    // \r\n" followed by the two names in code page 932, each ending in CR LF. An empty list gives
    // just " 0 \r\n", the same bytes the "first learner" row of adding_a_learner_data writes by
    // hand.
    QByteArray bytes = ' ' + QByteArray::number(names.size()) + " \r\n";
    for (const QString &name : names)
        bytes += sjis(name) + "\r\n";
    return bytes;
}

// These lookups go by object name. A name that isn't there gives a null pointer, which the caller
// then uses directly.
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}
QAction *action(QWidget *w, const char *name)
{
    return w->findChild<QAction *>(QLatin1String(name));
}
QListWidget *list(QWidget *w)
{
    return w->findChild<QListWidget *>("List1");
}
QLineEdit *text_box(QWidget *w)
{
    return w->findChild<QLineEdit *>("Text1");
}
void click(QWidget *w, const char *name)
{
    QTest::mouseClick(button(w, name), Qt::LeftButton);
}
// Clicks an entry of the list as a child does.
void click_entry(QWidget *w, int row)
{
    // Clicking the centre of the item's own rectangle on the viewport drives the list's real mouse
    // handling, as a child's click would, instead of setting the row from code. The row must
    // already be scrolled into view, or the rectangle falls outside the viewport.
    QListWidget *l = list(w);
    const QRect r = l->visualItemRect(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
}

// The whole program folder: every file and its bytes.
QMap<QString, QByteArray> folder_bytes(const testing::Sandbox &box)
{
    // Only files at the top of the folder are read, hidden ones included. Tests compare two of
    // these maps to prove that a refused or cancelled action left every byte as it was.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(box.folder()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, box.read(name));
    return files;
}
} // namespace

// Each test function gets a fresh Sandbox from init(), so files written by one test never reach
// the next.
class tst_frmsiyousya : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row. The fixed 1024×768 screen
    // lets design() work out where a centred window must sit.
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        test_doubles().screen_size = QSize(1024, 768);
    }
    void cleanup()
    {
        m_box.reset();
    }

    void design()
    {
        // The shared state is set to a solo learner with a name before the screen opens, so that
        // design() can show the opening resets both.
        m_box->write("piyosiyou.dat", list_bytes({"たろう", "はなこ"}));
        shared_state().solo_learner = true;
        shared_state().learner_name = QStringLiteral("じろう");
        frmsiyousya s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.windowTitle(), QStringLiteral("がくしゅうするひとをえらびます"));
        // 456 × 246, or taller where a tall title bar would cut off the lowest controls.
        const QRect frame = s.frameGeometry();
        // Only the width is exact. The height may grow by up to 43 pixels for a tall title bar.
        // Centring is still checked: with a height of 246 the top left must be (284, 261).
        QCOMPARE(frame.width(), 456);
        QVERIFY(frame.height() >= 246 && frame.height() < 290);
        QCOMPARE(frame.topLeft(), QPoint((1024 - 456) / 2, (768 - frame.height()) / 2));
        QVERIFY(!(s.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(s.minimumSize(), s.maximumSize());

        // Each row gives one button's expected caption, tool tip, geometry and point size. Only a
        // size above 20, which here means もどる at 20.25, asks for a bold font.
        const struct {
            const char *name;
            QString caption, tip;
            QRect geometry;
            double points;
        } buttons[] = {
            {"Option1", "みんなでする", "いろいろな人が自由にするとき", {16, 8, 137, 33}, 12},
            {"Option2", "ひとりでする", "自分だけの学習の記録をつけるとき", {160, 8, 137, 33}, 12},
            {"Option3", "あたらしくする", "学習者が新しくなるとき", {304, 8, 137, 33}, 12},
            {"cmddel", "なまえをけす", "学習者を消します。", {304, 48, 137, 33}, 12},
            {"Command2", "もどる", "学習を始めます。", {264, 104, 153, 105}, 20.25},
        };
        for (const auto &b : buttons) {
            QPushButton *pb = button(&s, b.name);
            QCOMPARE(pb->text(), b.caption);
            QCOMPARE(pb->toolTip(), b.tip);
            QCOMPARE(pb->geometry(), b.geometry);
            QCOMPARE(pb->font(), japanese_font(kMincho, b.points, b.points > 20));
        }
        QCOMPARE(text_box(&s)->geometry(), QRect(16, 48, 217, 33));
        QCOMPARE(list(&s)->geometry(), QRect(32, 88, 169, 130));
        QCOMPARE(list(&s)->font(), japanese_font(kMincho, 15.75));
        QCOMPARE(text_box(&s)->font(), japanese_font(kMincho, 15.75));
        // Every control lies wholly inside the window's client area.
        for (QWidget *child : s.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The menu bar is left out. For every other direct child, its own children's bounding
            // rectangle must fit inside it, so no control sticks out of the container it sits in.
            if (!child->inherits("QMenuBar"))
                QVERIFY(child->rect().contains(child->childrenRect()));
        }

        QCOMPARE(action(&s, "mnugakusyu")->text(), QStringLiteral("学習をする"));
        QCOMPARE(action(&s, "mnuend")->text(), QStringLiteral("おわり"));
        QCOMPARE(list(&s)->count(), 2);
        QCOMPARE(list(&s)->item(1)->text(), QStringLiteral("はなこ"));
        // Every opening starts as everyone, whatever came before.
        QVERIFY(button(&s, "Option1")->isChecked());
        QVERIFY(!shared_state().solo_learner);
        QVERIFY(shared_state().learner_name.isEmpty());
        QCOMPARE(s.learner_mode(), 0);
    }

    void modes_data()
    {
        // Steps: o1..o3 click an option, l0 click the first entry of the list.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("enabled"); // もどる, 学習をする, なまえをけす
        QTest::addColumn<QString>("shown");   // Text1, List1
        QTest::addColumn<bool>("solo");
        QTest::addColumn<int>("mode");
        // Each flag string has one 0 or 1 per control, in the order named on the column. On load,
        // "110" means もどる and 学習をする are enabled and なまえをけす is not. Mode 0 is everyone, 1 is a
        // learner from the list and 2 is a new learner.
        QTest::newRow("load") << QStringList{} << "110"
                              << "00" << false << 0;
        // Choosing ひとりでする alone leaves every control disabled until an entry is clicked, since
        // there is nobody to act on yet.
        QTest::newRow("ひとりでする") << QStringList{"o2"} << "000"
                                      << "01" << true << 1;
        QTest::newRow("ひとりでする, entry") << QStringList{"o2", "l0"} << "111"
                                             << "01" << true << 1;
        QTest::newRow("ひとりでする then みんなでする") << QStringList{"o2", "o1"} << "100"
                                                        << "00" << false << 0;
        QTest::newRow("あたらしくする") << QStringList{"o3"} << "110"
                                        << "10" << true << 2;
        // Switching from the list to a new name keeps the list in view beside the name box, which
        // is why "11" is expected here but "10" when あたらしくする is chosen straight from load.
        QTest::newRow("ひとりでする then あたらしくする keeps the list")
            << QStringList{"o2", "o3"} << "110"
            << "11" << true << 2;
        QTest::newRow("entry, then あたらしくする") << QStringList{"o2", "l0", "o3"} << "110"
                                                    << "11" << true << 2;
        QTest::newRow("あたらしくする beside the list, entry")
            << QStringList{"o2", "o3", "l0"} << "111"
            << "11" << true << 2;
    }
    void modes()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, enabled);
        QFETCH(QString, shown);
        QFETCH(bool, solo);
        QFETCH(int, mode);
        m_box->write("piyosiyou.dat", list_bytes({"たろう", "はなこ"}));
        frmsiyousya s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // "l0" clicks the first entry. Any other step "oN" clicks the button "OptionN". For
        // example, "o3" becomes "Option3".
        for (const QString &step : steps) {
            if (step == "l0")
                click_entry(&s, 0);
            else
                click(&s, qPrintable("Option" + step.mid(1)));
        }
        // The flags are built in the same order as the enabled column, so a mismatch shows which
        // control is wrong.
        const QString nowEnabled = QString(button(&s, "Command2")->isEnabled() ? "1" : "0") +
                                   (action(&s, "mnugakusyu")->isEnabled() ? "1" : "0") +
                                   (button(&s, "cmddel")->isEnabled() ? "1" : "0");
        QCOMPARE(nowEnabled, enabled);
        const QString nowShown =
            QString(text_box(&s)->isVisible() ? "1" : "0") + (list(&s)->isVisible() ? "1" : "0");
        QCOMPARE(nowShown, shown);
        // The kana board's button stands beside the name box, and only there.
        QCOMPARE(button(&s, "cmdmojiban")->isVisible(), text_box(&s)->isVisible());
        QCOMPARE(shared_state().solo_learner, solo);
        QCOMPARE(s.learner_mode(), mode);
    }

    void choosing_a_learner()
    {
        m_box->write("piyosiyou.dat", list_bytes({"たろう", "はなこ"}));
        const auto before = folder_bytes(*m_box);
        frmsiyousya s;
        s.show();
        click(&s, "Option2");
        // QAction::trigger does nothing on a disabled action. The window must therefore stay open,
        // because no entry has been chosen yet.
        action(&s, "mnugakusyu")->trigger(); // disabled: nothing
        QVERIFY(s.isVisible());
        click_entry(&s, 1);
        click(&s, "Command2");
        QVERIFY(s.is_closed());
        QVERIFY(shared_state().solo_learner);
        QCOMPARE(shared_state().learner_name, QStringLiteral("はなこ"));
        // Choosing an existing learner must not write anything: the folder stays byte-for-byte the
        // same.
        QCOMPARE(folder_bytes(*m_box), before);
    }

    void everyone_goes_back_by_the_menu()
    {
        // With no list file, the screen must open without any message and with an empty list.
        frmsiyousya s; // no learner list yet: an empty one
        s.show();
        QVERIFY(message_test::shown().isEmpty());
        QCOMPARE(list(&s)->count(), 0);
        click(&s, "Option2");
        QVERIFY(!button(&s, "Command2")->isEnabled()); // nobody to choose
        click(&s, "Option1");
        // After ひとりでする and then みんなでする the menu item is disabled, as the modes rows show. It is
        // enabled by hand here to reach its handler, which must close the screen in everyone mode.
        action(&s, "mnugakusyu")->setEnabled(true);
        action(&s, "mnugakusyu")->trigger();
        QVERIFY(s.is_closed());
        QVERIFY(!shared_state().solo_learner);
        QVERIFY(shared_state().learner_name.isEmpty());
        // Going back as everyone must not create the list file or any other file.
        QVERIFY(QDir(m_box->folder()).entryList(QDir::Files).isEmpty());
    }

    void adding_a_learner_data()
    {
        // A null QByteArray means no list file is written at all. This differs from " 0 \r\n",
        // which is a list file holding zero names.
        QTest::addColumn<QByteArray>("list"); // null: no list file
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("first learner") << QByteArray(" 0 \r\n") << "たろう"
                                       << "たろう" << list_bytes({"たろう"});
        QTest::newRow("first learner, no list yet") << QByteArray() << "たろう"
                                                    << "たろう" << list_bytes({"たろう"});
        // The ideographic space and the plain blanks around the name are trimmed, and the name is
        // appended after the existing entries.
        QTest::newRow("at the end, blanks trimmed")
            << list_bytes({"はなこ", "じろう"}) << "\u3000 たろう "
            << "たろう" << list_bytes({"はなこ", "じろう", "たろう"});
    }
    void adding_a_learner()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QByteArray, after);
        if (!list.isNull())
            m_box->write("piyosiyou.dat", list);
        frmsiyousya s;
        s.show();
        click(&s, "Option3");
        text_box(&s)->setText(typed);
        click(&s, "Command2");
        QVERIFY(s.is_closed());
        QVERIFY(message_test::shown().isEmpty());
        QVERIFY(shared_state().solo_learner);
        QCOMPARE(shared_state().learner_name, name);
        QCOMPARE(m_box->read("piyosiyou.dat"), after);
        // The new learner gets a file holding an empty " 0 \r\n" record set. Exactly two files
        // must exist: the list and that file.
        QCOMPARE(m_box->read(name + ".dat"), QByteArray(" 0 \r\n"));
        QCOMPARE(QDir(m_box->folder()).entryList(QDir::Files).size(), 2);
    }

    void two_screens_open_at_once()
    {
        // Two copies of the game show the learner screen over the same list; each changes it.
        m_box->write("piyosiyou.dat", list_bytes({"はなこ"}));
        m_box->write("はなこ.dat", " 0 \r\n");
        // Both screens load the one-name list before either adds. The three-name result expected
        // below shows that each add is merged with whatever the file holds at that moment, not
        // with the screen's earlier copy.
        frmsiyousya first;
        frmsiyousya second;
        const auto add = [](frmsiyousya &s, const QString &name) {
            click(&s, "Option3");
            text_box(&s)->setText(name);
            click(&s, "Command2");
        };
        add(first, QStringLiteral("たろう"));
        add(second, QStringLiteral("じろう"));
        QVERIFY(first.is_closed() && second.is_closed());
        QCOMPARE(m_box->read("piyosiyou.dat"), list_bytes({"はなこ", "たろう", "じろう"}));

        // A third screen, opened before a fourth deletes はなこ, then adds a name: はなこ
        // stays deleted, and a name added meanwhile is refused and comes into sight.
        frmsiyousya third;
        // The fourth screen removes はなこ (entry 0) and then adds さくら. Only after that does the
        // third screen, still holding its old list, try the same name.
        frmsiyousya fourth;
        fourth.show();
        click(&fourth, "Option2");
        click_entry(&fourth, 0);
        message_test::set_next_answer(MessageAnswer::Yes);
        click(&fourth, "cmddel");
        add(fourth, QStringLiteral("さくら"));
        add(third, QStringLiteral("さくら"));
        QVERIFY(!third.is_closed());
        QVERIFY(message_test::shown().last().text.contains(QStringLiteral("もう使われています")));
        // After the refusal the third screen shows the list as it now is on disk: たろう, じろう and
        // さくら, with はなこ gone.
        QCOMPARE(list(&third)->count(), 3);
        add(third, QStringLiteral("けん"));
        QVERIFY(third.is_closed());
        QCOMPARE(m_box->read("piyosiyou.dat"),
                 list_bytes({"たろう", "じろう", "さくら", "けん"}));
        // Both lists are sorted, so the file comparison does not depend on the order the directory
        // listing returns. はなこ.dat must be gone along with its entry.
        QStringList files = QDir(m_box->folder()).entryList({"*.dat"}, QDir::Files);
        files.sort();
        QStringList expected{"けん.dat", "さくら.dat", "じろう.dat", "たろう.dat", "piyosiyou.dat"};
        expected.sort();
        QCOMPARE(files, expected);
    }

    void busy_folder_adds_nothing_and_says_so()
    {
        // The short wait keeps this test quick, and the long left-behind time ensures the lock
        // taken below is still treated as held.
        test_doubles().lock_wait = 50ms;
        test_doubles().lock_left_behind = 60000ms;
        m_box->write("piyosiyou.dat", list_bytes({"はなこ"}));
        const auto before = folder_bytes(*m_box);
        QLockFile other(m_box->path("piyomoji.lock"));
        // tryLock(0) takes the lock at once. The screen must therefore find the folder busy on its
        // first attempt.
        QVERIFY(other.tryLock(0));
        frmsiyousya s;
        s.show();
        click(&s, "Option3");
        text_box(&s)->setText(QStringLiteral("たろう"));
        click(&s, "Command2"); // asked to try again: いいえ
        // Two messages are expected: the YesNo question about another computer, and then, after
        // the default answer of no, the notice that the name was not added.
        QCOMPARE(message_test::shown().size(), 2);
        QVERIFY(message_test::shown()[0].text.contains(QStringLiteral("ほかのコンピューター")));
        QCOMPARE(message_test::shown()[0].buttons, MessageButtons::YesNo);
        QVERIFY(message_test::shown()[1].text.startsWith(
            QStringLiteral("「たろう」は、まだ学習者に入っていません。")));
        QVERIFY(s.isVisible());
        QVERIFY(!s.is_closed());
        // The lock is released before comparing, because QLockFile removes its file on unlock, and
        // the snapshot was taken before that file existed.
        other.unlock();
        QCOMPARE(folder_bytes(*m_box), before);
    }

    void records_kept_under_a_new_name_stay()
    {
        // A learner file that already holds a record must survive adding a learner of the same
        // name unchanged; only the list gains the entry.
        const QByteArray kept = "1\r\n\"\",\"d\",\"y\",\"s\",\"p\"\r\n";
        m_box->write("たろう.dat", kept);
        frmsiyousya s;
        click(&s, "Option3");
        text_box(&s)->setText(QStringLiteral("たろう"));
        click(&s, "Command2");
        QVERIFY(s.is_closed());
        QCOMPARE(m_box->read("たろう.dat"), kept);
        QCOMPARE(m_box->read("piyosiyou.dat"), list_bytes({"たろう"}));
    }

    void name_spelled_on_the_board_data()
    {
        QTest::addColumn<QString>("typed"); // in the name box before the board opens
        QTest::addColumn<QString>("steps"); // see spell_on_name_board_when_open
        QTest::addColumn<QString>("name");
        // Each row gives the text in the name box before the board opens, the steps the board is
        // driven through, and the name expected in the box afterwards.
        QTest::newRow("hiragana") << "" << "たろう" << "たろう";
        QTest::newRow("katakana, small kana and ー") << "" << "Kショーン" << "ショーン";
        QTest::newRow("both scripts, a step back, cleared")
            << "" << "はKナX<Hじゆうり<" << "じゆう";
        QTest::newRow("goes on from the box") << "たろ" << "う" << "たろう";
        // The expected name equals the text already typed, so the board's input is not kept on
        // this path.
        QTest::newRow("やめる keeps the box") << "たろ" << "うY" << "たろ";
    }
    void name_spelled_on_the_board()
    {
        QFETCH(QString, typed);
        QFETCH(QString, steps);
        QFETCH(QString, name);
        m_box->write("piyosiyou.dat", list_bytes({"はなこ"}));
        frmsiyousya s;
        s.show();
        click(&s, "Option3");
        text_box(&s)->setText(typed);
        bool spelled = false;
        // The board is driven by this helper once it opens, so the helper is armed before the
        // click that opens it. The flag only turns true after the steps have run.
        testing::spell_on_name_board_when_open(steps, &spelled);
        click(&s, "cmdmojiban");
        QVERIFY(spelled);
        QCOMPARE(text_box(&s)->text(), name);
        // Focus must come back to the name box after the board closes.
        QCOMPARE(s.focusWidget(), text_box(&s));
        click(&s, "Command2");
        QVERIFY(s.is_closed());
        QCOMPARE(m_box->read("piyosiyou.dat"), list_bytes({"はなこ", name}));
        QCOMPARE(m_box->read(name + ".dat"), QByteArray(" 0 \r\n"));
    }

    void name_from_the_board_is_checked_as_typed()
    {
        m_box->write("piyosiyou.dat", list_bytes({"はなこ"}));
        m_box->write("はなこ.dat", " 0 \r\n");
        const auto before = folder_bytes(*m_box);
        frmsiyousya s;
        s.show();
        click(&s, "Option3");
        bool spelled = false;
        // The board spells a name that is already in the list. It must be refused just as a typed
        // one would be.
        testing::spell_on_name_board_when_open(QStringLiteral("はなこ"), &spelled);
        click(&s, "cmdmojiban");
        QVERIFY(spelled);
        click(&s, "Command2");
        QCOMPARE(message_test::shown().size(), 1); // the name is taken already
        QVERIFY(!s.is_closed());
        QCOMPARE(folder_bytes(*m_box), before);
    }

    void refused_names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("only blanks") << " \u3000 ";
        QTest::newRow("already a learner") << "はなこ";
        // The existing entry is "taro". The leading blank is trimmed and the case differs, yet the
        // name must still be refused.
        QTest::newRow("already a learner, other case") << " TARO";
        QTest::newRow("everyone's name") << "\u3000みんな ";
        QTest::newRow("not code page 932") << "🐣";
        // Each character that Windows forbids in file names is tried between two letters, for
        // example "a|b".
        for (const char *c : {"\\", "/", ":", "*", "?", "<", ">", "|"})
            QTest::newRow(c) << QStringLiteral("a%1b").arg(QLatin1String(c));
        QTest::newRow("path out of the folder") << "../x";
        QTest::newRow("comma") << "はな,こ";
        QTest::newRow("leading double quote") << "\"はなこ";
        // Windows device names are refused, both bare and with an extension, and regardless of
        // case.
        QTest::newRow("CON") << "CON";
        QTest::newRow("nul with extension") << "nul.txt";
        QTest::newRow("Com9") << "Com9";
        QTest::newRow("LPT1") << "LPT1";
        // The program's own file names are refused regardless of case, so a learner file can never
        // be one of them.
        QTest::newRow("shared records file") << "piyomoji";
        QTest::newRow("learner list") << "PIYOSIYOU";
    }
    void refused_names()
    {
        QFETCH(QString, typed);
        // The folder holds a two-name list, the shared records file and one learner file, so each
        // refused name can be checked against all of them.
        m_box->write("piyosiyou.dat", list_bytes({"はなこ", "taro"}));
        m_box->write("piyomoji.dat", "0\r\n");
        m_box->write("はなこ.dat", " 0 \r\n");
        const auto before = folder_bytes(*m_box);
        frmsiyousya s;
        s.show();
        click(&s, "Option3");
        text_box(&s)->setText(typed);
        click(&s, "Command2");
        // A refusal gives exactly one message with some text, keeps the screen open with its two
        // entries, and writes nothing.
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY(!message_test::shown()[0].text.isEmpty());
        QVERIFY(s.isVisible());
        QVERIFY(!s.is_closed());
        QCOMPARE(list(&s)->count(), 2);
        QCOMPARE(folder_bytes(*m_box), before);
        QVERIFY(shared_state().learner_name.isEmpty());
    }

    void full_list_takes_no_more()
    {
        QStringList full;
        // The list is filled to 32767 names. The screen must still load all of them but refuse one
        // more.
        for (int i = 1; i <= 32767; ++i)
            full << QString::number(i);
        m_box->write("piyosiyou.dat", list_bytes(full));
        const auto before = folder_bytes(*m_box);
        frmsiyousya s;
        QCOMPARE(list(&s)->count(), 32767);
        click(&s, "Option3");
        text_box(&s)->setText(QStringLiteral("たろう"));
        click(&s, "Command2");
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY(!s.is_closed());
        QCOMPARE(folder_bytes(*m_box), before);
    }

    void more_than_a_hundred_learners()
    {
        QStringList many;
        for (int i = 1; i <= 101; ++i)
            many << QStringLiteral("せいと%1").arg(i);
        m_box->write("piyosiyou.dat", list_bytes(many));
        {
            frmsiyousya s;
            s.show();
            QVERIFY(QTest::qWaitForWindowExposed(&s));
            QVERIFY(message_test::shown().isEmpty());
            QCOMPARE(list(&s)->count(), 101);
            // With 101 names the list needs its scroll bar, and the entry with the highest row is
            // chosen through it.
            click(&s, "Option2");
            // The last name is reached by scrolling.
            QVERIFY(list(&s)->verticalScrollBar()->isVisible());
            // Scrolling first puts the last item inside the viewport, so the rectangle that
            // click_entry clicks lies on screen.
            list(&s)->scrollToItem(list(&s)->item(100));
            click_entry(&s, 100);
            click(&s, "Command2");
            QVERIFY(s.is_closed());
            QCOMPARE(shared_state().learner_name, QStringLiteral("せいと101"));
        }
        // This second screen opens after the first one has been destroyed. Adding to the 101-name
        // list must simply append the new name.
        frmsiyousya s;
        click(&s, "Option3");
        text_box(&s)->setText(QStringLiteral("たろう"));
        click(&s, "Command2");
        QVERIFY(s.is_closed());
        QCOMPARE(m_box->read("piyosiyou.dat"), list_bytes(many + QStringList{"たろう"}));
        QCOMPARE(m_box->read("たろう.dat"), QByteArray(" 0 \r\n"));
    }

    void name_too_long_for_a_file_name()
    {
        m_box->write("piyosiyou.dat", list_bytes({"はなこ"}));
        const auto before = folder_bytes(*m_box);
        frmsiyousya s;
        s.show();
        click(&s, "Option3");
        text_box(&s)->setText(QString(82, QChar(0x5B66))); // 82 kanji: 246 bytes of UTF-8
        click(&s, "Command2");
        QCOMPARE(message_test::shown().size(), 1);
        // The exact wording of the refusal is checked, not just the number of messages.
        QCOMPARE(message_test::shown()[0].text, QStringLiteral("なまえが ながすぎます"));
        QVERIFY(!s.is_closed());
        QCOMPARE(folder_bytes(*m_box), before);
    }

    void hostile_entries_reach_nothing_outside_data()
    {
        // Each entry is written into the list as if the file had been edited by hand. None of them
        // may lead to reading, writing or deleting a file outside the game folder.
        QTest::addColumn<QString>("entry"); // "<outside>" stands for the folder around the game's
        QTest::newRow("up and out") << "../x";
        QTest::newRow("up and out, Windows") << "..\\x";
        QTest::newRow("absolute") << "<outside>/x";
        QTest::newRow("drive") << "C:x";
        QTest::newRow("device") << "CON";
        QTest::newRow("learner list") << "piyosiyou";
        QTest::newRow("shared records") << "piyomoji";
        QTest::newRow("control character") << "た\x01ろう";
    }
    void hostile_entries_reach_nothing_outside()
    {
        QFETCH(QString, entry);
        // The game folder is made inside a temporary folder, so there is an outside folder that
        // can be watched for changes.
        QTemporaryDir outer;
        const QString game = outer.filePath("game");
        QVERIFY(QDir().mkpath(game));
        test_doubles().program_folder = game;
        entry.replace("<outside>", outer.path());
        auto put = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // This decoy x.dat in the outside folder must keep its bytes whatever the entry points at.
        put(outer.filePath("x.dat"), "keep\r\n");
        put(game + "/piyosiyou.dat", list_bytes({entry, "たろう"}));
        // The shared records file starts with one record for はなこ, so clearing it later can be
        // seen.
        const QByteArray records = "1\r\n\"はなこ\",\"d\",\"１年\",\"ひらがな\",\"30点\"\r\n";
        put(game + "/piyomoji.dat", records);
        put(game + "/たろう.dat", " 0 \r\n");
        // Every file under the temporary folder is read, subfolders included, keyed by full path.
        // A file that cannot be opened is recorded as "?".
        auto tree = [&] {
            QMap<QString, QByteArray> files;
            QDirIterator it(outer.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                files.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
            }
            return files;
        };
        const auto before = tree();

        {
            // Chosen: shown, never handed on.
            frmsiyousya s;
            s.show();
            QVERIFY(QTest::qWaitForWindowExposed(&s));
            click(&s, "Option2");
            click_entry(&s, 0);
            // Choosing the entry shows one message naming it and leaves both ways onward disabled.
            // Even with the menu item enabled by hand, nothing is handed on.
            QCOMPARE(message_test::shown().size(), 1);
            QVERIFY(message_test::shown()[0].text.contains(entry));
            QVERIFY(!button(&s, "Command2")->isEnabled());
            QVERIFY(!action(&s, "mnugakusyu")->isEnabled());
            action(&s, "mnugakusyu")->setEnabled(true);
            action(&s, "mnugakusyu")->trigger();
            QVERIFY(!s.is_closed());
            QVERIFY(shared_state().learner_name.isEmpty());
        }
        // Had it been handed on anyway, a quiz, OK and けす reach everyone's file alone.
        shared_state().solo_learner = true;
        shared_state().learner_name = entry;
        shared_state().record_pending = true;
        shared_state().kana_mode = QStringLiteral("ひらがな");
        {
            // The results screen is shown, OK is pressed, and then it is shown again and けす is
            // answered yes.
            frmkekka t;
            t.show();
            QVERIFY(QTest::qWaitForWindowExposed(&t));
            t.findChild<QPushButton *>("cmdok")->click();
            t.show();
            message_test::set_next_answer(MessageAnswer::Yes);
            t.findChild<QPushButton *>("cmdkesu")->click();
        }
        {
            // Deleted: the entry leaves the list, and no file goes with it.
            frmsiyousya s;
            s.show();
            click(&s, "Option2");
            click_entry(&s, 0);
            message_test::set_next_answer(MessageAnswer::Yes);
            click(&s, "cmddel");
        }
        // take() removes the two files that may change from the comparison. The list keeps only
        // たろう, and the records file is left with "0\r\n". Every other file, inside or outside,
        // must be byte-identical.
        auto after = tree();
        QCOMPARE(after.take(game + "/piyosiyou.dat"), list_bytes({"たろう"}));
        QCOMPARE(after.take(game + "/piyomoji.dat"), QByteArray("0\r\n"));
        auto expected = before;
        expected.remove(game + "/piyosiyou.dat");
        expected.remove(game + "/piyomoji.dat");
        QCOMPARE(after, expected);
    }

    void failed_list_save_changes_nothing()
    {
        // The limit is a reason string when file sizes cannot be capped here; the test is then
        // skipped with that text.
        if (testing::FileSizeLimit::unavailable)
            QSKIP(testing::FileSizeLimit::unavailable);
        m_box->write("piyosiyou.dat", list_bytes({"はなこ", "じろう", "さぶろう"}));
        const auto before = folder_bytes(*m_box);
        frmsiyousya s;
        s.show();
        click(&s, "Option3");
        text_box(&s)->setText(QStringLiteral("たろう"));
        {
            // Room for the learner's five-byte file, not for the longer list.
            testing::FileSizeLimit diskFull(8);
            click(&s, "Command2");
        }
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY(message_test::shown()[0].text.contains(QStringLiteral("「piyosiyou.dat」")));
        QVERIFY(!s.is_closed());
        QCOMPARE(list(&s)->count(), 3);
        // The whole folder must match the snapshot, so the learner file written before the list
        // failed must be gone again.
        QCOMPARE(folder_bytes(*m_box), before);
    }

    void deleting_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selected"); // -1: none
        // Deleting the middle entry leaves the selection on row 1, which is now じろう. Deleting the
        // only entry leaves nothing selected, and answering いいえ keeps row 0 selected.
        QTest::newRow("middle") << QStringList{"たろう", "はなこ", "じろう"} << 1 << true
                                << QStringList{"たろう", "じろう"} << 1;
        QTest::newRow("only entry") << QStringList{"たろう"} << 0 << true << QStringList{} << -1;
        QTest::newRow("いいえ") << QStringList{"たろう", "はなこ"} << 0 << false
                                << QStringList{"たろう", "はなこ"} << 0;
    }
    void deleting()
    {
        QFETCH(QStringList, names);
        QFETCH(int, row);
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        QFETCH(int, selected);
        m_box->write("piyosiyou.dat", list_bytes(names));
        // Each learner gets a file, and there is a records file too, so the test can check that
        // deletion removes exactly one file.
        for (const QString &name : names)
            m_box->write(name + ".dat", " 0 \r\n");
        m_box->write("piyomoji.dat", "0\r\n");
        const auto before = folder_bytes(*m_box);
        frmsiyousya s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        click(&s, "Option2");
        click_entry(&s, row);
        // The answer is set before the click, because the confirmation is asked during it.
        message_test::set_next_answer(yes ? MessageAnswer::Yes : MessageAnswer::No);
        click(&s, "cmddel");
        QCOMPARE(message_test::shown().size(), 1);
        QCOMPARE(message_test::shown()[0].title, QStringLiteral("学習者の削除"));
        QCOMPARE(message_test::shown()[0].text, QStringLiteral("消していいですか。"));
        QCOMPARE(message_test::shown()[0].buttons, MessageButtons::YesNo);

        QStringList shown;
        for (int i = 0; i < list(&s)->count(); ++i)
            shown << list(&s)->item(i)->text();
        QCOMPARE(shown, left);
        const QList<QListWidgetItem *> sel = list(&s)->selectedItems();
        QCOMPARE(sel.isEmpty() ? -1 : list(&s)->row(sel.first()), selected);
        // When the answer is no, nothing in the folder may change.
        if (!yes) {
            QCOMPARE(folder_bytes(*m_box), before);
            return;
        }
        QCOMPARE(m_box->read("piyosiyou.dat"), list_bytes(left));
        QVERIFY(!QFile::exists(m_box->path(names[row] + ".dat")));
        // What remains is one file per learner left, plus the list and the records file. For
        // example, deleting from three names leaves 2 + 2 = 4 files.
        QCOMPARE(QDir(m_box->folder()).entryList(QDir::Files).size(), left.size() + 2);
        QCOMPARE(m_box->read("piyomoji.dat"), QByteArray("0\r\n"));
        QVERIFY(s.isVisible());
    }

    void deleting_with_nothing_selected_does_nothing()
    {
        m_box->write("piyosiyou.dat", list_bytes({"たろう"}));
        m_box->write("たろう.dat", " 0 \r\n");
        m_box->write("piyomoji.dat", "0\r\n");
        // A file named just ".dat" is written so that the second click can be seen to leave it
        // alone.
        m_box->write(".dat", "0\r\n");
        const auto before = folder_bytes(*m_box);
        frmsiyousya s;
        s.show();
        click(&s, "Option2");
        click_entry(&s, 0);
        message_test::set_next_answer(MessageAnswer::Yes);
        click(&s, "cmddel"); // the only entry goes
        QCOMPARE(list(&s)->count(), 0);
        // The delete button stays enabled on an empty list. The second click must still show no
        // confirmation and write nothing.
        QVERIFY(button(&s, "cmddel")->isEnabled());
        const auto afterFirst = folder_bytes(*m_box);
        click(&s, "cmddel"); // nothing selected now
        QCOMPARE(message_test::shown().size(), 1);
        QCOMPARE(folder_bytes(*m_box), afterFirst);
        QCOMPARE(afterFirst.value("piyomoji.dat"), before.value("piyomoji.dat"));
        QCOMPARE(afterFirst.value(".dat"), before.value(".dat"));
    }

    void hand_edited_entry_never_deletes_a_program_file()
    {
        // The list holds the name of the program's records file as an entry. Deleting that entry
        // must not delete the records file.
        m_box->write("piyosiyou.dat", list_bytes({"piyomoji", "たろう"}));
        m_box->write("piyomoji.dat", "0\r\n");
        frmsiyousya s;
        s.show();
        click(&s, "Option2");
        click_entry(&s, 0);
        message_test::set_next_answer(MessageAnswer::Yes);
        click(&s, "cmddel");
        QCOMPARE(m_box->read("piyosiyou.dat"), list_bytes({"たろう"}));
        QCOMPARE(m_box->read("piyomoji.dat"), QByteArray("0\r\n"));
    }

    void unreadable_list_is_left_alone_data()
    {
        QTest::addColumn<QByteArray>("before");
        // Each row is a list file that cannot be read. It must be reported and left byte-for-byte
        // as it is.
        QTest::newRow("zero bytes") << QByteArray("");
        QTest::newRow("count a word") << QByteArray("two\r\na\r\nb\r\n");
        QTest::newRow("count past the reader's range") << QByteArray(" 40000 \r\n");
        QTest::newRow("negative count") << QByteArray(" -1 \r\n");
        QTest::newRow("fewer names than counted") << QByteArray(" 3 \r\na\r\nb\r\n");
        QTest::newRow("not code page 932") << QByteArray(" 1 \r\n\x82\r\n");
    }
    void unreadable_list_is_left_alone()
    {
        QFETCH(QByteArray, before);
        m_box->write("piyosiyou.dat", before);
        frmsiyousya s;
        // The problem is reported as soon as the screen is built, before it is shown, and the
        // message names the list file.
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY(message_test::shown()[0].text.contains(QStringLiteral("「piyosiyou.dat」")));
        s.show();
        QVERIFY(!button(&s, "Option2")->isEnabled());
        QVERIFY(!button(&s, "Option3")->isEnabled());
        // Clicking the disabled button does not change the mode, so もどる below still closes in
        // everyone mode.
        click(&s, "Option3");
        text_box(&s)->setText(QStringLiteral("たろう"));
        click(&s, "Command2"); // still everyone
        QVERIFY(s.is_closed());
        QVERIFY(!shared_state().solo_learner);
        QCOMPARE(m_box->read("piyosiyou.dat"), before);
        // No learner file is created, and the unreadable list is never rewritten.
        QCOMPARE(QDir(m_box->folder()).entryList(QDir::Files), QStringList{"piyosiyou.dat"});
    }

    void owari_ends_the_program()
    {
        frmsiyousya s;
        s.show();
        action(&s, "mnuend")->trigger();
        // おわり must ask the program to end exactly once.
        QCOMPARE(m_box->program_ends(), 1);
    }

    void close_box_leaves_the_mode_without_a_name()
    {
        m_box->write("piyosiyou.dat", list_bytes({"たろう"}));
        frmsiyousya s;
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        click(&s, "Option2");
        click_entry(&s, 0);
        // Closing with the window's close box keeps the solo mode that was chosen but hands on no
        // name.
        s.close();
        QVERIFY(!s.isVisible());
        QVERIFY(shared_state().solo_learner);
        QVERIFY(shared_state().learner_name.isEmpty());
    }

    void opened_modal_from_the_start_screen()
    {
        // The screens are registered so that open_dialog can build the learner screen.
        register_screens();
        QWidget start;
        start.show();
        QPointer<frmsiyousya> seen;
        bool modal = false;
        // A zero timer can only run inside an event loop, so this runs while open_dialog is
        // waiting on the dialog. That is how the test reaches and drives it.
        QTimer::singleShot(0, &start, [&] {
            seen = start.findChild<frmsiyousya *>();
            QVERIFY(seen);
            modal = seen->isVisible() && seen->isModal();
            click(seen, "Option3");
            text_box(seen)->setText(QStringLiteral("たろう"));
            click(seen, "Command2");
        });
        QVERIFY(open_dialog(DialogId::Learners, &start));
        QVERIFY(modal);
        // After open_dialog returns, the dialog has been deleted, so the QPointer is null.
        QVERIFY(!seen);
        QCOMPARE(shared_state().learner_name, QStringLiteral("たろう"));
    }

private:
    // This is recreated in init() and dropped in cleanup(), so each test sees its own folder.
    std::unique_ptr<testing::Sandbox> m_box;
};

// QTEST_MAIN creates the application object and runs every private slot as a test, with init() and
// cleanup() around each.
QTEST_MAIN(tst_frmsiyousya)
#include "tst_frmsiyousya.moc"
