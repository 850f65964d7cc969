// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "frmtokuten.h"
#include "score_layout.h"
#include "screens.h"
#include "shared_state.h"
#include "test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace piyo;

namespace
{
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}
QLabel *label(QWidget *w, const char *name)
{
    return w->findChild<QLabel *>(QLatin1String(name));
}

// Where a label's text is actually painted, in its window's client coordinates: the box
// around every pixel the label draws (it has no back of its own). Empty when nothing shows.
QRect ink_of(QLabel *l)
{
    QImage image(l->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    l->render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // the text alone
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(l->pos());
}
} // namespace

class tst_frmtokuten : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        test_doubles().screen_size = QSize(1024, 768);
        m_opened.clear();
        for (const auto &[id, name] :
             {std::pair{ScreenId::Quiz, "quiz"}, std::pair{ScreenId::Start, "start"}}) {
            set_screen_opener(id, [this, name = QString(name)] {
                m_opened << name;
                if (m_failing.contains(name))
                    return static_cast<QWidget *>(nullptr);
                auto *screen = new QWidget;
                m_screens.emplace_back(screen);
                return screen;
            });
        }
        m_failing.clear();
    }
    void cleanup()
    {
        m_screens.clear();
        m_box.reset();
    }

    void captions_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("score");
        QTest::newRow("no right answer") << 0 << "0";
        QTest::newRow("seven") << 7 << "70";
        QTest::newRow("perfect") << 10 << "100";
    }
    void captions()
    {
        QFETCH(int, correct);
        QFETCH(QString, score);
        shared_state().correct_count = static_cast<qint16>(correct);
        frmtokuten s;
        QCOMPARE(s.windowTitle(), QStringLiteral("ぴよもじ　２　とくてんだよ"));
        QCOMPARE(label(&s, "Label1")->text(), QStringLiteral("あなたのとくてんは"));
        QCOMPARE(label(&s, "Label2")->text(), score);
        QCOMPARE(label(&s, "Label3")->text(), QStringLiteral("てん"));
    }

    void layout_fills_the_screen()
    {
        // Learn the window frame first, then give the screen a client area of 794 x 575.
        QSize frame;
        {
            frmtokuten probe;
            probe.show();
            frame = QSize(1024, 768) - probe.centralWidget()->size();
        }
        test_doubles().screen_size = QSize(794, 575) + frame;
        frmtokuten s;
        s.show();
        // Where the window manager first puts a window, the screen moves it once shown.
        QTRY_COMPARE(s.pos(), QPoint(0, 0));
        QCOMPARE(s.centralWidget()->size(), QSize(794, 575));
        const ScoreLayout l = score_layout({794, 575});
        QCOMPARE(label(&s, "Label2")->geometry(), whole_pixels(l.Label2));
        QCOMPARE(label(&s, "Label3")->geometry(), whole_pixels(l.Label3));
        QCOMPARE(label(&s, "Label1")->font().pointSizeF(), 59.0);
        QCOMPARE(label(&s, "Label2")->font().pointSizeF(), 119.0);
        QVERIFY(label(&s, "Label2")->font().bold());
        QCOMPARE(button(&s, "cmdkekka")->font().pointSizeF(), 13.5);
        for (const char *name : {"Command1", "Command2", "Command3"}) {
            QCOMPARE(button(&s, name)->font().pointSizeF(), 14.0);
            QCOMPARE(button(&s, name)->height(), button(&s, "cmdkekka")->height());
            QCOMPARE(button(&s, name)->geometry().right(), 793);
        }
        QCOMPARE(button(&s, "Command3")->y(), 518);
    }

    // A perfect score once read "10C": the last zero ran past the label's edge under "てん".
    // Looks at the painted pixels, so a wrong measurement in the layout cannot hide it. The
    // widths of the digits are the font's (a bold the font engine makes up is wider on one
    // system than on another), so the labels are held to where the layout puts them whenever
    // the text, drawn there, would keep its room, and otherwise to the least move that makes
    // it: moved needlessly, too little or too far, they fail wherever the test runs.
    void whole_score_shows_data()
    {
        QTest::addColumn<QSize>("screen");
        for (const QSize screen :
             {QSize(640, 480), QSize(800, 600), QSize(1024, 768), QSize(1280, 1024),
              QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)}) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height())))
                << screen;
        }
    }
    void whole_score_shows()
    {
        QFETCH(QSize, screen);
        test_doubles().screen_size = screen;
        for (int correct = 0; correct <= 10; ++correct) {
            shared_state().correct_count = static_cast<qint16>(correct);
            frmtokuten s;
            s.show();
            QLabel *digits = label(&s, "Label2");
            QLabel *ten = label(&s, "Label3");
            const QRect digitsInk = ink_of(digits);
            const QRect tenInk = ink_of(ten);
            const QString at = QStringLiteral("score %1").arg(correct * 10);
            QVERIFY2(!digitsInk.isEmpty() && !tenInk.isEmpty(), qPrintable(at));
            // Clipped text stops at the label's edge: the ink must stay off both edges.
            QVERIFY2(digitsInk.left() > digits->x() &&
                         digitsInk.right() < digits->geometry().right(),
                     qPrintable(at));
            QVERIFY2(tenInk.left() > ten->x() && tenInk.right() < ten->geometry().right(),
                     qPrintable(at));
            QVERIFY2(tenInk.left() > digitsInk.right(), qPrintable(at));
            QVERIFY2(ten->geometry().right() < s.centralWidget()->width(), qPrintable(at));

            // The room the layout keeps between a text and an edge or the other text, and
            // what anti-aliasing and whole pixels may add or take.
            const ScoreLayout l = score_layout(s.centralWidget()->size());
            const double room = score_room(l);
            const int slack = 3;
            const QRect designed2 = whole_pixels(l.Label2);
            const QRect designed3 = whole_pixels(l.Label3);
            // A label centres its text: drawn at its designed place, the same ink shifts by
            // as much as the label's centre does.
            const auto middle = [](const QRect &r) { return r.x() + r.width() / 2.0; };
            const auto gap_to_edges = [](const QRect &ink, const QRect &box) {
                return std::min(ink.left() - box.left(), box.right() - ink.right());
            };
            const QRect digitsThere = digitsInk.translated(
                qRound(middle(designed2) - middle(digits->geometry())), 0);
            const QRect tenThere = tenInk.translated(designed3.x() - ten->x(), 0);
            const int gapHere = tenInk.left() - digitsInk.right() - 1;
            const int gapThere = tenThere.left() - digitsInk.right() - 1;

            // The score: widened only about its centre, and only as far as its ink needs.
            QCOMPARE(digits->y(), designed2.y());
            QCOMPARE(digits->height(), designed2.height());
            QVERIFY2(std::abs(middle(digits->geometry()) - middle(designed2)) <= 1,
                     qPrintable(at));
            QVERIFY2(gap_to_edges(digitsInk, digits->geometry()) >= room - slack,
                     qPrintable(at));
            if (gap_to_edges(digitsThere, designed2) >= room + slack)
                QCOMPARE(digits->geometry(), designed2);
            else
                QVERIFY2(gap_to_edges(digitsInk, digits->geometry()) <= room + slack,
                         qPrintable(at));

            // "てん": moved only to the right, and only as far as keeps it clear of the score.
            QCOMPARE(ten->size(), designed3.size());
            QCOMPARE(ten->y(), designed3.y());
            QVERIFY2(gapHere >= room - slack, qPrintable(at));
            if (gapThere >= room + slack) {
                QCOMPARE(ten->geometry(), designed3);
            } else {
                QVERIFY2(ten->x() >= designed3.x(), qPrintable(at));
                QVERIFY2(gapHere <= room + slack, qPrintable(at));
            }
        }
    }

    void records_button_only_in_use_data()
    {
        QTest::addColumn<bool>("inUse");
        QTest::newRow("records in use") << true;
        QTest::newRow("records not in use") << false;
    }
    void records_button_only_in_use()
    {
        QFETCH(bool, inUse);
        shared_state().seiseki_siyou = inUse;
        frmtokuten s;
        s.show();
        QCOMPARE(button(&s, "cmdkekka")->isVisible(), inUse);
        // Enter presses the default button, and no other: a child's Enter held over from
        // the last question must not start a new quiz.
        QSignalSpy pressed(button(&s, "cmdkekka"), &QPushButton::clicked);
        // The button shows the records table modal: leave it again once it is up.
        bool tableShown = false;
        QTimer::singleShot(0, &s, [&] {
            if (QWidget *table = QApplication::activeModalWidget()) {
                tableShown = true;
                table->hide();
            }
        });
        QTest::keyClick(s.focusWidget() ? s.focusWidget() : &s, Qt::Key_Return);
        QCOMPARE(pressed.size(), inUse ? 1 : 0);
        QCOMPARE(tableShown, inUse);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(s.isVisible());
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("press"); // a button, or "close" for the close box
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("ends");
        QTest::newRow("もういちどする")
            << "Command1" << QStringList{} << QStringList{"quiz"} << true << 0;
        QTest::newRow("もういちどする, pictures missing")
            << "Command1" << QStringList{"quiz"} << QStringList{"quiz", "start"} << true << 0;
        QTest::newRow("もういちどする, nothing opens")
            << "Command1" << QStringList{"quiz", "start"} << QStringList{"quiz", "start"} << false
            << 0;
        QTest::newRow("ちがうもんだいをする")
            << "Command2" << QStringList{} << QStringList{"start"} << true << 0;
        QTest::newRow("おわりにする") << "Command3" << QStringList{} << QStringList{} << false << 1;
        QTest::newRow("close box") << "close" << QStringList{} << QStringList{} << true << 1;
    }
    void buttons()
    {
        QFETCH(QString, press);
        QFETCH(QStringList, failing);
        QFETCH(QStringList, opened);
        QFETCH(bool, closed);
        QFETCH(int, ends);
        m_failing = failing;
        shared_state().correct_count = 3;
        QPointer<frmtokuten> s = new frmtokuten;
        s->show();
        if (press == "close")
            s->windowHandle()->close();
        else
            QTest::mouseClick(button(s, qPrintable(press)), Qt::LeftButton);
        QCOMPARE(m_opened, opened);
        QCOMPARE(m_box->program_ends(), ends);
        if (closed) {
            QTRY_VERIFY(!s);
        } else {
            QVERIFY(s && s->isVisible());
            delete s;
        }
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
    QStringList m_opened;
    QStringList m_failing;
    std::vector<std::unique_ptr<QWidget>> m_screens;
};

QTEST_MAIN(tst_frmtokuten)
#include "tst_frmtokuten.moc"
