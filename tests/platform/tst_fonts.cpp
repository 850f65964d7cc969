// SPDX-License-Identifier: GPL-3.0-or-later
// Every face the screens name comes out as an installed Japanese face with kana in it: the
// system's own, or on a Windows without Japanese fonts the IPA fonts shipped beside the game.
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace piyo;

class tst_fonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { install_font_substitutes(); }

    void faces_have_kana_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("gothic") << kGothic;
        QTest::newRow("proportional gothic") << kPGothic;
        QTest::newRow("mincho") << kMincho;
    }
    void faces_have_kana()
    {
        QFETCH(QString, face);
        const QFont font = japanese_font(face, 12);
        const QFontMetrics metrics(font);
        // The face itself is Japanese, not some other face that falls back on one.
        const QString family = QFontInfo(font).family();
        QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese),
                 qPrintable(family));
        for (char32_t c : {U'あ', U'ア', U'ー', U'点'})
            QVERIFY2(metrics.inFontUcs4(c), qPrintable(family));
    }
};

QTEST_MAIN(tst_fonts)
#include "tst_fonts.moc"
