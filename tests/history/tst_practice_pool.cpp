// SPDX-License-Identifier: GPL-3.0-or-later
// にがてなことば: which words enter the practice pool, which stay, which leave, in what order
// they come, and how a short pool is filled.
#include "clock.h"
#include "practice_pool.h"

#include <QTest>
#include <QTimeZone>

using namespace piyo;

namespace
{
const QDateTime kNow(QDate(2024, 5, 20), QTime(12, 0), Qt::UTC);

// One answer to word (set, column 0, row), `daysAgo` days before now.
AnswerRow answer(const QString &set, int row, bool right, double daysAgo)
{
    AnswerRow a;
    a.set_name = set;
    a.row = row;
    a.hiragana = QStringLiteral("%1%2").arg(set).arg(row);
    a.right = right;
    a.at = kNow.addSecs(qint64(-daysAgo * 86400));
    return a;
}

QStringList names(const std::vector<PoolWord> &pool)
{
    QStringList out;
    for (const PoolWord &w : pool)
        out << w.word.hiragana;
    return out;
}

class QueuedRandom final : public RandomSource
{
public:
    explicit QueuedRandom(QList<double> v) : values(std::move(v)) {}
    void restart_from_clock() override {}
    double next() override { return values.isEmpty() ? 0.0 : values.takeFirst(); }
    QList<double> values;
};
} // namespace

class tst_practice_pool : public QObject
{
    Q_OBJECT
private slots:
    // "x" a miss, "o" a right answer, oldest first, one day apart up to today.
    void enter_stay_leave_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<bool>("inPool");
        QTest::addColumn<int>("box");
        QTest::newRow("never missed") << "ooo" << false << 0;
        QTest::newRow("missed once") << "x" << true << 0;
        QTest::newRow("right once since") << "xo" << true << 1;
        QTest::newRow("right twice since") << "xoo" << true << 2;
        QTest::newRow("right three times in a row") << "xooo" << false << 3;
        QTest::newRow("missed again on the third") << "xoox" << true << 0;
        QTest::newRow("back after leaving") << "xooox" << true << 0;
        QTest::newRow("right before the miss do not count") << "oooxoo" << true << 2;
    }
    void enter_stay_leave()
    {
        QFETCH(QString, answers);
        QFETCH(bool, inPool);
        QFETCH(int, box);
        std::vector<AnswerRow> rows;
        for (int i = 0; i < answers.size(); ++i)
            rows.push_back(answer("doubutu", 0, answers[i] == 'o', answers.size() - 1 - i));
        const std::vector<PoolWord> pool = practice_pool(rows, kNow);
        QCOMPARE(pool.size(), size_t(inPool ? 1 : 0));
        if (inPool)
            QCOMPARE(pool.front().streak, box);
    }

    // Missed recently and often first: two misses today beat one today, which beats one a
    // month ago, however the answers were ordered.
    void recent_and_often_first()
    {
        std::vector<AnswerRow> rows = {
            answer("tabemono", 1, false, 30), answer("doubutu", 2, false, 0.5),
            answer("doubutu", 3, false, 0.2), answer("doubutu", 3, false, 0.1),
            answer("sonota1", 4, false, 10),
        };
        QCOMPARE(names(practice_pool(rows, kNow)),
                 QStringList({"doubutu3", "doubutu2", "sonota14", "tabemono1"}));
    }

    // Fewer than ten pool words: the rest drawn by the random source from the played sets'
    // words, never one already chosen, never twice.
    void short_pool_is_filled()
    {
        std::vector<AnswerRow> rows = {answer("doubutu", 0, false, 1), answer("doubutu", 1, false, 2)};
        const std::vector<PoolWord> pool = practice_pool(rows, kNow);
        std::vector<WordRef> fill;
        for (int r = 0; r < 12; ++r)
            fill.push_back({"doubutu", 0, r, QStringLiteral("doubutu%1").arg(r), {}});
        // Draws pick, of the words left, the first, the last, and so on.
        QueuedRandom random({0.0, 0.99, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0});
        const std::vector<WordRef> chosen = choose_practice(pool, fill, random);
        QStringList got;
        for (const WordRef &w : chosen)
            got << w.hiragana;
        QCOMPARE(got, QStringList({"doubutu0", "doubutu1", "doubutu2", "doubutu11", "doubutu3",
                                   "doubutu4", "doubutu8", "doubutu5", "doubutu6", "doubutu7"}));
    }

    // A word is practised on the board it was missed on. Right answers on the other board do
    // not take it out; a word missed on both boards is asked once, on the board of its
    // heavier miss, and is never drawn again to fill the practice up.
    void each_word_on_the_board_it_was_missed_on()
    {
        const QString hira = QStringLiteral("ひらがな");
        const QString kata = QStringLiteral("カタカナ");
        const auto on = [](AnswerRow a, const QString &board) {
            a.board = board;
            return a;
        };
        std::vector<AnswerRow> rows = {
            on(answer("tabemono", 1, false, 3), hira), // くり
            on(answer("tabemono", 1, true, 2), kata),  on(answer("tabemono", 1, true, 1.5), kata),
            on(answer("tabemono", 1, true, 1), kata),
            on(answer("doubutu", 2, false, 2), kata),  // ゾウ
            on(answer("doubutu", 3, false, 1), hira),  // missed on both boards
            on(answer("doubutu", 3, false, 0.5), kata), on(answer("doubutu", 3, false, 0.4), kata),
            on(answer("doubutu", 4, false, 1), kata),  // missed, then right three times there
            on(answer("doubutu", 4, true, 0.9), kata), on(answer("doubutu", 4, true, 0.8), kata),
            on(answer("doubutu", 4, true, 0.7), kata),
        };
        std::vector<WordRef> fill;
        for (int r = 0; r < 6; ++r)
            fill.push_back({"doubutu", 0, r, QStringLiteral("doubutu%1").arg(r), {}});
        QueuedRandom random({});
        QStringList got;
        for (const WordRef &w : choose_practice(practice_pool(rows, kNow), fill, random))
            got << w.hiragana + ' ' + w.board;
        QCOMPARE(got, QStringList({"doubutu3 カタカナ", "doubutu2 カタカナ", "tabemono1 ひらがな",
                                   "doubutu0 ", "doubutu1 ", "doubutu4 ", "doubutu5 "}));
    }

    // A long pool gives its first ten and draws nothing.
    void long_pool_takes_its_first_ten()
    {
        std::vector<AnswerRow> rows;
        for (int r = 0; r < 14; ++r)
            rows.push_back(answer("doubutu", r, false, 14 - r));
        QueuedRandom random({});
        const std::vector<WordRef> chosen = choose_practice(practice_pool(rows, kNow), {}, random);
        QCOMPARE(chosen.size(), size_t(kPracticeQuestions));
        QCOMPARE(chosen.front().row, 13);
        QCOMPARE(chosen.back().row, 4);
    }
};

QTEST_MAIN(tst_practice_pool)
#include "tst_practice_pool.moc"
