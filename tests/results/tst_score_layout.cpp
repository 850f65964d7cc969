// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_layout.h"

#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(piyo::TextExtent)

using namespace piyo;

class tst_score_layout : public QObject
{
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("a");
        QTest::addColumn<QList<int>>("points"); // Label1, Label2, Label3, buttons
        QTest::newRow("794 x 575") << QSize(794, 575) << 115 << 23 << QList<int>{59, 119, 39, 14};
        QTest::newRow("640 x 480 screen")
            << QSize(634, 455) << 91 << 18 << QList<int>{47, 94, 31, 11};
        QTest::newRow("1920 x 1080 screen")
            << QSize(1914, 1049) << 209 << 41 << QList<int>{108, 217, 72, 25};
    }
    void layout()
    {
        QFETCH(QSize, client);
        QFETCH(int, u);
        QFETCH(int, a);
        QFETCH(QList<int>, points);
        const ScoreLayout l = score_layout(client);
        QCOMPARE(l.u, u);
        QCOMPARE(l.a, a);
        const QList<int> got{l.label1_points, l.label2_points, l.label3_points, l.button_points};
        QCOMPARE(got, points);


        // What is seen: everything on the screen; the title a band across its whole width;
        // the score and "てん" under it; the buttons a column flush with the right edge,
        // below the score, each button meeting the next without a gap or an overlap (placed at
        // whole pixels, within a pixel); every text as high as its control allows (a point is
        // 4/3 of a pixel on a 96-dpi screen).
        const QRectF screen(QPointF(0, 0), QSizeF(client));
        const QRectF *all[] = {&l.Label1, &l.Label2, &l.Label3, &l.cmdkekka,
                               &l.Command1, &l.Command2, &l.Command3};
        for (const QRectF *r : all)
            QVERIFY(screen.contains(*r));
        QCOMPARE(l.Label1.left(), 0.0);
        QCOMPARE(l.Label1.top(), 0.0);
        QCOMPARE(l.Label1.width(), screen.width());
        for (const QRectF *label : {&l.Label2, &l.Label3})
            QVERIFY(label->top() >= l.Label1.bottom());
        QVERIFY(l.Label3.center().x() > l.Label2.center().x());
        const QRectF *column[] = {&l.cmdkekka, &l.Command1, &l.Command2, &l.Command3};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(column[i]->right(), screen.right());
            QCOMPARE(column[i]->size(), column[0]->size());
            QVERIFY(column[i]->top() >= std::max(l.Label2.bottom(), l.Label3.bottom()));
            if (i > 0) {
                QCOMPARE(column[i]->top(), column[i - 1]->bottom());
                const int gap =
                    whole_pixels(*column[i]).top() - whole_pixels(*column[i - 1]).bottom() - 1;
                QVERIFY(std::abs(gap) <= 1);
            }
        }
        const auto pixels = [](int points) { return points * 4.0 / 3.0; };
        QVERIFY(pixels(l.label1_points) <= l.Label1.height());
        QVERIFY(pixels(l.label2_points) <= l.Label2.height());
        QVERIFY(pixels(l.label3_points) <= l.Label3.height());
        QVERIFY(pixels(l.button_points) <= column[0]->height());
    }

    void worked_example()
    {
        const ScoreLayout l = score_layout({794, 575});
        QCOMPARE(l.Label2, QRectF(310.5, 115, 230, 230));
        QCOMPARE(l.Label3, QRectF(517.5, 230, 115, 69));
        QCOMPARE(l.Command1, QRectF(564, 460, 230, 28.75));
        QCOMPARE(l.cmdkekka.top(), 431.25);
        QCOMPARE(l.Command2.top(), 488.75);
        QCOMPARE(l.Command3.top(), 517.5);
        // Placed at whole pixels, the buttons still meet without a gap or an overlap.
        QCOMPARE(whole_pixels(l.cmdkekka), QRect(564, 431, 230, 29));
        QCOMPARE(whole_pixels(l.Command1), QRect(564, 460, 230, 29));
        QCOMPARE(whole_pixels(l.Command2), QRect(564, 489, 230, 29));
        QCOMPARE(whole_pixels(l.Command3), QRect(564, 518, 230, 29));
    }

    // The room made for a score that would not fit, from made-up measures of the texts (a
    // font's own are tried on the screen): a label moves only when its text would come within
    // the room of an edge or of the other text, and then exactly so far that it keeps that room.
    void room_for_score_data()
    {
        QTest::addColumn<TextExtent>("digits");
        QTest::addColumn<TextExtent>("ten");
        QTest::addColumn<bool>("widened");
        QTest::addColumn<bool>("moved");
        // 800 x 625: u = 125, a = 25, so the room is 5 pixels; the score's label is 250 wide
        // about x = 462.5, and "てん" (110 wide, its ink from 8) starts at x = 578.
        const TextExtent ten{110, 8, 104};
        QTest::newRow("two digits, with room") << TextExtent{160, 10, 150} << ten << false << false;
        QTest::newRow("ink past the advance, just clear")
            << TextExtent{160, 10, 190.5} << ten << false << false;
        QTest::newRow("a pixel too close") << TextExtent{160, 10, 191.5} << ten << false << true;
        QTest::newRow("three digits") << TextExtent{300, 12, 290} << ten << true << true;
        QTest::newRow("ink out on the left, wider than the label")
            << TextExtent{240, -10, 200} << ten << true << false;
    }
    void room_for_score()
    {
        QFETCH(TextExtent, digits);
        QFETCH(TextExtent, ten);
        QFETCH(bool, widened);
        QFETCH(bool, moved);
        const ScoreLayout designed = score_layout({800, 625});
        QCOMPARE(designed.a, 25);
        const double room = 5;
        ScoreLayout l = designed;
        make_room_for_score(l, digits, ten);

        // The score stays centred where two digits stand, its ink the room off both edges.
        QCOMPARE(l.Label2.center(), designed.Label2.center());
        QCOMPARE(l.Label2.height(), designed.Label2.height());
        const double start = l.Label2.center().x() - digits.advance / 2;
        const double inkLeft = start + digits.inkLeft;
        const double inkRight = start + digits.inkRight;
        const double edges = std::min(inkLeft - l.Label2.left(), l.Label2.right() - inkRight);
        QCOMPARE(l.Label2.width() > designed.Label2.width(), widened);
        if (widened)
            QCOMPARE(edges, room);
        else
            QCOMPARE(l.Label2, designed.Label2);
        QVERIFY(edges >= room);

        // "てん" keeps its size and height; it goes right, and only as far as keeps the room.
        QCOMPARE(l.Label3.size(), designed.Label3.size());
        QCOMPARE(l.Label3.top(), designed.Label3.top());
        QCOMPARE(l.Label3.left() > designed.Label3.left(), moved);
        QVERIFY(l.Label3.left() >= designed.Label3.left());
        const double gap = l.Label3.center().x() - ten.advance / 2 + ten.inkLeft - inkRight;
        if (moved)
            QCOMPARE(gap, room);
        QVERIFY(gap >= room);

        // Nothing else moves.
        QCOMPARE(l.Label1, designed.Label1);
        for (auto button : {&ScoreLayout::cmdkekka, &ScoreLayout::Command1,
                            &ScoreLayout::Command2, &ScoreLayout::Command3})
            QCOMPARE(l.*button, designed.*button);
    }

    void score_captions()
    {
        QCOMPARE(score_caption(0), QStringLiteral("0"));
        QCOMPARE(score_caption(7), QStringLiteral("70"));
        QCOMPARE(score_caption(10), QStringLiteral("100"));
    }
};

QTEST_APPLESS_MAIN(tst_score_layout)
#include "tst_score_layout.moc"
