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
        QTest::newRow("556: units are pixels") << 556 << 720 << 720;
        QTest::newRow("695: 50 -> 62.5 -> 62") << 695 << 50 << 62;
        QTest::newRow("695: 30 -> 37.5 -> 38") << 695 << 30 << 38;
        QTest::newRow("695: 150 -> 187.5 -> 188") << 695 << 150 << 188;
        QTest::newRow("695: 40 -> 50") << 695 << 40 << 50;
        QTest::newRow("1045 (1080 screen)") << 1045 << 170 << 320;
        QTest::newRow("zero") << 695 << 0 << 0;
    }
    void scale_units()
    {
        QFETCH(int, clientHeight);
        QFETCH(int, units);
        QFETCH(int, pixels);
        const float scale = layout_scale_for(clientHeight);
        QCOMPARE(int(piyo::scale_units(scale, units)), pixels);
    }

    void place_control_sets_geometry()
    {
        QWidget parent;
        QWidget child(&parent);
        place_control(&child, 300, 50, 100, 120);
        QCOMPARE(child.geometry(), QRect(100, 120, 300, 50));
    }
};

QTEST_MAIN(tst_layout)
#include "tst_layout.moc"
