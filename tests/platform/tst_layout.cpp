// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include <QTest>

using namespace piyo;

class tst_layout : public QObject
{
    Q_OBJECT
private slots:
    void scale_units_data()
    {
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("pixels");
        // At a client height of 556 the rows expect a factor of 1, so units pass through as
        // pixels.
        QTest::newRow("556: units are pixels") << 556 << 720 << 720;
        // At 695 the rows fit a factor of 1.25, and each half-way value is expected at its even
        // neighbour: 62.5 to 62, 37.5 to 38, 187.5 to 188.
        QTest::newRow("695: 50 -> 62.5 -> 62") << 695 << 50 << 62;
        QTest::newRow("695: 30 -> 37.5 -> 38") << 695 << 30 << 38;
        QTest::newRow("695: 150 -> 187.5 -> 188") << 695 << 150 << 188;
        QTest::newRow("695: 40 -> 50") << 695 << 40 << 50;
        // The rows fit a factor of clientHeight / 556: 170 × 1045 / 556 ≈ 319.5, expected as 320.
        QTest::newRow("1045 (1080 screen)") << 1045 << 170 << 320;
        QTest::newRow("zero") << 695 << 0 << 0;
    }
    void scale_units()
    {
        QFETCH(int, clientHeight);
        QFETCH(int, units);
        QFETCH(int, pixels);
        const float scale = layout_scale_for(clientHeight);
        // Qualified because the slot of the same name would otherwise hide the namespace function
        // inside this class.
        QCOMPARE(int(piyo::scale_units(scale, units)), pixels);
    }

    // Grown-ups' screens: their design at 1024 x 768 and below, larger with the screen, and
    // never past the screen.
    void grown_up_size_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(720, 560) << QSize(720, 560);
        QTest::newRow("smaller screen keeps the design") << QSize(800, 600) << QSize(600, 400)
                                                         << QSize(600, 400);
        // 1080 / 768 = 1.40625 grows 720 x 560 to 1012.5 x 787.5, expected as 1013 x 788.
        QTest::newRow("1920x1080 grows") << QSize(1920, 1080) << QSize(720, 560) << QSize(1013, 788);
        // The same factor would make 760 into 1068.75; the row expects the height held at 1015,
        // below the screen's 1080.
        QTest::newRow("never past the screen") << QSize(1920, 1080) << QSize(980, 760)
                                               << QSize(1378, 1015);
        // Even where the screen gives no growth, a design wider than it is narrowed to 962 while
        // its height stays 700.
        QTest::newRow("too wide for a small screen") << QSize(1024, 768) << QSize(1200, 700)
                                                     << QSize(962, 700);
    }
    void grown_up_size()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, design);
        QFETCH(QSize, size);
        // Qualified for the same reason as in scale_units: the slot shares the function's name.
        QCOMPARE(piyo::grown_up_size(design, screen), size);
    }

    // A length of a grown-up screen's design: as drawn at 1024 x 768 and below, grown with
    // the screen's height as far as its width allows, as the quiz grows.
    void grown_up_length_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("length");
        QTest::newRow("1024x768: the design") << QSize(1024, 768) << 64 << 64;
        QTest::newRow("800x600: never smaller") << QSize(800, 600) << 64 << 64;
        // The rows fit a factor of the smaller of height / 768 and width / 1024, never below 1:
        // here 1.40625 against 1.875, so 64 becomes 90.
        QTest::newRow("1920x1080: 1080 / 768") << QSize(1920, 1080) << 64 << 90;
        QTest::newRow("1920x1080, 30 -> 42.2") << QSize(1920, 1080) << 30 << 42;
        // 1024 / 768 would give 85.3, but the width allows only 1280 / 1024 = 1.25, so 64 becomes
        // 80.
        QTest::newRow("1280x1024: as wide as the screen allows") << QSize(1280, 1024) << 64 << 80;
        // 2160 / 768 = 2.8125, which turns 40 into 112.5, expected as 113.
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 40 << 113;
    }
    void grown_up_length()
    {
        QFETCH(QSize, screen);
        QFETCH(int, design);
        QFETCH(int, length);
        QCOMPARE(piyo::grown_up_length(design, screen), length);
    }

    void place_control_sets_geometry()
    {
        QWidget parent;
        QWidget child(&parent);
        // The arguments run width, height, then x, y, as the expected rectangle shows.
        place_control(&child, 300, 50, 100, 120);
        QCOMPARE(child.geometry(), QRect(100, 120, 300, 50));
    }
};

QTEST_MAIN(tst_layout)
#include "tst_layout.moc"
