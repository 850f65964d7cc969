// SPDX-License-Identifier: GPL-3.0-or-later
#include "adult_gate.h"
#include "adult_menu.h"
#include "drawing.h"
#include "frmhajime.h"
#include "message_box.h"
#include "screens.h"
#include "settings_store.h"
#include "test_support.h"
#include "../quiz/quiz_fakes.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <utility>

using namespace piyo;

class tst_adult_gate : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Each case gets a fresh sandbox, and the screen is set back to 1024 x 768 for cases that
        // do not choose their own size.
        m_box = std::make_unique<testing::Sandbox>();
        test_doubles().screen_size = QSize(1024, 768);
    }
    void cleanup()
    {
        // Entries added by a case are removed, so they do not appear on the next case's start
        // screen.
        clear_adult_entries();
        m_box.reset();
    }

    void answer_is_read_in_either_width_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("half-width") << "108" << true;
        QTest::newRow("full-width, as an input method types it") << "１０８" << true;
        // A half-width blank before and an ideographic blank after: both are trimmed away.
        QTest::newRow("blanks around") << " 108　" << true;
        QTest::newRow("wrong number") << "107" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "108a" << false;
        // Refused even though its digits match: the sign is not ignored.
        QTest::newRow("minus") << "-108" << false;
    }
    void answer_is_read_in_either_width()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // 27 × 4 = 108, the answer every row is measured against.
        const GateQuestion q{27, 4};
        QCOMPARE(q.text(), QStringLiteral("２７ × ４ ＝"));
        QCOMPARE(q.accepts(typed), accepted);
    }

    // A question a child could answer (a multiple of ten, a one-digit factor) would open
    // the grown-ups' screens to them.
    void questions_stay_hard_for_a_child()
    {
        // The first scripted value is swept from its lowest to near its highest, with the later
        // ones fixed at both ends, and each question must stay out of a child's reach.
        for (double first : {0.0, 0.49, 0.5, 0.999}) {
            testing::ScriptedRandom random;
            random.values << first << 0.0 << 0.999;
            const GateQuestion q = make_gate_question(random);
            QVERIFY2(q.left >= 12 && q.left <= 29 && q.left % 10 != 0,
                     qPrintable(QString::number(q.left)));
            QVERIFY(q.right >= 3 && q.right <= 9);
            // 36 is the smallest product the bounds allow: 12 × 3.
            QVERIFY(q.answer() >= 36);
        }
    }

    // Steps: "a"/"b" choose an entry of the start screen's menu, "a>b" chooses b from within
    // the screen a opened; "+" and "-" set whether the next question is answered right.
    void menu_entries_open_only_past_the_gate_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("opened");
        // Trace: "-" makes the gate refuse, so "a" asks once and opens nothing; "+" then lets the
        // second choice of "a" ask again and open it.
        QTest::newRow("wrong, then right") << QStringList{"-", "a", "+", "a"} << 2 << "a";
        // The start screen is handed back to the child after a grown-up screen closes.
        QTest::newRow("asked again after the screen closed")
            << QStringList{"+", "a", "b", "a"} << 3 << "aba";
        // Here a opens and, from within, triggers b without another question; only the later b
        // from the start screen asks, giving two questions for "abb".
        QTest::newRow("a screen opened from an open one")
            << QStringList{"+", "a>b", "b"} << 2 << "abb";
    }
    void menu_entries_open_only_past_the_gate()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, asked);
        QFETCH(QString, opened);
        int questions = 0;
        bool passes = false;
        QString seen;
        QString inner;
        frmhajime *start = nullptr;
        const auto entry = [&](const QString &name) {
            return start->findChild<QAction *>(QStringLiteral("mnutest") + name);
        };
        for (const char *name : {"a", "b"}) {
            add_adult_entry({name[0] == 'a' ? "mnutesta" : "mnutestb", QStringLiteral("ためし"), 1,
                             [&, name](QWidget *) {
                                 seen += QLatin1String(name);
                                 if (name[0] == 'a' && !inner.isEmpty())
                                     entry(std::exchange(inner, QString()))->trigger();
                             }});
        }
        // The gate is replaced by a double that counts the questions and answers with `passes`.
        test_doubles().adult_gate = [&](QWidget *) {
            ++questions;
            return passes;
        };
        frmhajime screen;
        start = &screen;
        QCOMPARE(screen.findChild<QMenu *>(QStringLiteral("mnuotona"))->title(),
                 QStringLiteral("おとなのかたへ"));
        for (const QString &step : steps) {
            if (step == "+" || step == "-") {
                passes = step == "+";
                continue;
            }
            // `inner` is empty for a step with no ">".
            inner = step.section(u'>', 1);
            entry(step.section(u'>', 0, 0))->trigger();
        }
        QCOMPARE(seen, opened);
        QCOMPARE(questions, asked);
    }

    // The question's box as drawn on a 1024 x 768 screen, and grown with a larger one: its
    // text, its sum and its answer field; nothing cut at either size.
    void question_box_grows_with_the_screen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("grow");
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1080 / 768.0;
    }
    void question_box_grows_with_the_screen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, grow);
        test_doubles().screen_size = screen;
        // The dialog is made directly for a fixed question, with no parent, and owned here.
        const std::unique_ptr<QDialog> box(make_gate_dialog(GateQuestion{27, 4}, nullptr));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QStringList cut = testing::cut_texts(box.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // The box's font is the application font scaled by `grow`, the screen's height over 768:
        // 1.0 at 1024 x 768, 1080 / 768 = 1.40625 at 1920 x 1080.
        QCOMPARE(box->font().pointSizeF(), QApplication::font().pointSizeF() * grow);
        auto *sum = box->findChild<QLabel *>(QStringLiteral("lblkeisan"));
        QCOMPARE(sum->text(), QStringLiteral("２７ × ４ ＝"));
        // The sum's base size is 20 points and the answer's 16, both scaled by the same `grow`.
        QCOMPARE(sum->font().pointSizeF(), 20 * grow);
        auto *answer = box->findChild<QLineEdit *>(QStringLiteral("txtkotae"));
        QCOMPARE(answer->font().pointSizeF(), 16 * grow);
        // The field shows a typed answer whole, at its grown size.
        QVERIFY(answer->height() >= QFontMetrics(answer->font()).height());
        // Every button uses the box's own grown font.
        for (QPushButton *button : box->findChildren<QPushButton *>())
            QCOMPARE(button->font().pointSizeF(), box->font().pointSizeF());
    }

    void disabled_entry_says_why()
    {
        // An entry whose enabled check always says no, with the reason to show.
        add_adult_entry({"mnuoff", QStringLiteral("ためし"), 1, [](QWidget *) {},
                         [] { return false; }, QStringLiteral("まだつかえません")});
        frmhajime start;
        auto *menu = start.findChild<QMenu *>(QStringLiteral("mnuotona"));
        // aboutToShow is sent by hand so the menu weighs its entries without being opened on
        // screen.
        emit menu->aboutToShow();
        auto *entry = start.findChild<QAction *>(QStringLiteral("mnuoff"));
        QVERIFY(!entry->isEnabled());
        QCOMPARE(entry->toolTip(), QStringLiteral("まだつかえません"));
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
};

QTEST_MAIN(tst_adult_gate)
#include "tst_adult_gate.moc"
