// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"
#include "drawing.h"
#include "file_size_limit.h"
#include "folder_lock.h"
#include "fonts.h"
#include "frmkekka.h"
#include "history_access.h"
#include "message_box.h"
#include "name_board_steps.h"
#include "records_bytes.h"
#include "screens.h"
#include "shared_state.h"
#include "start_up.h"
#include "test_support.h"
#include "text_file.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QHeaderView>
#include <QLabel>
#include <QLockFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace piyo;
using namespace std::chrono_literals;
using testing::kToday;
using testing::records_bytes;
using testing::sjis;

namespace
{
// Builds one record's five fields in file order: name, date, school year, script, score. The
// arguments come in a different order, so quiz("じろう", "４年") gives {"じろう", kToday, "４年", "ひらがな",
// "30点"}. The default "30点" is what a pending quiz scores with init's correct_count of 3; the load
// rows show 0 gives "0点" and 10 gives "100点".
QStringList quiz(const QString &name, const QString &year, const QString &score = "30点",
                 const QString &date = kToday)
{
    return {name, date, year, QStringLiteral("ひらがな"), score};
}

// Finds a child button by object name. Qt's findChild returns null when no child has that name.
QPushButton *button(QWidget *w, const QString &name)
{
    return w->findChild<QPushButton *>(name);
}
// The name box is the line edit named "txtnamae". OK stores its text into a record.
QLineEdit *name_box(QWidget *w)
{
    return w->findChild<QLineEdit *>("txtnamae");
}
// The records grid; cell() on the table reads from it, with row 0 as the header row.
QTableWidget *grid(QWidget *w)
{
    return w->findChild<QTableWidget *>("Grid1");
}
// Menu actions are found by object name, so their shortcuts and triggers can be tested without
// opening the menu.
QAction *action(QWidget *w, const char *name)
{
    return w->findChild<QAction *>(QLatin1String(name));
}
// Returns the index of the one checked school-year option among op1(0) to op1(5), or -1 when none
// is checked. Returns -2 as soon as a second checked option is found, so a test comparing against
// 0 to 5 also proves the six buttons act as one exclusive group.
int chosen_year(QWidget *w)
{
    int chosen = -1;
    for (int i = 0; i < 6; ++i) {
        if (button(w, QStringLiteral("op1(%1)").arg(i))->isChecked()) {
            if (chosen >= 0)
                return -2; // two chosen: the options are not one group
            chosen = i;
        }
    }
    return chosen;
}
} // namespace

