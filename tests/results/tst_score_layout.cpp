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

        const double W = client.width();
        QCOMPARE(l.Label1, QRectF(0, 0, W, u));
        QCOMPARE(l.Label2, QRectF(2.7 * u, u, 2 * u, 2 * u));
        QCOMPARE(l.Label3, QRectF(4.5 * u, 2 * u, u, 3 * a));
        // A column of equally high buttons flush with the right edge.
        const QRectF *column[] = {&l.cmdkekka, &l.Command1, &l.Command2, &l.Command3};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(column[i]->right(), W);
            QCOMPARE(column[i]->size(), QSizeF(2 * u, 0.25 * u));
            QCOMPARE(column[i]->top(), (3.75 + 0.25 * i) * u);
        }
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
