// SPDX-License-Identifier: GPL-3.0-or-later
// The date of a new record as the system gives it, nothing injected. The test run starts
// this program once for each locale it names in PIYO_EXPECT_LOCALE.
#include "drawing.h"
#include "frmkekka.h"
#include "shared_state.h"
#include "test_support.h"
#include "text_file.h"

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

using namespace piyo;

class tst_records_date : public QObject
{
    Q_OBJECT
private slots:
    void date_of_a_new_record()
    {
        // The locale the test run asked for is the one the program sees.
        const QString expected = qEnvironmentVariable("PIYO_EXPECT_LOCALE");
        QCOMPARE(QLocale::system().name(), expected);
        // Japanese, American (two digits of the year on Linux, four on Windows), and a date
        // whose "13 Dec 2026" is wider than the column's header: the plain C locale of a bare
        // Linux, or a Windows user's own short date form (PIYO_EXPECT_FORM).
#ifdef Q_OS_WIN
        const QString americanYear = QStringLiteral("\\d{4}");
#else
        const QString americanYear = QStringLiteral("\\d{2}");
#endif
        const QRegularExpression form(
            qEnvironmentVariableIsSet("PIYO_EXPECT_FORM") || expected == QStringLiteral("C")
                ? QStringLiteral("^\\d{1,2} [A-Z][a-z]{2} \\d{4}$")
            : expected == QStringLiteral("ja_JP")
                ? QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")
                : QStringLiteral("^\\d{1,2}/\\d{1,2}/%1$").arg(americanYear));
        if (qEnvironmentVariableIsSet("PIYO_EXPECT_FORM")) {
            QCOMPARE(QLocale::system().dateFormat(QLocale::ShortFormat),
                     qEnvironmentVariable("PIYO_EXPECT_FORM"));
        }

        testing::Sandbox box;
        test_doubles().screen_size = QSize(1024, 768);
        box.write("piyomoji.dat", "0\r\n");
        shared_state().record_pending = true;
        shared_state().kana_mode = QStringLiteral("ひらがな");
        shared_state().correct_count = 10;

        const QDate before = QDate::currentDate();
        frmkekka table;
        const QDate after = QDate::currentDate();
        table.show();

        // Stored whole: the day is not cut off, and it reads back as today.
        const QStringList lines = decode_cp932(box.read("piyomoji.dat"))
                                      .value_or(QString())
                                      .split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("1"));
        QString stored = lines.value(2);
        QVERIFY2(stored.startsWith(u'"') && stored.endsWith(u'"'), qPrintable(stored));
        stored = stored.mid(1, stored.size() - 2);
        QVERIFY2(form.match(stored).hasMatch(), qPrintable(stored));
        QDate read = QLocale::system().toDate(stored, QLocale::ShortFormat);
        if (read.year() < 2000) // a two-digit year reads as the 1900s
            read = read.addYears(100);
        QVERIFY2(read == before || read == after, qPrintable(stored));

        // Shown whole: the text, laid out in fractions of a pixel, fits the room an item
        // leaves for it (its cell, the grid line already off, less the margins either side),
        // so it is not cut to "2026/1…" or "13 Dec …".
        auto *grid = table.findChild<QTableWidget *>(QStringLiteral("Grid1"));
        QCOMPARE(grid->item(0, 2)->text(), stored);
        const int margins =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        const int room = grid->visualItemRect(grid->item(0, 2)).width() - margins;
        const qreal text = QFontMetricsF(grid->font()).horizontalAdvance(stored);
        QVERIFY2(text <= room, qPrintable(QStringLiteral("%1 > %2").arg(text).arg(room)));
        // The other columns keep their widths: all six stay in sight together.
        QVERIFY(grid->horizontalHeader()->length() <= grid->viewport()->width());
        table.hide();
    }
};

QTEST_MAIN(tst_records_date)
#include "tst_records_date.moc"
