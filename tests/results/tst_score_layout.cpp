// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_layout.h"

#include <QTest>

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

    void score_captions()
    {
        QCOMPARE(score_caption(0), QStringLiteral("0"));
        QCOMPARE(score_caption(7), QStringLiteral("70"));
        QCOMPARE(score_caption(10), QStringLiteral("100"));
    }
};

QTEST_APPLESS_MAIN(tst_score_layout)
#include "tst_score_layout.moc"
