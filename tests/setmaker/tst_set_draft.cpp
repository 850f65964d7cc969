// SPDX-License-Identifier: GPL-3.0-or-later
// The draft's rules without a screen: how one name of a cell follows the other as it is
// typed, and which cell the next of several pictures goes into.
#include "set_draft.h"

#include <QTest>

using namespace piyo;

class tst_set_draft : public QObject
{
    Q_OBJECT
private slots:
    void typed_names_data()
    {
        QTest::addColumn<QString>("hiragana"); // the cell's names before
        QTest::addColumn<QString>("katakana");
        QTest::addColumn<QString>("typed");    // "h:" into the hiragana name, "k:" the katakana
        QTest::addColumn<QString>("hiraganaAfter");
        QTest::addColumn<QString>("katakanaAfter");
        QTest::addColumn<int>("kind");
        QTest::newRow("hiragana fills an empty katakana")
            << "" << "" << "h:りんご" << "りんご" << "リンゴ" << 0;
        QTest::newRow("katakana first: a word written in katakana")
            << "" << "" << "k:パンダ" << "ぱんだ" << "パンダ" << 1;
        QTest::newRow("the plain counterpart follows") << "けえき" << "ケエキ" << "h:けえきや"
                                                       << "けえきや" << "ケエキヤ" << 0;
        QTest::newRow("a katakana made different stays") << "けえき" << "ケーキ" << "h:けえきや"
                                                         << "けえきや" << "ケーキ" << 0;
        QTest::newRow("blanks around a name go") << "" << "" << "h: ねこ " << "ねこ" << "ネコ" << 0;
        QTest::newRow("typed both: the first no longer follows")
            << "" << "" << "h:ぱんださん|k:パンダー" << "ぱんださん" << "パンダー" << 0;
    }
    void typed_names()
    {
        QFETCH(QString, hiragana);
        QFETCH(QString, katakana);
        QFETCH(QString, typed);
        DraftCell cell;
        cell.hiragana = hiragana;
        cell.katakana = katakana;
        NamesFollow follow = piyo::names_follow(cell);
        for (const QString &step : typed.split(u'|')) {
            if (step.startsWith(u'h'))
                type_hiragana_name(cell, follow, step.mid(2));
            else
                type_katakana_name(cell, follow, step.mid(2));
        }
        QTEST(cell.hiragana, "hiraganaAfter");
        QTEST(cell.katakana, "katakanaAfter");
        QTEST(int(cell.kind), "kind");
    }

    void next_empty_cell_skips_pictures()
    {
        SetDraft draft;
        QImage picture(8, 8, QImage::Format_RGB32);
        for (int k : {1, 2, 4, kSetWords - 1})
            draft.cells[size_t(k)].picture = picture;
        QCOMPARE(next_empty_cell(draft, 0), 3);
        QCOMPARE(next_empty_cell(draft, 3), 5);
        // Past the last empty cell there is none.
        QCOMPARE(next_empty_cell(draft, kSetWords - 2), kSetWords);
    }
};

QTEST_APPLESS_MAIN(tst_set_draft)
#include "tst_set_draft.moc"
