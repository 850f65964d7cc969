// SPDX-License-Identifier: GPL-3.0-or-later
#include "credits.h"

#include <QTest>

using namespace piyo;

class tst_credits : public QObject
{
    Q_OBJECT
private slots:
    void sequence_data()
    {
        QTest::addColumn<QString>("typed");  // upper-case letters are key codes; '.' any other key
        QTest::addColumn<int>("shownAfter"); // how often the box shows
        QTest::newRow("the word") << "HIYOKO" << 1;
        QTest::newRow("extra letter before it") << "OHIYOKO" << 1;
        QTest::newRow("letters not in the word clear") << "HIYZOKO" << 0;
        QTest::newRow("other key in the middle starts over") << "HIY.OKO" << 0;
        QTest::newRow("other key, then the whole word") << "HIY.HIYOKO" << 1;
        QTest::newRow("twice in a row") << "HIYOKOHIYOKO" << 2;
        QTest::newRow("half a word") << "HIYO" << 0;
    }
    void sequence()
    {
        QFETCH(QString, typed);
        QFETCH(int, shownAfter);
        Credits c;
        int shown = 0;
        // Upper-case letters pass as their own code, which matches Qt's key codes ('H' is 0x48,
        // the same as Qt::Key_H), and '.' becomes Qt::Key_Shift, a key outside the word; shown
        // adds up what each call returns, so it counts the calls that bring up the box.
        for (QChar ch : typed)
            shown += c.key_pressed(ch == u'.' ? Qt::Key_Shift : ch.unicode());
        QCOMPARE(shown, shownAfter);
        // Whatever was typed, the kept letters never run past six, the length of HIYOKO.
        QVERIFY(c.buffer().size() <= 6);
    }
};

QTEST_GUILESS_MAIN(tst_credits)
#include "tst_credits.moc"
