// SPDX-License-Identifier: GPL-3.0-or-later
// What a test puts in place of the system's things goes at its end, so that no test runs with
// the doubles of the one before.
#include "test_doubles.h"
#include "test_support.h"

#include <QTest>

using namespace piyo;

class tst_test_doubles : public QObject
{
    Q_OBJECT
private slots:
    void a_sandbox_takes_its_doubles_with_it()
    {
        test_doubles().screen_size = QSize(800, 600); // before the sandbox: stays
        {
            testing::Sandbox box;
            QCOMPARE(test_doubles().program_folder, box.folder());
            TestDoubles &d = test_doubles();
            d.clock = [] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); };
            d.today = QStringLiteral("2024/05/15");
            d.pause_scale = 0.01;
            d.screen_size = QSize(1920, 1080);
            d.microphone = false;
            d.adult_gate = [](QWidget *) { return true; };
            d.module_folder = box.folder();
        }
        const TestDoubles &d = test_doubles();
        QVERIFY(!d.clock);
        QVERIFY(d.today.isEmpty());
        QCOMPARE(d.pause_scale, 1.0);
        QCOMPARE(d.screen_size, QSize(800, 600));
        QVERIFY(!d.microphone);
        QVERIFY(!d.sound_output); // the sandbox's own double goes too
        QVERIFY(!d.adult_gate);
        QVERIFY(d.module_folder.isEmpty());
        QVERIFY(d.program_folder.isEmpty());
        QVERIFY(d.settings_file.isEmpty());
    }
};

QTEST_MAIN(tst_test_doubles)
#include "tst_test_doubles.moc"
