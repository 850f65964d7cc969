// SPDX-License-Identifier: GPL-3.0-or-later
// Every face the screens name comes out as an installed Japanese face with kana in it: the
// system's own, or on a Windows without Japanese fonts the IPA fonts shipped beside the game.
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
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

    // The score and the large buttons are bold at every screen size. The IPA faces have no
    // bold of their own, and Qt's FreeType engine stops making one up from 64 pixels on.
    void bold_at_every_size_data()
    {
        QTest::addColumn<double>("points");
        QTest::newRow("a button's 14 pt") << 14.0;
        QTest::newRow("the score at 1024 x 768, 159 pt") << 159.0;
        QTest::newRow("the score at 3840 x 2160, 447 pt") << 447.0;
    }
    void bold_at_every_size()
    {
        QFETCH(double, points);
        const auto ink = [&](bool bold) {
            const QFont font = japanese_font(kGothic, points, bold);
            const QString text = QStringLiteral("90てん");
            const QFontMetrics metrics(font);
            QImage image(metrics.horizontalAdvance(text) + metrics.height(),
                         metrics.height() * 2, QImage::Format_Grayscale8);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(metrics.height() / 2, metrics.height() * 3 / 2, text);
            painter.end();
            qint64 dark = 0;
            for (int y = 0; y < image.height(); ++y) {
                const uchar *line = image.constScanLine(y);
                for (int x = 0; x < image.width(); ++x)
                    dark += 255 - line[x];
            }
            return dark;
        };
        const qint64 regular = ink(false), bold = ink(true);
        // Bold strokes are visibly thicker: a tenth more ink at the least.
        QVERIFY2(bold > regular * 11 / 10,
                 qPrintable(QStringLiteral("%1 against %2").arg(bold).arg(regular)));
    }
};

QTEST_MAIN(tst_fonts)
#include "tst_fonts.moc"
