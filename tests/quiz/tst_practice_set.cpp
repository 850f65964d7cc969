// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet of a にがてなことば practice, gathered from the sets the history names: the
// grown-ups' own sets as well as the shipped ones, and never a picture that is not there.
#include "own_sets.h"
#include "practice_set.h"
#include "quiz/own_set_fixture.h"
#include "quiz_fakes.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace piyo;
using piyo::testing::ScriptedRandom;

namespace
{
const QDateTime kNow(QDate(2024, 5, 20), QTime(12, 0), Qt::UTC);
const QString kOwn = QStringLiteral("きょうしつ");

AnswerRow missed(const QString &set, int column, int row, const QString &name, int minutesAgo)
{
    AnswerRow a;
    a.at = kNow.addSecs(-60 * minutesAgo);
    a.set_name = set;
    a.column = column;
    a.row = row;
    a.hiragana = a.katakana = name;
    return a;
}
} // namespace

class tst_practice_set : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        m_game = m_box->path(QStringLiteral("game"));
        QVERIFY(QDir().mkpath(m_game));
        // Twelve pictures, at every other record: cells between them are empty.
        QMap<int, QString> names;
        const QStringList words = {
            QStringLiteral("あり"), QStringLiteral("いか"), QStringLiteral("うし"),
            QStringLiteral("えび"), QStringLiteral("かに"), QStringLiteral("くま"),
            QStringLiteral("さる"), QStringLiteral("しか"), QStringLiteral("たこ"),
            QStringLiteral("とり"), QStringLiteral("ねこ"), QStringLiteral("へび")};
        for (int i = 0; i < words.size(); ++i)
            names.insert(2 * i, words.at(i));
        QVERIFY(testing::write_own_set(m_game, kOwn, names));
    }
    // Before the next init() makes its own: two sandboxes must not overlap.
    void cleanup() { m_box.reset(); }

    // Missed words of one's own set come first, their pictures from its sheet; a word whose
    // cell is empty now, off the sheet, or of a name that is no set is never asked.
    void own_set_words_are_practised()
    {
        // A good set beside the game's folder: "../soto" from jibun/ would reach it.
        QVERIFY(testing::write_own_set(m_game, QStringLiteral("soto"),
                                       {{0, QStringLiteral("そと")},
                                        {1, QStringLiteral("そら")},
                                        {2, QStringLiteral("その")},
                                        {3, QStringLiteral("そば")},
                                        {4, QStringLiteral("そり")},
                                        {5, QStringLiteral("それ")},
                                        {6, QStringLiteral("そこ")},
                                        {7, QStringLiteral("そで")},
                                        {8, QStringLiteral("そう")},
                                        {9, QStringLiteral("そよ")}}));
        QVERIFY(QDir(m_game).rename(QStringLiteral("jibun/soto.bmp"), QStringLiteral("soto.bmp")));
        QVERIFY(QDir(m_game).rename(QStringLiteral("jibun/soto.txt"), QStringLiteral("soto.txt")));

        const std::vector<AnswerRow> answers = {
            missed(kOwn, 0, 1, QStringLiteral("けされた"), 50),  // record 1: emptied since
            missed(kOwn, 99, 0, QStringLiteral("そとがわ"), 40), // no such cell
            missed(QStringLiteral("../soto"), 0, 0, QStringLiteral("そと"), 30),
            missed(QStringLiteral("doubutu"), 0, 0, QStringLiteral("らいおん"), 20), // not here
            missed(kOwn, 0, 2, QStringLiteral("いか"), 10),                          // record 2
        };
        ScriptedRandom random;
        const PracticeSetLoad load = load_practice_set(m_game, answers, kNow, random);
        QVERIFY2(load.set, qPrintable(load.error));
        QCOMPARE(load.plan.size(), size_t(kPracticeQuestions));
        QCOMPARE(load.plan.front().set_name, kOwn);
        QCOMPARE(PictureCell({load.plan.front().column, load.plan.front().row}),
                 PictureCell({0, 2}));
        QCOMPARE(load.set->sheet.pixel(50, 50), testing::own_set_colour(2).rgb());
        for (size_t k = 0; k < load.plan.size(); ++k) {
            const WordRef &w = load.plan[k];
            QCOMPARE(w.set_name, kOwn);
            QVERIFY2(!w.hiragana.isEmpty(), qPrintable(QString::number(k)));
            QVERIFY((w.column * kSetRows + w.row) % 2 == 0);
            const PictureCell at = plan_cell(int(k));
            QCOMPARE(load.set->words.hiragana_words[at.column][at.row], w.hiragana);
        }
    }

    // たこ was missed, then a grown-up put ほし in its cell: the practice neither asks ほし
    // in its place nor shows the star for たこ. The other missed word comes first.
    void a_cell_given_another_picture_is_not_practised()
    {
        QMap<int, QString> names;
        for (int k = 0; k < 12; ++k)
            names.insert(2 * k, QStringLiteral("あ%1").arg(QChar(u'か' + 2 * k)));
        names.insert(8, QStringLiteral("ほし"));
        QVERIFY(testing::write_own_set(m_game, kOwn, names));
        ScriptedRandom random;
        const PracticeSetLoad load = load_practice_set(
            m_game,
            {missed(kOwn, 0, 2, names.value(2), 20), missed(kOwn, 1, 2, QStringLiteral("たこ"), 5)},
            kNow, random);
        QVERIFY2(load.set, qPrintable(load.error));
        QCOMPARE(load.plan.front().hiragana, names.value(2));
        for (const WordRef &w : load.plan)
            QVERIFY(w.hiragana != QStringLiteral("たこ"));
    }

    // A set of exactly ten pictures fills a practice with no blank question.
    void fill_skips_empty_cells()
    {
        QMap<int, QString> ten;
        for (int k = 0; k < 10; ++k)
            ten.insert(4 * k, QStringLiteral("あ%1").arg(QChar(u'か' + 2 * k)));
        QVERIFY(testing::write_own_set(m_game, QStringLiteral("とお"), ten));
        ScriptedRandom random;
        const PracticeSetLoad load = load_practice_set(
            m_game, {missed(QStringLiteral("とお"), 0, 4, ten.value(4), 5)}, kNow, random);
        QVERIFY2(load.set, qPrintable(load.error));
        QCOMPARE(load.plan.size(), size_t(10));
        QSet<int> records;
        for (const WordRef &w : load.plan)
            records.insert(w.column * kSetRows + w.row);
        QCOMPARE(records, QSet<int>(ten.keyBegin(), ten.keyEnd()));
    }

    void where_a_named_set_lies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder"); // "" when the name finds no set
        QTest::newRow("shipped") << "doubutu"
                                 << ".";
        QTest::newRow("shipped, other case") << "DOUBUTU"
                                             << "";
        QTest::newRow("own") << "きょうしつ"
                             << "jibun";
        QTest::newRow("up a folder") << "../soto"
                                     << "";
        QTest::newRow("a device") << "CON"
                                  << "";
        QTest::newRow("the practice itself") << "にがてなことば"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void where_a_named_set_lies()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        const std::optional<SetPlace> place = find_set(m_game, name);
        QCOMPARE(place.has_value(), !folder.isEmpty());
        if (place)
            QCOMPARE(QDir::cleanPath(place->folder),
                     QDir::cleanPath(QDir(m_game).filePath(folder)));
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
    QString m_game;
};

QTEST_MAIN(tst_practice_set)
#include "tst_practice_set.moc"