// Drives the records table window against a sandbox folder. Each test sets the files and shared
// state first, then constructs frmkekka, whose constructor already loads the file and stores any
// pending quiz.
class tst_frmkekka : public QObject
{
    Q_OBJECT
private slots:
    // Every test starts from the same ground: a new sandbox folder, a 1024 × 768 screen for the
    // centring check, and a fixed today so expected bytes can use kToday. Hiragana mode and 3
    // correct answers match quiz()'s defaults.
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        test_doubles().screen_size = QSize(1024, 768);
        test_doubles().today = kToday;
        shared_state().kana_mode = QStringLiteral("ひらがな");
        shared_state().correct_count = 3;
    }
    // Releasing the sandbox after each test means the next init builds a fresh one, so no file
    // carries over between rows.
    void cleanup()
    {
        m_box.reset();
    }

    void design()
    {
        // A file holding only the count 0 is an empty but readable table, so the window opens with
        // no message.
        m_box->write("piyomoji.dat", "0\r\n");
        frmkekka t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QCOMPARE(t.windowTitle(), QStringLiteral("ぴよもじ　２　せいせきだよ"));
        // 640 × 480 with its frame, in the middle of the 1024 × 768 screen.
        QCOMPARE(t.frameGeometry().size(), QSize(640, 480));
        // The frame's centre must equal the centre of the 1024 × 768 screen set in init, that is
        // (512, 384).
        QCOMPARE(t.frameGeometry().center(), QRect(QPoint(0, 0), screen_size()).center());

        // What is seen: every control inside the window, none over another, every text
        // whole; the name row, then the school years left to right in one row, then the
        // records, then けす and OK side by side.
        QStringList names = {"lblnamae", "txtnamae", "cmdmojiban"};
        // The six school-year options are named op1(0) to op1(5), like a control array.
        for (int i = 0; i < 6; ++i)
            names << QStringLiteral("op1(%1)").arg(i);
        names << "Grid1" << "cmdkesu" << "cmdok";
        // Each control is checked against every control placed before it, so every pair is
        // compared exactly once for overlap.
        QMap<QString, QRect> placed;
        for (const QString &name : names) {
            QWidget *control = t.findChild<QWidget *>(name);
            placed[name] = control->geometry();
            // The whole control must fit inside its parent's area, not just start inside it.
            QVERIFY2(control->parentWidget()->rect().contains(placed[name]), qPrintable(name));
            for (const QString &other : placed.keys())
                QVERIFY2(other == name || !placed[other].intersects(placed[name]),
                         qPrintable(name + " / " + other));
            QString text;
            if (auto *label = qobject_cast<QLabel *>(control))
                text = label->text();
            else if (auto *b = qobject_cast<QPushButton *>(control))
                text = b->text();
            // Text must fit with more than 4 px to spare, and the font height must fit. The line
            // edit and grid are neither label nor button, so their text stays empty and only the
            // height check bites.
            QVERIFY2(control->fontMetrics().horizontalAdvance(text) < control->width() - 4 &&
                         control->fontMetrics().height() <= control->height(),
                     qPrintable(name));
        }
        // "Below" is strict: the lower control's top must be past the upper one's bottom, so
        // touching rows count as overlapping rows.
        const auto below = [&](const QString &lower, const QString &upper) {
            return placed[lower].top() > placed[upper].bottom();
        };
        QVERIFY(placed["lblnamae"].right() < placed["txtnamae"].left());
        QVERIFY(placed["txtnamae"].right() < placed["cmdmojiban"].left());
        for (int i = 0; i < 6; ++i) {
            const QString year = QStringLiteral("op1(%1)").arg(i);
            QVERIFY(below(year, "lblnamae") && below(year, "txtnamae") && below(year, "cmdmojiban"));
            QVERIFY(below("Grid1", year));
            if (i > 0) {
                const QRect &before = placed[QStringLiteral("op1(%1)").arg(i - 1)];
                QCOMPARE(placed[year].top(), before.top());
                QVERIFY(placed[year].left() > before.right());
            }
        }
        QVERIFY(below("cmdkesu", "Grid1") && below("cmdok", "Grid1"));
        QCOMPARE(placed["cmdok"].top(), placed["cmdkesu"].top());
        QVERIFY(placed["cmdkesu"].right() < placed["cmdok"].left());
        for (int i = 0; i < 6; ++i) {
            QPushButton *option = button(&t, QStringLiteral("op1(%1)").arg(i));
            // U+FF11 is the full-width digit one, so op1(0) reads "１年" and op1(5) reads "６年", the
            // same full-width spellings the records store.
            QCOMPARE(option->text(), QString(QChar(0xFF11 + i)) + QStringLiteral("年"));
            QVERIFY(option->isVisible());
            QCOMPARE(option->font(), japanese_font(kPGothic, 9));
        }
        // With an empty file there is no last record to copy a school year from, so the first
        // option is chosen.
        QCOMPARE(chosen_year(&t), 0);
        QCOMPARE(t.findChild<QLabel *>("lblnamae")->text(),
                 QStringLiteral("あなたの名前をかいてね。"));
        QCOMPARE(button(&t, "cmdkesu")->text(), QStringLiteral("けす"));
        // OK being the default button is what lets Return in the name box press it (see
        // enter_is_ok).
        QVERIFY(button(&t, "cmdok")->isDefault());
        QVERIFY(name_box(&t)->text().isEmpty());

        // The menu titles and items carry & mnemonics; the shortcuts Ctrl+K and Ctrl+X are checked
        // again from inside the name box further down.
        QMenu *file = t.findChild<QMenu *>("mnufile");
        QCOMPARE(file->title(), QStringLiteral("えらぶ(&F)"));
        QCOMPARE(action(&t, "mnukesu")->text(), QStringLiteral("せいせきをけす(&K)"));
        QCOMPARE(action(&t, "mnukesu")->shortcut(), QKeySequence("Ctrl+K"));
        QCOMPARE(action(&t, "mnuend")->text(), QStringLiteral("おわる(&X)"));
        QCOMPARE(action(&t, "mnuend")->shortcut(), QKeySequence("Ctrl+X"));
        QCOMPARE(action(&t, "mnuhelp")->text(), QStringLiteral("つかいかた(&H)"));
    }

    void grid_design()
    {
        m_box->write("piyomoji.dat", "0\r\n");
        frmkekka t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTableWidget *g = grid(&t);
        // kRows counts the header row too, which the widget's rowCount does not include.
        QCOMPARE(g->rowCount() + 1, RecordsGrid::kRows); // and the header row
        QCOMPARE(g->columnCount(), RecordsGrid::kColumns);
        QCOMPARE(g->font(), japanese_font(kGothic, 9));
        QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);

        const QString headers[] = {
            u"回\u3000数\u3000"_qs,
            u"\u3000\u3000名\u3000\u3000\u3000\u3000前\u3000\u3000\u3000"_qs,
            u"学習した日 "_qs,
            u"学  年  "_qs,
            u"    学 習 し た 内 容 \u3000\u3000   "_qs,
            u"得\u3000点   "_qs,
        };
        const QFontMetrics metrics(g->font());
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(t.cell(0, c), headers[c]);
            // Just wide enough: the header text fits, with only a small margin to spare. The
            // date column also fits the whole date (tst_records_date).
            const int text = metrics.horizontalAdvance(headers[c]);
            const int width = g->horizontalHeader()->sectionSize(c);
            // Each column is at least as wide as its header and at most 12 px wider. The date
            // column (c == 2) is exempt from the upper bound because it must also hold a whole
            // date.
            QVERIFY2(width >= text && (c == 2 || width <= text + 12),
                     qPrintable(QString::number(c)));
            // Only the score column's header is right-aligned; the other five are centred.
            const Qt::Alignment expected = c == 5 ? Qt::AlignRight : Qt::AlignHCenter;
            QCOMPARE(Qt::Alignment(g->horizontalHeaderItem(c)->textAlignment()) &
                         Qt::AlignHorizontal_Mask,
                     expected);
        }
        // All six columns are in sight at once.
        QVERIFY(g->horizontalHeader()->length() <= g->viewport()->width());

        // Row labels go up to 101, one past the 100-record limit, so a quiz refused by a full file
        // still has a row to show in (see hundred_record_limit).
        QCOMPARE(t.cell(1, 0), QStringLiteral("1回目"));
        QCOMPARE(t.cell(101, 0), QStringLiteral("101回目"));
        QCOMPARE(t.cell(102, 0), QString());
        QCOMPARE(t.cell(103, 0), QString());
        // On an empty file the data cells stay blank while the row labels are still filled in.
        QCOMPARE(t.cell(1, 1), QString());

        // Fixed cells are cyan: the label column and the header row.
        const QColor cyan(0, 255, 255);
        // Fixed cells are painted cyan: the label cells down the first column and the header row.
        QCOMPARE(g->item(102, 0)->background().color(), cyan);
        QVERIFY(!(g->item(0, 0)->flags() & Qt::ItemIsSelectable));
        QHeaderView *header = g->horizontalHeader();
        const QImage shot = header->grab().toImage();
        // The header's colour is checked on a grab, 2 px inside section 3 at mid-height, because
        // the header is drawn by the view and not by an item.
        QCOMPARE(shot.pixelColor(header->sectionPosition(3) + 2, header->height() / 2), cyan);
    }

    void load_data()
    {
        // Each row gives the file and its bytes before loading, the shared state, and what the
        // constructor must leave: record count, name box, chosen year and file bytes.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("before"); // null: no file
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("solo");
        QTest::addColumn<QString>("learner");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<int>("year");
        QTest::addColumn<QByteArray>("after"); // null: no file

        // Dates such as "24/1/2" are stored as read; only new records get kToday.
        const QByteArray two = records_bytes(
            {quiz("はなこ", "２年", "50点", "24/1/2"), quiz("じろう", "３年", "70点", "24/1/3")});
        // No pending quiz: the table only shows the file, so nothing is appended and the bytes
        // stay the same.
        QTest::newRow("empty file, only looked at")
            << "piyomoji.dat" << QByteArray("0\r\n") << false << false << "" << 3 << 0 << "" << 0
            << QByteArray("0\r\n");
        // A pending quiz is appended unnamed with the default school year and saved at once,
        // before the window is shown.
        QTest::newRow("empty file, quiz pending")
            << "piyomoji.dat" << QByteArray("0\r\n") << true << false << "" << 3 << 1 << "" << 0
            << records_bytes({quiz("", "１年")});
        // A count line with blanks around the 0 still reads as zero. A solo learner's own file
        // gets the learner's name in both the new record and the name box, and the count is
        // rewritten without blanks.
        QTest::newRow("learner's new file, count with blanks")
            << "たろう.dat" << QByteArray(" 0 \r\n") << true << true << "たろう" << 3 << 1
            << "たろう" << 0 << records_bytes({quiz("たろう", "１年")});
        // Name box and year come from the last record (じろう, ３年, option index 2). The new record
        // takes the year but not the name, and 0 correct gives "0点".
        QTest::newRow("several records: name and year from the last")
            << "piyomoji.dat" << two << true << false << "" << 0 << 3 << "じろう" << 2
            << records_bytes({quiz("はなこ", "２年", "50点", "24/1/2"),
                              quiz("じろう", "３年", "70点", "24/1/3"), quiz("", "３年", "0点")});
        QTest::newRow("several records, only looked at")
            << "piyomoji.dat" << two << false << false << "" << 0 << 2 << "じろう" << 2 << two;
        // A solo learner's name wins over the last record's name; the year still comes from the
        // last record (４年, index 3). 10 correct gives "100点".
        QTest::newRow("learner of their own, last record named otherwise")
            << "たろう.dat" << records_bytes({quiz("じろう", "４年")}) << true << true << "たろう"
            << 10 << 2 << "たろう" << 3
            << records_bytes({quiz("じろう", "４年"), quiz("たろう", "４年", "100点")});
        // "7年" matches none of the six full-width years, so the first option and "１年" are used
        // instead.
        QTest::newRow("school year none of the six")
            << "piyomoji.dat" << records_bytes({quiz("", "７年")}) << true << false << "" << 3 << 2
            << "" << 0 << records_bytes({quiz("", "７年"), quiz("", "１年")});
        // The shared file is created when a quiz must be stored.
        QTest::newRow("missing shared file, quiz pending")
            << "piyomoji.dat" << QByteArray() << true << false << "" << 3 << 1 << "" << 0
            << records_bytes({quiz("", "１年")});
        // Only looking creates no file, so the folder stays empty.
        QTest::newRow("missing shared file, only looked at")
            << "piyomoji.dat" << QByteArray() << false << false << "" << 3 << 0 << "" << 0
            << QByteArray();
        // solo_learner set with an empty name still means the shared file and a blank name.
        QTest::newRow("learner screen closed by its close box")
            << "piyomoji.dat" << QByteArray("0\r\n") << true << true << "" << 3 << 1 << "" << 0
            << records_bytes({quiz("", "１年")});
    }
    void load()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, before);
        QFETCH(bool, pending);
        QFETCH(bool, solo);
        QFETCH(QString, learner);
        QFETCH(int, correct);
        QFETCH(int, count);
        QFETCH(QString, nameBox);
        QFETCH(int, year);
        QFETCH(QByteArray, after);
        // A null "before" means the file is not written at all, which is different from a
        // zero-byte file.
        if (!before.isNull())
            m_box->write(file, before);
        shared_state().record_pending = pending;
        shared_state().solo_learner = solo;
        shared_state().learner_name = learner;
        shared_state().correct_count = static_cast<qint16>(correct);

        frmkekka t;
        // The checks run on a table that was never shown, so everything asserted here happens in
        // the constructor.
        QVERIFY(!t.isVisible());
        QCOMPARE(t.record_count(), count);
        QCOMPARE(name_box(&t)->text(), nameBox);
        QCOMPARE(chosen_year(&t), year);
        if (after.isNull())
            QVERIFY(!QFile::exists(m_box->path(file)));
        else
            QCOMPARE(m_box->read(file), after);
        // Exactly one file, or none, remains: no lock or temporary file is left behind by the
        // save.
        QCOMPARE(QDir(m_box->folder()).entryList(QDir::Files).size(), after.isNull() ? 0 : 1);
        QVERIFY(message_test::shown().isEmpty());
        // Loading stores the quiz but does not clear record_pending; whether OK closes or only
        // hides still depends on it.
        QVERIFY(shared_state().record_pending == pending);
    }

    void hundred_record_limit_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("saved");
        // 99 held plus the quiz makes exactly 100, which fits; 100 plus one is refused.
        QTest::newRow("99 and a quiz fill the file") << 99 << true;
        QTest::newRow("100 and a quiz: table full") << 100 << false;
    }
    void hundred_record_limit()
    {
        QFETCH(int, held);
        QFETCH(bool, saved);
        QList<QStringList> records;
        for (int i = 0; i < held; ++i)
            records << quiz(QStringLiteral("なまえ%1").arg(i), "２年", "10点", "24/1/1");
        const QByteArray before = records_bytes(records);
        m_box->write("piyomoji.dat", before);
        shared_state().record_pending = true;

        frmkekka t;
        // Saved or not, the quiz is always in the table as row held + 1.
        QCOMPARE(t.record_count(), held + 1);
        QCOMPARE(t.cell(held + 1, 0), QString::number(held + 1) + QStringLiteral("回目"));
        QCOMPARE(t.cell(held + 1, 5), QStringLiteral("30点"));
        // When saved, the new record takes "２年" from the last held record.
        QCOMPARE(m_box->read("piyomoji.dat"),
                 saved ? records_bytes(records << quiz("", "２年")) : before);
        // The full-file message waits for the window to be shown, because the constructor runs
        // hidden.
        QVERIFY(message_test::shown().isEmpty()); // loaded hidden: nothing shown yet

        // The window is shown twice: when the file is full, the message comes again on each
        // showing, so the count of messages equals the showing number.
        for (int showing = 1; showing <= 2; ++showing) {
            t.show();
            QVERIFY(QTest::qWaitForWindowExposed(&t));
            if (saved) {
                QTest::qWait(20);
                QVERIFY(message_test::shown().isEmpty());
            } else {
                QTRY_COMPARE(message_test::shown().size(), showing);
                const ShownMessage &m = message_test::shown().last();
                QCOMPARE(m.title, QStringLiteral("いっぱいだよ"));
                QCOMPARE(m.text, QStringLiteral(
                                     "これ以上成績を保存できません。\n今までの成績を消してね。"));
                QCOMPARE(m.buttons, MessageButtons::Ok);
            }
            name_box(&t)->setText(QStringLiteral("たろう"));
            QTest::mouseClick(button(&t, "cmdok"), Qt::LeftButton);
            // With a quiz pending, OK only hides the table; it is not closed.
            QVERIFY(!t.isVisible());
            QVERIFY(!t.is_closed());
            // Typing a name and pressing OK does not sneak the refused quiz into a full file.
            if (!saved)
                QCOMPARE(m_box->read("piyomoji.dat"), before);
        }
        // Two rounds of OK neither add nor drop rows.
        QCOMPARE(t.record_count(), held + 1);
    }

    void ok_data()
    {
        QTest::addColumn<QByteArray>("before"); // null: no file
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("yearClicked"); // -1: none
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("closed");
        const QByteArray one = records_bytes({quiz("", "１年")});
        // With no record to name, the typed name and clicked year are dropped. OK still rewrites
        // the file as "0\r\n" and closes.
        QTest::newRow("empty table")
            << QByteArray("0\r\n") << false << "たろう" << 3 << QByteArray("0\r\n") << true;
        // A count with blanks is written back in the game's own form on OK.
        QTest::newRow("empty table, learner's blanks")
            << QByteArray(" 0 \r\n") << false << "" << -1 << QByteArray("0\r\n") << true;
        // OK on a missing file creates it as an empty table.
        QTest::newRow("missing file")
            << QByteArray() << false << "" << -1 << QByteArray("0\r\n") << true;
        // Option index 3 is "４年": OK writes the box's name and the chosen year into the last
        // record.
        QTest::newRow("name and year into the last record")
            << one << false << "じろう" << 3 << records_bytes({quiz("じろう", "４年")}) << true;
        // Each field is written between ASCII double quotes, and typed ASCII quotes are stored as
        // full-width ＂.
        QTest::newRow("double quotes stored full-width")
            << one << false << "\"じろう\"" << -1 << records_bytes({quiz("＂じろう＂", "１年")})
            << true;
        // With a quiz pending, OK still names the record (index 5 is "６年") but leaves the table
        // hidden rather than closed.
        QTest::newRow("quiz pending: only hidden")
            << QByteArray("0\r\n") << true << "はなこ" << 5
            << records_bytes({quiz("はなこ", "６年")}) << false;
    }
    void ok()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, pending);
        QFETCH(QString, typed);
        QFETCH(int, yearClicked);
        QFETCH(QByteArray, after);
        QFETCH(bool, closed);
        if (!before.isNull())
            m_box->write("piyomoji.dat", before);
        shared_state().record_pending = pending;
        frmkekka t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        name_box(&t)->setText(typed);
        // -1 leaves the year the table chose on load.
        if (yearClicked >= 0)
            QTest::mouseClick(button(&t, QStringLiteral("op1(%1)").arg(yearClicked)),
                              Qt::LeftButton);
        QTest::mouseClick(button(&t, "cmdok"), Qt::LeftButton);
        QVERIFY(!t.isVisible());
        QCOMPARE(t.is_closed(), closed);
        QCOMPARE(m_box->read("piyomoji.dat"), after);
        QVERIFY(message_test::shown().isEmpty());
    }

    void name_box_has_the_kana_board()
    {
        m_box->write("piyomoji.dat", records_bytes({quiz("はなこ", "２年")}));
        frmkekka t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QPushButton *board = button(&t, "cmdmojiban");
        // Beside the name box, clear of every other control.
        QCOMPARE(board->geometry(), QRect(456, 16, 56, 28));
        for (QWidget *other : board->parentWidget()->findChildren<QWidget *>(
                 Qt::FindDirectChildrenOnly))
            QVERIFY(other == board || !other->geometry().intersects(board->geometry()));
        bool spelled = false;
        // The helper is armed before the click so it can act once the board opens. Only "ジョー" is
        // expected in the name box, not the whole string passed in.
        testing::spell_on_name_board_when_open(QStringLiteral("XKジョー"), &spelled);
        QTest::mouseClick(board, Qt::LeftButton);
        QVERIFY(spelled);
        QCOMPARE(name_box(&t)->text(), QStringLiteral("ジョー"));
        QTest::mouseClick(button(&t, "cmdok"), Qt::LeftButton);
        // OK stores the name from the board with the last record's year, "２年".
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes({quiz("ジョー", "２年")}));
    }

    void name_that_cannot_be_stored_keeps_the_table_open()
    {
        const QByteArray before = records_bytes({quiz("", "１年")});
        m_box->write("piyomoji.dat", before);
        frmkekka t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // The chick emoji cannot be held by code page 932, so the name cannot be stored.
        name_box(&t)->setText(QStringLiteral("たろう🐣"));
        // Ending through the menu tries to store the name first; when that fails, one message is
        // shown and the window stays open with the file unchanged.
        action(&t, "mnuend")->trigger();
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY(t.isVisible());
        QCOMPARE(m_box->read("piyomoji.dat"), before);
        // Once the name can be stored, the same menu item saves it.
        name_box(&t)->setText(QStringLiteral("たろう"));
        action(&t, "mnuend")->trigger();
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes({quiz("たろう", "１年")}));
    }

    void clear_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("いいえ") << false << false;
        QTest::newRow("はい") << true << false;
        QTest::newRow("はい from the menu") << true << true;
    }
    void clear()
    {
        QFETCH(bool, yes);
        QFETCH(bool, byMenu);
        m_box->write("piyomoji.dat", records_bytes({quiz("はなこ", "２年")}));
        shared_state().record_pending = true;
        // Loading appends the quiz, so "before" is read after construction and already holds two
        // records.
        frmkekka t; // appends the quiz
        const QByteArray before = m_box->read("piyomoji.dat");
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        message_test::set_next_answer(yes ? MessageAnswer::Yes : MessageAnswer::No);
        if (byMenu)
            action(&t, "mnukesu")->trigger();
        else
            QTest::mouseClick(button(&t, "cmdkesu"), Qt::LeftButton);
        QCOMPARE(message_test::shown().size(), 1);
        const ShownMessage &m = message_test::shown()[0];
        QCOMPARE(m.title, QStringLiteral("ぴよもじ　２"));
        QCOMPARE(m.text, QStringLiteral("成績を消していいですか。"));
        QCOMPARE(m.buttons, MessageButtons::YesNo);
        // Yes empties the file to the bare count; No leaves the two records.
        QCOMPARE(m_box->read("piyomoji.dat"), yes ? QByteArray("0\r\n") : before);
        // A confirmed clear closes the table and drops the pending quiz; a refused one changes
        // neither.
        QCOMPARE(t.isVisible(), !yes);
        QCOMPARE(t.is_closed(), yes);
        QCOMPARE(shared_state().record_pending, !yes);
    }

    void shortcuts_reach_past_the_name_box()
    {
        m_box->write("piyomoji.dat", "0\r\n");
        frmkekka t;
        t.show();
        t.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        // Focus sits in the line edit, so the shortcuts must reach the window's actions past it.
        // The unchanged text shows the box did not take Ctrl+K or Ctrl+X itself.
        name_box(&t)->setFocus();
        name_box(&t)->setText(QStringLiteral("たろう"));
        QTest::keyClick(name_box(&t), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(message_test::shown().size(), 1); // the clear question, answered No
        QCOMPARE(name_box(&t)->text(), QStringLiteral("たろう"));
        QTest::keyClick(name_box(&t), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(t.is_closed());
        // With no quiz pending and nothing to name, Ctrl+X closes and the empty file keeps its
        // bytes.
        QCOMPARE(m_box->read("piyomoji.dat"), QByteArray("0\r\n"));
    }

    void enter_is_ok()
    {
        m_box->write("piyomoji.dat", records_bytes({quiz("", "１年")}));
        frmkekka t;
        t.show();
        t.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        name_box(&t)->setFocus();
        QTest::keyClicks(name_box(&t), "Taro");
        // Return in the name box presses the default OK button, which names the last record and
        // closes.
        QTest::keyClick(name_box(&t), Qt::Key_Return);
        QVERIFY(t.is_closed());
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes({quiz("Taro", "１年")}));
    }

    void unreadable_file_is_left_alone_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("solo");
        QTest::addColumn<QByteArray>("before");
        // Each row is a file the reader must refuse; the game must then never write over it.
        QTest::newRow("zero bytes") << "piyomoji.dat" << false << QByteArray("");
        QTest::newRow("count a word") << "piyomoji.dat" << false << QByteArray("ten\r\n");
        // 101 is past the 100-record limit, so the count alone makes the file unreadable.
        QTest::newRow("count past 100") << "piyomoji.dat" << false << QByteArray("101\r\n");
        QTest::newRow("negative count") << "piyomoji.dat" << false << QByteArray("-1\r\n");
        // A count of 2 needs ten field lines, but only two lines follow.
        QTest::newRow("fewer items than counted")
            << "piyomoji.dat" << false
            << QByteArray("2\r\n\"a\",\"b\",\"c\",\"d\",\"e\"\r\n\"f\"\r\n");
        // The 0xFF bytes are not valid code page 932.
        QTest::newRow("not code page 932")
            << "piyomoji.dat" << false << QByteArray("1\r\n\"\xff\xff\",\"\",\"\",\"\",\"\"\r\n");
        QTest::newRow("learner's own file") << "たろう.dat" << true << QByteArray("x\r\n");
        // Plain UTF-8 is accepted elsewhere (line_ends_and_encodings), but this text holds a
        // character code page 932 cannot store, so it cannot be kept in the game's form.
        QTest::newRow("UTF-8 that code page 932 cannot hold")
            << "piyomoji.dat" << false
            << ("1\r\n\"🐣\"\r\n\"" + kToday + "\"\r\n\"１年\"\r\n\"ひらがな\"\r\n\"30点\"\r\n")
                   .toUtf8();
    }
    void unreadable_file_is_left_alone()
    {
        QFETCH(QString, file);
        QFETCH(bool, solo);
        QFETCH(QByteArray, before);
        m_box->write(file, before);
        shared_state().solo_learner = solo;
        shared_state().learner_name = solo ? QStringLiteral("たろう") : QString();
        shared_state().record_pending = true;

        // The message is shown at once, even while hidden, and names the file in 「」 brackets.
        frmkekka t;
        QCOMPARE(message_test::shown().size(), 1);
        const QString text = message_test::shown()[0].text;
        QVERIFY2(text.contains(u'「' + file + u'」'), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("今回の成績は記録されません。")));
        // Nothing from the refused file is shown, and the quiz is not added either.
        QCOMPARE(t.record_count(), 0);
        QCOMPARE(m_box->read(file), before);

        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // OK, clear answered No, clear answered Yes by button and by menu, and a direct call to
        // del_tokuten each leave the bytes unchanged.
        QTest::mouseClick(button(&t, "cmdok"), Qt::LeftButton);
        QCOMPARE(m_box->read(file), before);
        t.show();
        message_test::set_next_answer(MessageAnswer::No);
        QTest::mouseClick(button(&t, "cmdkesu"), Qt::LeftButton);
        QCOMPARE(m_box->read(file), before);
        message_test::set_next_answer(MessageAnswer::Yes);
        QTest::mouseClick(button(&t, "cmdkesu"), Qt::LeftButton);
        action(&t, "mnukesu")->trigger();
        t.del_tokuten();
        // Never emptied: the table explains again instead of asking to clear.
        QCOMPARE(m_box->read(file), before);
        // Only that file is in the folder: no temporary or backup copy was created.
        QCOMPARE(QDir(m_box->folder()).entryList(QDir::Files), QStringList{file});
        // Every message shown names the file, offers only OK, and never offers to clear.
        for (const auto &shown : message_test::shown()) {
            QVERIFY(shown.text.contains(u'「' + file + u'」'));
            QVERIFY(!shown.text.contains(QStringLiteral("消すと")));
            QCOMPARE(shown.buttons, MessageButtons::Ok);
        }
    }

    // A にがてなことば quiz is told apart from a plain one in the script column, and the
    // file keeps its format: five quoted lines a record.
    void practice_quiz_says_so_data()
    {
        QTest::addColumn<bool>("practice");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("script");
        QTest::newRow("plain") << false << QStringLiteral("ひらがな") << QStringLiteral("ひらがな");
        QTest::newRow("practice") << true << QStringLiteral("ひらがな")
                                  << QStringLiteral("にがて・ひらがな");
        QTest::newRow("practice in katakana") << true << QStringLiteral("カタカナ")
                                              << QStringLiteral("にがて・カタカナ");
    }
    void practice_quiz_says_so()
    {
        QFETCH(bool, practice);
        QFETCH(QString, mode);
        QFETCH(QString, script);
        m_box->write("piyomoji.dat", "0\r\n");
        shared_state().kana_mode = mode;
        shared_state().record_pending = true;
        // The practice flag is set just for this construction and reset straight after, so later
        // tests start with a plain quiz.
        set_practice_next(practice);
        frmkekka t;
        set_practice_next(false);
        // The script column gets the "にがて・" prefix for practice, while the record keeps its five
        // quoted lines.
        QCOMPARE(t.cell(1, 4), script);
        QCOMPARE(m_box->read("piyomoji.dat"),
                 records_bytes({{QString(), kToday, QStringLiteral("１年"), script,
                                 QStringLiteral("30点")}}));
    }

    void line_ends_and_encodings_data()
    {
        QTest::addColumn<QByteArray>("before");
        const QList<QStringList> two = {quiz("はなこ", "２年", "50点"), quiz("じろう", "３年")};
        const QByteArray plain = records_bytes(two);
        const QString text = decode_cp932(plain).value();
        // Rebuilds the same two records with other line ends, starting from the decoded CR LF
        // text, so every row holds the same fields.
        auto lines = [&](const char *end) {
            QString t = text;
            return t.replace(QStringLiteral("\r\n"), QLatin1String(end));
        };
        QTest::newRow("CR LF") << plain;
        QTest::newRow("CR CR LF") << sjis(lines("\r\r\n"));
        QTest::newRow("lone CR") << sjis(lines("\r"));
        QTest::newRow("LF") << sjis(lines("\n"));
        QTest::newRow("blank lines between") << sjis(lines("\r\n\r\n"));
        // Blank lines may hold spaces and still be skipped.
        QTest::newRow("blank lines of blanks, LF") << sjis(lines("\n  \n"));
        QTest::newRow("UTF-8") << text.toUtf8();
        // UTF-8 with or without a byte order mark is read as the same records.
        QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + text.toUtf8();
        QTest::newRow("UTF-8, CR CR LF") << lines("\r\r\n").toUtf8();
    }
    void line_ends_and_encodings()
    {
        QFETCH(QByteArray, before);
        m_box->write("piyomoji.dat", before);
        shared_state().record_pending = true;
        frmkekka t;
        QVERIFY(message_test::shown().isEmpty());
        // Two records read plus the pending quiz make 3.
        QCOMPARE(t.record_count(), 3);
        // Saved at once in the game's own form, with every record that was read.
        const QList<QStringList> three = {quiz("はなこ", "２年", "50点"), quiz("じろう", "３年"),
                                          quiz("", "３年")};
        // Saving writes every read record back as code page 932 with CR LF, whatever form it was
        // read in.
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes(three));
    }

    void file_far_too_large_is_left_alone()
    {
        QFile big(m_box->path("piyomoji.dat"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte past kMaxTextFileBytes is enough to refuse the file.
        QVERIFY(big.resize(kMaxTextFileBytes + 1));
        big.close();
        shared_state().record_pending = true;
        frmkekka t;
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY(message_test::shown()[0].text.contains(QStringLiteral("「piyomoji.dat」")));
        // The refused file keeps its size: it is neither truncated nor rewritten.
        QCOMPARE(QFileInfo(big).size(), kMaxTextFileBytes + 1);
    }

    void date_of_other_digits_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Arabic-Indic digits") << "ar_EG";
        QTest::newRow("Bengali digits") << "bn_BD";
        QTest::newRow("Persian digits") << "fa_IR";
    }
    void date_of_other_digits()
    {
        QFETCH(QString, locale);
        // Clearing today makes the table use the real current date, formatted through date_locale.
        test_doubles().today = QString();
        test_doubles().date_locale = QLocale(locale);
        const QDate today = QDate::currentDate();
        // This locale's short date uses digits code page 932 cannot hold, which is what makes the
        // case worth testing.
        QVERIFY(!is_cp932_encodable(QLocale(locale).toString(today, QLocale::ShortFormat)));
        m_box->write("piyomoji.dat", "0\r\n");
        shared_state().record_pending = true;
        {
            frmkekka t;
            QVERIFY(message_test::shown().isEmpty());
        }
        // Such a date falls back to yyyy/MM/dd, and the save goes on without a message.
        QCOMPARE(m_box->read("piyomoji.dat"),
                 records_bytes({quiz("", "１年", "30点", today.toString("yyyy/MM/dd"))}));
    }

    void system_short_date_kept_where_it_can_be_stored()
    {
        const QDate day(2026, 12, 3);
        // A short date that can be stored is kept as the locale writes it; en_US gives "12/3/26".
        // Only one that cannot be stored falls back to "2026/12/03".
        QCOMPARE(storable_short_date(day, QLocale("ja_JP")), QLocale("ja_JP").toString(day, QLocale::ShortFormat));
        QCOMPARE(storable_short_date(day, QLocale("en_US")), QStringLiteral("12/3/26"));
        QCOMPARE(storable_short_date(day, QLocale("ar_EG")), QStringLiteral("2026/12/03"));
    }

    void learner_screen_closed_by_its_close_box_keeps_the_last_name()
    {
        // The learner screen's close box leaves solo_learner set with no name: everyone's file.
        // Then the records table is opened from the start screen and OK pressed.
        const QByteArray before = records_bytes({quiz("じろう", "１年"), quiz("はなこ", "２年")});
        // With no pending quiz and an empty learner name, the shared file is used and nothing is
        // appended.
        m_box->write("piyomoji.dat", before);
        shared_state().solo_learner = true;
        shared_state().learner_name.clear();
        shared_state().record_pending = false;
        frmkekka t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // The name box takes the last record's name, and the year its "２年".
        QCOMPARE(name_box(&t)->text(), QStringLiteral("はなこ"));
        QTest::mouseClick(button(&t, "cmdok"), Qt::LeftButton);
        QVERIFY(t.is_closed());
        // OK writes back the same name and year into the last record, so the bytes are unchanged.
        QCOMPARE(m_box->read("piyomoji.dat"), before);
    }

    void close_box_data()
    {
        QTest::addColumn<bool>("pending");
        // With a quiz pending, the close box acts like OK: it names the record and only hides the
        // table.
        QTest::newRow("quiz pending: as OK") << true;
        QTest::newRow("only looked at: closed unsaved") << false;
    }
    void close_box()
    {
        QFETCH(bool, pending);
        m_box->write("piyomoji.dat", records_bytes({quiz("", "１年")}));
        shared_state().record_pending = pending;
        frmkekka t;
        const QByteArray loaded = m_box->read("piyomoji.dat");
        // Closing twice with a pending quiz renames the same appended record; it does not add a
        // third. With nothing pending, close discards the typed name.
        for (int showing = 0; showing < 2; ++showing) {
            t.show();
            QVERIFY(QTest::qWaitForWindowExposed(&t));
            name_box(&t)->setText(QStringLiteral("じろう"));
            t.close();
            QVERIFY(!t.isVisible());
            QCOMPARE(t.is_closed(), !pending);
        }
        QCOMPARE(m_box->read("piyomoji.dat"),
                 pending ? records_bytes({quiz("", "１年"), quiz("じろう", "１年")}) : loaded);
    }

    void failed_save_keeps_the_old_file()
    {
        // FileSizeLimit only exists where the system can cap file size; elsewhere the test is
        // skipped with its reason.
        if (testing::FileSizeLimit::unavailable)
            QSKIP(testing::FileSizeLimit::unavailable);
        const QByteArray before =
            records_bytes({quiz("はなこ", "２年"), quiz("じろう", "３年"), quiz("", "１年")});
        m_box->write("piyomoji.dat", before);
        shared_state().record_pending = true;
        {
            // A 40-byte cap makes any save of the four records fail part of the way through. The
            // cap is lifted when the block ends, before the file is checked.
            testing::FileSizeLimit diskFull(40);
            frmkekka t;
            // The load's save fails with one message, but the quiz stays in sight as row 4.
            QCOMPARE(t.record_count(), 4);
            QCOMPARE(message_test::shown().size(), 1);
            QVERIFY(message_test::shown()[0].text.contains(QStringLiteral("「piyomoji.dat」")));
            t.show();
            QTest::mouseClick(button(&t, "cmdok"), Qt::LeftButton);
            // OK tries the save again, and its failure adds a second message.
            QCOMPARE(message_test::shown().size(), 2);
        }
        QCOMPARE(m_box->read("piyomoji.dat"), before);
        // Hidden files are listed too, so a temporary file left by a broken save would be found.
        QCOMPARE(QDir(m_box->folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"piyomoji.dat"});
    }

    void table_left_open_names_only_its_own_record_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("clearedMeanwhile");
        QTest::addColumn<QByteArray>("after");
        // The table's own record is the one it appended, the second. Another quiz stored meanwhile
        // (9 correct, "90点") comes after it and keeps its blank name.
        QTest::newRow("score screen's table, a quiz stored meanwhile")
            << true << false
            << records_bytes({quiz("はなこ", "２年", "50点"), quiz("たろう", "４年"),
                              quiz("", "２年", "90点")});
        // Opened with nothing pending, the table's record is はなこ's last record as loaded, so that
        // one is renamed and keeps its 50点.
        QTest::newRow("start screen's table, a quiz stored meanwhile")
            << false << false
            << records_bytes({quiz("たろう", "４年", "50点"), quiz("", "２年", "90点")});
        // After the clear, the table's record no longer exists; the quiz in its place is not
        // renamed, and the file holds only that quiz with "１年".
        QTest::newRow("file cleared and a quiz stored meanwhile")
            << true << true << records_bytes({quiz("", "１年", "90点")});
    }
    void table_left_open_names_only_its_own_record()
    {
        // This table stays open while another computer stores a quiz into the same file;
        // then the child names this table's record with OK.
        QFETCH(bool, pending);
        QFETCH(bool, clearedMeanwhile);
        QFETCH(QByteArray, after);
        m_box->write("piyomoji.dat", records_bytes({quiz("はなこ", "２年", "50点")}));
        shared_state().record_pending = pending;
        frmkekka here;
        // A second table clears the file while the first is still open, as another computer would.
        if (clearedMeanwhile) {
            shared_state().record_pending = false;
            frmkekka clearing;
            message_test::set_next_answer(MessageAnswer::Yes);
            action(&clearing, "mnukesu")->trigger();
        }
        // A third table stores a quiz with 9 correct, "90点", while the first is still open.
        shared_state().record_pending = true;
        shared_state().correct_count = 9;
        {
            frmkekka elsewhere; // appends and saves its quiz
        }
        // Restores the first table's own kind, because what OK does also depends on
        // record_pending.
        shared_state().record_pending = pending;

        here.show();
        QVERIFY(QTest::qWaitForWindowExposed(&here));
        name_box(&here)->setText(QStringLiteral("たろう"));
        QTest::mouseClick(button(&here, "op1(3)"), Qt::LeftButton);
        QTest::mouseClick(button(&here, "cmdok"), Qt::LeftButton);
        QCOMPARE(m_box->read("piyomoji.dat"), after);
        // The table now shows the file as it is.
        const RecordsRead fresh = parse_records(*decode_cp932(after));
        QCOMPARE(here.record_count(), fresh.records.size());
        // The last row is the quiz stored meanwhile, and the row after it is empty.
        QCOMPARE(here.cell(here.record_count(), 5), QStringLiteral("90点"));
        QCOMPARE(here.cell(here.record_count() + 1, 5), QString());
        QVERIFY(message_test::shown().size() <= 1); // only the clear's question
    }

    void quiz_a_full_file_refused_is_saved_once_there_is_room()
    {
        QList<QStringList> hundred;
        for (int i = 0; i < 100; ++i)
            hundred << quiz(QStringLiteral("なまえ%1").arg(i), "２年", "10点", "24/1/1");
        m_box->write("piyomoji.dat", records_bytes(hundred));
        shared_state().record_pending = true;
        // With 100 held the quiz is shown as row 101 but not saved; its year "２年" is taken from
        // the last record now.
        frmkekka full; // the quiz shows as row 101, unsaved
        QCOMPARE(full.record_count(), 101);
        {
            // A parent clears the records on another computer.
            shared_state().record_pending = false;
            frmkekka clearing;
            message_test::set_next_answer(MessageAnswer::Yes);
            action(&clearing, "mnukesu")->trigger();
            shared_state().record_pending = true;
        }
        full.show();
        QVERIFY(QTest::qWaitForWindowExposed(&full));
        name_box(&full)->setText(QStringLiteral("たろう"));
        QTest::mouseClick(button(&full, "cmdok"), Qt::LeftButton);
        // Once there is room, OK saves the waiting quiz with its name, and the table reloads to
        // one record.
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes({quiz("たろう", "２年")}));
        QCOMPARE(full.record_count(), 1);
    }

    void busy_folder_asks_and_loses_nothing()
    {
        // Another copy of the game holds the folder's lock and does not let go.
        test_doubles().lock_wait = 50ms;
        test_doubles().lock_left_behind = 60000ms;
        const QByteArray before = records_bytes({quiz("はなこ", "２年", "50点")});
        m_box->write("piyomoji.dat", before);
        // A QLockFile held in the folder stands for another copy that is in the middle of a save.
        auto other = std::make_unique<QLockFile>(m_box->path("piyomoji.lock"));
        QVERIFY(other->tryLock(0));
        shared_state().record_pending = true;

        // The first question is answered Yes, so the wait is tried once more and the question
        // comes again. After the second question the save is given up with a note that the quiz is
        // not yet saved.
        message_test::set_next_answer(MessageAnswer::Yes); // try again, once
        frmkekka t;
        QCOMPARE(message_test::shown().size(), 3);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(message_test::shown()[i].text.contains(QStringLiteral("ほかのコンピューター")));
            QCOMPARE(message_test::shown()[i].buttons, MessageButtons::YesNo);
        }
        QVERIFY(message_test::shown()[2].text.startsWith(
            QStringLiteral("今回の成績は、まだ保存されていません。")));
        QCOMPARE(m_box->read("piyomoji.dat"), before);
        // One stored record plus the quiz, shown but not yet saved.
        QCOMPARE(t.record_count(), 2); // the quiz is in sight, waiting to be saved

        // A clear while the lock is held empties nothing and leaves the table open.
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        message_test::set_next_answer(MessageAnswer::Yes);
        QTest::mouseClick(button(&t, "cmdkesu"), Qt::LeftButton);
        // A clear confirmed while the lock is held empties nothing and says so; the table stays
        // open.
        QCOMPARE(message_test::shown().last().text, QStringLiteral("成績は消していません。"));
        QVERIFY(t.isVisible());
        QCOMPARE(m_box->read("piyomoji.dat"), before);

        // Once the other copy is done, OK saves the quiz with its name.
        other.reset();
        name_box(&t)->setText(QStringLiteral("たろう"));
        QTest::mouseClick(button(&t, "cmdok"), Qt::LeftButton);
        QCOMPARE(m_box->read("piyomoji.dat"),
                 records_bytes({quiz("はなこ", "２年", "50点"), quiz("たろう", "２年")}));
    }

    // A lock left empty by a power cut names no one to ask and is not another computer's
    // save: the save waits for its age without a question, the window goes on with its
    // events meanwhile (a note says what is waited for), and then the lock is taken over.
    void empty_lock_left_behind_is_taken_over_without_a_question()
    {
        test_doubles().lock_wait = 100ms;
        test_doubles().lock_left_behind = 600ms;
        const QByteArray before = records_bytes({quiz("はなこ", "２年", "50点")});
        m_box->write("piyomoji.dat", before);
        // An empty lock file holds no owner to name, so the game cannot ask who is saving.
        m_box->write("piyomoji.lock", "");
        shared_state().record_pending = true;

        int beats = 0;
        QString noted;
        QTimer beat;
        // The timer counts turns of the event loop while the constructor waits, and records the
        // text of the wait note whenever it is visible.
        connect(&beat, &QTimer::timeout, this, [&] {
            ++beats;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("lock_wait_note") && w->isVisible())
                    noted = w->findChild<QLabel *>()->text();
        });
        // A 20 ms beat over a wait of about 600 ms should fire at least 10 times if events keep
        // running.
        beat.start(20);
        QElapsedTimer waited;
        waited.start();
        frmkekka t;
        const qint64 took = waited.elapsed();
        QVERIFY2(message_test::shown().isEmpty(), qPrintable(message_test::shown().value(0).text));
        QCOMPARE(m_box->read("piyomoji.dat"),
                 records_bytes({quiz("はなこ", "２年", "50点"), quiz("", "２年")}));
        // The lock taken over is released after the save, so no lock file remains.
        QVERIFY(!QFile::exists(m_box->path("piyomoji.lock")));
        // At least 500 ms passed: the save waited for most of the 600 ms left-behind age before
        // taking the lock over.
        QVERIFY2(took >= 500, qPrintable(QString::number(took)));
        QVERIFY2(beats >= 10, qPrintable(QString::number(beats)));
        // The note speaks of a save stopped part way, not of another computer.
        QVERIFY2(noted.contains(QStringLiteral("とちゅうで止まった")), qPrintable(noted));
        QVERIFY(!noted.contains(QStringLiteral("ほかのコンピューター")));
        // The note is hidden again once the save is done.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("lock_wait_note") || !w->isVisible());
    }

    void help_message()
    {
        m_box->write("piyomoji.dat", "0\r\n");
        frmkekka t;
        t.show();
        action(&t, "mnuhelp")->trigger();
        // Help shows one fixed message and leaves the table open.
        QCOMPARE(message_test::shown().size(), 1);
        QCOMPARE(message_test::shown()[0].title, QStringLiteral("成績について"));
        QCOMPARE(message_test::shown()[0].text,
                 QStringLiteral("成績は１００回まで記録できます\n成績を部分的に消すことはできませ"
                                "ん。"));
        QVERIFY(t.isVisible());
    }

    void opened_modal_from_the_start_screen()
    {
        // open_dialog needs the screens registered before it can open the records dialog.
        register_screens();
        m_box->write("piyomoji.dat", records_bytes({quiz("", "１年")}));
        QWidget start;
        start.show();
        QPointer<frmkekka> seen;
        bool modal = false;
        // The single shot runs inside the dialog's modal loop, after the table appears. It checks
        // the table is visible and modal, then names the record and presses OK to end the loop.
        QTimer::singleShot(0, &start, [&] {
            seen = start.findChild<frmkekka *>();
            QVERIFY(seen);
            modal = seen->isVisible() && seen->isModal();
            name_box(seen)->setText(QStringLiteral("はなこ"));
            QTest::mouseClick(button(seen, "cmdok"), Qt::LeftButton);
        });
        QVERIFY(open_dialog(DialogId::Records, &start));
        QVERIFY(modal);
        // The QPointer turns null once the dialog deletes itself after closing.
        QVERIFY(!seen); // deleted once it closed
        // The name is stored into the only record, which keeps its "１年".
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes({quiz("はなこ", "１年")}));
    }

private:
    // A fresh sandbox per test, made in init and dropped in cleanup.
    std::unique_ptr<testing::Sandbox> m_box;
};

// QTEST_MAIN gives a full QApplication, which the shown windows, grabs and key clicks need.
QTEST_MAIN(tst_frmkekka)
#include "tst_frmkekka.moc"
