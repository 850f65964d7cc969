// SPDX-License-Identifier: GPL-3.0-or-later
// The kana map and the missed words from the answers as they were given: a right answer
// charges no kana whatever accepted name it used, each board keeps its own slips, and a word
// stays the word that was asked when a grown-up puts another picture in its place.
#include "progress_figures.h"

#include <QTest>

using namespace piyo;

namespace
{
// "board:hiragana/katakana=spelled" and a trailing "!" when it was right, e.g.
// "カタカナ:とまと/トマト=ドマト".
AnswerRow parse(const QString &text, int n)
{
    AnswerRow a;
    a.at = QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC).addSecs(n * 10);
    a.set_name = QStringLiteral("doubutu");
    a.board = text.section(u':', 0, 0);
    const QString rest = text.section(u':', 1);
    a.hiragana = rest.section(u'=', 0, 0).section(u'/', 0, 0);
    a.katakana = rest.section(u'=', 0, 0).section(u'/', 1);
    a.spelled = rest.section(u'=', 1);
    a.right = a.spelled.endsWith(u'!');
    a.spelled.remove(u'!');
    return a;
}

std::vector<AnswerRow> parse_all(const QStringList &texts)
{
    std::vector<AnswerRow> answers;
    for (const QString &t : texts)
        answers.push_back(parse(t, int(answers.size())));
    return answers;
}

int cell_of(const QString &kana)
{
    return board_cell_of(kana.front());
}
} // namespace

class tst_progress_figures : public QObject
{
    Q_OBJECT
private slots:
    void kana_heat_by_board_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("kana");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("missed");
        const QStringList omusubi(3, QStringLiteral("ひらがな:おにぎり/オニギリ=おむすび!"));
        QTest::newRow("another name, right: ぎ not charged")
            << omusubi << "ひらがな" << "ぎ" << 0 << 0;
        QTest::newRow("another name, right: its own kana asked")
            << omusubi << "ひらがな" << "む" << 3 << 0;
        QTest::newRow("shipped other name わんわん")
            << QStringList{"ひらがな:いぬ/イヌ=わんわん!"} << "ひらがな" << "ぬ" << 0 << 0;
        QTest::newRow("shipped other name ちょうちょう")
            << QStringList{"ひらがな:ちょう/チョウ=ちょうちょう!"} << "ひらがな" << "ょ" << 1 << 0;
        QTest::newRow("a miss is still charged")
            << QStringList{"ひらがな:おにぎり/オニギリ=おにきり"} << "ひらがな" << "ぎ" << 1 << 1;
        QTest::newRow("katakana slip on the katakana board")
            << QStringList{"カタカナ:とまと/トマト=ドマト"} << "カタカナ" << "ト" << 1 << 1;
        QTest::newRow("katakana slip not on the hiragana board")
            << QStringList{"カタカナ:とまと/トマト=ドマト"} << "ひらがな" << "と" << 0 << 0;
        QTest::newRow("hiragana slip not on the katakana board")
            << QStringList{"ひらがな:とまと/トマト=どまと"} << "カタカナ" << "ト" << 0 << 0;
    }
    void kana_heat_by_board()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, board);
        QFETCH(QString, kana);
        QFETCH(int, asked);
        QFETCH(int, missed);
        const std::map<int, KanaHeat> heat = kana_heat(parse_all(answers), board);
        const auto it = heat.find(cell_of(kana));
        const KanaHeat h = it == heat.end() ? KanaHeat{} : it->second;
        QCOMPARE(h.missed, missed);
        QCOMPARE(h.asked, asked);
    }

    // Three right answers with another name teach the kana written, and unlearn none.
    void right_other_names_keep_kana_learned()
    {
        const std::vector<AnswerRow> answers = parse_all(
            {"ひらがな:おにぎり/オニギリ=おにぎり!", "ひらがな:おにぎり/オニギリ=おにぎり!",
             "ひらがな:おにぎり/オニギリ=おにぎり!", "ひらがな:おにぎり/オニギリ=おむすび!"});
        const ProgressSummary s = summarize({}, answers, QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
        QCOMPARE(s.kana_learned, 4); // お, に, ぎ, り
    }

    // Each row: "shown name: misses: what was spelled".
    void missed_words_as_asked_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("katakana miss shown in katakana")
            << QStringList{"カタカナ:とまと/トマト=ドマト", "カタカナ:とまと/トマト=ドマト"}
            << QStringList{"トマト:2:ドマト"};
        QTest::newRow("each board its own row")
            << QStringList{"ひらがな:とまと/トマト=どまと", "カタカナ:とまと/トマト=ドマト",
                           "カタカナ:とまと/トマト=トマド"}
            << QStringList{"トマト:2:トマド、ドマト", "とまと:1:どまと"};
        // The cell held たこ when it was missed; a grown-up has put ほし there since.
        QTest::newRow("picture replaced in its cell")
            << QStringList{"ひらがな:たこ/タコ=だこ", "ひらがな:ほし/ホシ=ほし!"}
            << QStringList{"たこ:1:だこ"};
        QTest::newRow("right answers are no misses")
            << QStringList{"ひらがな:おにぎり/オニギリ=おむすび!"} << QStringList{};
    }
    void missed_words_as_asked()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, listed);
        QStringList rows;
        for (const MissedWord &w : missed_words(parse_all(answers), 10))
            rows << QStringLiteral("%1:%2:%3").arg(w.shown_name()).arg(w.misses).arg(
                        w.spelled.join(QStringLiteral("、")));
        QCOMPARE(rows, listed);
    }
};

QTEST_MAIN(tst_progress_figures)
#include "tst_progress_figures.moc"
