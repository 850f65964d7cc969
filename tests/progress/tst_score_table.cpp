// SPDX-License-Identifier: GPL-3.0-or-later
// A build without Qt Charts lists the score chart's points in a table: a row a day and script,
// the newest day first, with the day's average score and its number of quizzes.
#include "score_chart.h"


#include <QLocale>
#include <QTableWidget>
#include <QTest>

using namespace piyo;

namespace
{
QuizRow quiz(const QDateTime &started, const QString &mode, int score)
{
    QuizRow q;
    q.started = started;
    q.ended = started.addSecs(90);
    q.set_name = QStringLiteral("doubutu");
    q.kana_mode = mode;
    q.score = score;
    return q;
}
} // namespace

class tst_score_table : public QObject
{
    Q_OBJECT
private slots:
    void rows_newest_first()
    {
        const QString hiragana = QStringLiteral("ひらがな"), katakana = QStringLiteral("カタカナ");
        const QDateTime monday(QDate(2024, 5, 13), QTime(10, 0));
        const QDateTime tuesday = monday.addDays(1);
        QWidget screen;
        QWidget *chart = make_score_chart(&screen, 1.0);
        QCOMPARE(chart->objectName(), QStringLiteral("chtten"));
        fill_score_chart(chart,
                         {quiz(monday, hiragana, 60), quiz(tuesday, hiragana, 70),
                          quiz(tuesday.addSecs(600), hiragana, 90),
                          quiz(tuesday.addSecs(1200), katakana, 40)},
                         1.0, tuesday);
        auto *table = qobject_cast<QTableWidget *>(chart);
        QVERIFY(table);
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < table->columnCount(); ++c)
                cells << table->item(r, c)->text();
            rows << table->item(r, 0)->text() + ' ' + cells.join(' ');
        }
        // Tuesday's two hiragana quizzes make one row with their average.
        const auto day = [](const QDateTime &at) {
            return QLocale::system().toString(at.date(), QLocale::ShortFormat);
        };
        QCOMPARE(rows, (QStringList{day(tuesday) + QStringLiteral(" カタカナ 40 1"),
                                    day(tuesday) + QStringLiteral(" ひらがな 80 2"),
                                    day(monday) + QStringLiteral(" ひらがな 60 1")}));

        // A learner with no quizzes: an empty table, not the last learner's rows.
        fill_score_chart(chart, {}, 1.0, tuesday);
        QCOMPARE(table->rowCount(), 0);
    }
};

QTEST_MAIN(tst_score_table)
#include "tst_score_table.moc"
