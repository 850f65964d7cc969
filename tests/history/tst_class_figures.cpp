// SPDX-License-Identifier: GPL-3.0-or-later
// The class at a glance and the kana one by one: which period a time falls in, how each kana
// was answered and what took its place, and each learner's line.
#include "class_figures.h"

#include <QTest>

using namespace piyo;

Q_DECLARE_METATYPE(piyo::AnswerRow)
Q_DECLARE_METATYPE(piyo::Period)

namespace
{
// A Wednesday, local time.
const QDateTime kNow(QDate(2024, 5, 15), QTime(10, 0));

// Hiragana answers in the compact form "word>spelled"; a katakana word answers on the
// katakana board. Right when spelled as the word, or when marked with a trailing "○" (an
// accepted other name).
AnswerRow answer(const QString &text, int daysAgo = 0, const QString &learner = {})
{
    QString compact = text;
    AnswerRow a;
    a.learner = learner;
    a.at = kNow.addDays(-daysAgo);
    a.right = compact.endsWith(QChar(u'○'));
    if (a.right)
        compact.chop(1);
    const QStringList parts = compact.split(QChar('>'));
    const QString word = parts[0];
    a.spelled = parts.value(1, word);
    const bool katakana = word.front().unicode() >= 0x30A0;
    a.board = katakana ? QStringLiteral("カタカナ") : QStringLiteral("ひらがな");
    // The other script's name, as the word list would give it.
    QString other;
    for (const QChar c : word)
        other += QChar(katakana ? c.unicode() - 0x60 : c.unicode() + 0x60);
    a.hiragana = katakana ? other : word;
    a.katakana = katakana ? word : other;
    a.right = a.right || a.spelled == word;
    a.seconds = 4;
    return a;
}

QuizRow quiz(const QString &learner, int daysAgo, int score)
{
    QuizRow q;
    q.learner = learner;
    q.started = kNow.addDays(-daysAgo);
    q.score = score;
    return q;
}

// "kana asked/right/wrong confused-with" for every kana, in the order first asked; "（なし）"
// when it was most often left out.
QStringList described(const std::vector<KanaCount> &counts)
{
    QStringList out;
    for (const KanaCount &c : counts)
        out << QStringLiteral("%1 %2/%3/%4 %5")
                   .arg(c.kana)
                   .arg(c.asked)
                   .arg(c.right)
                   .arg(c.wrong)
                   .arg(!c.confused_with ? QString()
                        : c.confused_with->isEmpty() ? QStringLiteral("（なし）")
                                                     : *c.confused_with)
                   .trimmed();
    return out;
}
} // namespace

class tst_class_figures : public QObject
{
    Q_OBJECT
private slots:
    void period_start_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<Period>("period");
        QTest::addColumn<QDateTime>("start");
        const QTime midnight(0, 0);
        QTest::newRow("week from a Wednesday")
            << kNow << Period::ThisWeek << QDateTime(QDate(2024, 5, 13), midnight);
        QTest::newRow("week on its Monday")
            << QDateTime(QDate(2024, 5, 13), QTime(8, 0)) << Period::ThisWeek
            << QDateTime(QDate(2024, 5, 13), midnight);
        QTest::newRow("week on its Sunday night")
            << QDateTime(QDate(2024, 5, 19), QTime(23, 59)) << Period::ThisWeek
            << QDateTime(QDate(2024, 5, 13), midnight);
        QTest::newRow("week across a month")
            << QDateTime(QDate(2024, 6, 1), QTime(9, 0)) << Period::ThisWeek
            << QDateTime(QDate(2024, 5, 27), midnight);
        QTest::newRow("month") << kNow << Period::ThisMonth << QDateTime(QDate(2024, 5, 1), midnight);
        QTest::newRow("everything") << kNow << Period::Everything << QDateTime();
    }
    void period_start()
    {
        QFETCH(QDateTime, now);
        QFETCH(Period, period);
        QFETCH(QDateTime, start);
        QCOMPARE(piyo::period_start(period, now), start);
        // A time given in UTC falls in the period by its local time.
        QCOMPARE(piyo::period_start(period, now.toUTC()), start);
    }

    // Times as the history keeps them read back exactly, quickly or not; anything else the
    // general reader makes of it.
    void history_time_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("time");
        const QDateTime t(QDate(2024, 5, 7), QTime(0, 30, 5, 123), Qt::UTC);
        QTest::newRow("as written") << "2024-05-07T00:30:05.123Z" << t;
        QTest::newRow("end of a leap day") << "2024-02-29T23:59:59.999Z"
                                           << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999), Qt::UTC);
        QTest::newRow("no such day") << "2023-02-29T10:00:00.000Z" << QDateTime();
        QTest::newRow("without milliseconds") << "2024-05-07T00:30:05Z" << t.addMSecs(-123);
        QTest::newRow("with an offset") << "2024-05-07T09:30:05.123+09:00" << t;
        QTest::newRow("letters in the digits") << "2024-05-0xT00:30:05.123Z" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void history_time()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, time);
        const QDateTime got = piyo::history_time(text);
        QCOMPARE(got.isValid(), time.isValid());
        if (time.isValid()) {
            QCOMPARE(got, time);
            QCOMPARE(history_time_text(got), history_time_text(time));
        }
    }

    void kana_counts_data()
    {
        QTest::addColumn<QList<AnswerRow>>("answers");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("right") << QList<AnswerRow>{answer("いぬ")}
                               << QStringList{"い 1/1/0", "ぬ 1/1/0"};
        QTest::newRow("a kana once however often in the word")
            << QList<AnswerRow>{answer("ここ")} << QStringList{"こ 1/1/0"};
        // An accepted other name is right: none of the word's kana is charged, and the kana
        // written count as asked, as the kana map beside the table counts them.
        QTest::newRow("right by another name")
            << QList<AnswerRow>{answer("おにぎり>おむすび○")}
            << QStringList{"お 1/1/0", "む 1/1/0", "す 1/1/0", "び 1/1/0"};
        QTest::newRow("wrong kana and what stood there")
            << QList<AnswerRow>{answer("いぬ>いめ")} << QStringList{"い 1/1/0", "ぬ 1/0/1 め"};
        QTest::newRow("left out: wrong, nothing stood there")
            << QList<AnswerRow>{answer("いぬ>い")} << QStringList{"い 1/1/0", "ぬ 1/0/1 （なし）"};
        QTest::newRow("voicing") << QList<AnswerRow>{answer("ぶた>ふた")}
                                 << QStringList{"ぶ 1/0/1 ふ", "た 1/1/0"};
        QTest::newRow("left out more often than written wrong")
            << QList<AnswerRow>{answer("いぬ>いめ"), answer("いぬ>い"), answer("いぬ>い")}
            << QStringList{"い 3/3/0", "ぬ 3/0/3 （なし）"};
        QTest::newRow("most confused is the most often")
            << QList<AnswerRow>{answer("いぬ>いね"), answer("いぬ>いめ"), answer("いぬ>いめ"),
                                answer("いぬ")}
            << QStringList{"い 4/4/0", "ぬ 4/1/3 め"};
        QTest::newRow("katakana kept apart from hiragana")
            << QList<AnswerRow>{answer("シカ>ツカ"), answer("しか")}
            << QStringList{"シ 1/0/1 ツ", "カ 1/1/0", "し 1/1/0", "か 1/1/0"};
        // On the katakana board the katakana name is charged, also where both names are as
        // far from the answer (ア is as near to さい as to サイ): never a kana not asked.
        QTest::newRow("katakana board charges the katakana name")
            << QList<AnswerRow>{answer("サイ>ア"), answer("カニ>ア")}
            << QStringList{"サ 1/0/1 ア", "イ 1/0/1 （なし）", "カ 1/0/1 ア", "ニ 1/0/1 （なし）"};
        QTest::newRow("nothing written on the katakana board")
            << QList<AnswerRow>{answer("ゾウ>")} << QStringList{"ゾ 1/0/1 （なし）", "ウ 1/0/1 （なし）"};
        QTest::newRow("before the period left out")
            << QList<AnswerRow>{answer("いぬ>いめ", 3), answer("いぬ")}
            << QStringList{"い 1/1/0", "ぬ 1/1/0"};
    }
    void kana_counts()
    {
        QFETCH(QList<AnswerRow>, answers);
        QFETCH(QStringList, counts);
        const std::vector<AnswerRow> rows(answers.begin(), answers.end());
        QCOMPARE(described(piyo::kana_counts(rows, kNow.addDays(-1))), counts);
    }

    // One point a day and script: the day's average and how many quizzes made it. Days are
    // local days, so a quiz late in the evening belongs to its own day, not to UTC's.
    void daily_scores()
    {
        QuizRow late = quiz("", 2, 30);
        late.started = QDateTime(kNow.date().addDays(-2), QTime(23, 30)).toUTC();
        QuizRow katakana = quiz("", 2, 100);
        katakana.kana_mode = QStringLiteral("カタカナ");
        std::vector<QuizRow> quizzes = {late, quiz("", 2, 60), katakana, quiz("", 0, 70),
                                        quiz("", 0, -1), quiz("", 1, 90)};
        for (QuizRow &q : quizzes)
            if (q.kana_mode.isEmpty())
                q.kana_mode = QStringLiteral("ひらがな");
        QStringList got;
        for (const DayScore &d : piyo::daily_scores(quizzes))
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(d.day.toString(Qt::ISODate), d.kana_mode)
                       .arg(d.average)
                       .arg(d.quizzes);
        QCOMPARE(got, (QStringList{"2024-05-13 ひらがな 45 2", "2024-05-13 カタカナ 100 1",
                                   "2024-05-14 ひらがな 90 1", "2024-05-15 ひらがな 70 1"}));
    }

    void class_lines()
    {
        const QString taro = QStringLiteral("たろう"), hana = QStringLiteral("はなこ");
        const std::vector<QuizRow> quizzes = {
            quiz(taro, 20, 100),  // before the week: only last played and nothing else
            quiz(hana, 6, 90),    // last week
            quiz(taro, 2, 40),
            quiz(taro, 1, 70),
            quiz(taro, 0, -1),    // unfinished: played, not counted
            quiz(QString(), 0, 30),
        };
        std::vector<AnswerRow> answers;
        // Before the week, たろう missed ぬ many times: not this week's most missed.
        for (int i = 0; i < 5; ++i)
            answers.push_back(answer("いぬ>いめ", 20, taro));
        for (const char *a : {"ねこ>ねご", "ねこ>ねご", "さる>ちる", "ねこ>れこ", "うし", "うし", "うし"})
            answers.push_back(answer(a, 1, taro));
        answers.push_back(answer("いぬ", 6, hana));
        AnswerRow hint = answer("いぬ>いめ", 6, hana);
        hint.hint = true;
        hint.seconds = 10;
        answers.push_back(hint);
        AnswerRow correction = answer("いぬ", 6, hana);
        correction.correction = true;
        answers.push_back(correction);

        const std::vector<ClassLine> lines = piyo::class_lines(quizzes, answers, kNow.addDays(-7));
        QCOMPARE(lines.size(), size_t(3));

        const ClassLine &t = lines[0];
        QCOMPARE(t.learner, taro);
        QCOMPARE(t.last_played, kNow);
        QCOMPARE(t.quizzes, 2);
        QCOMPARE(t.best_score, 70);
        QCOMPARE(t.average_score, 55.0);
        // こ missed twice, さ and ね once each: さ in its one answer, ね in one of three.
        QCOMPARE(t.most_missed, (QStringList{"こ", "さ", "ね"}));
        // Learned, of the whole history: い from the old answers, う and し three in a row.
        QCOMPARE(t.kana_learned, 3);
        QCOMPARE(t.hints, 0);
        QCOMPARE(t.seconds_per_word, 4.0);

        const ClassLine &h = lines[1];
        QCOMPARE(h.learner, hana);
        QCOMPARE(h.quizzes, 1);
        QCOMPARE(h.best_score, 90);
        QCOMPARE(h.most_missed, QStringList{"ぬ"});
        QCOMPARE(h.hints, 1);
        QCOMPARE(h.corrections, 1);
        QCOMPARE(h.seconds_per_word, 7.0); // the correction is no new word

        QCOMPARE(lines[2].learner, QString());
        QCOMPARE(lines[2].average_score, 30.0);
        QCOMPARE(lines[2].most_missed, QStringList());

        // The same line for one learner alone.
        const ClassLine alone = learner_line(taro, quizzes, answers, kNow.addDays(-7));
        QCOMPARE(alone.most_missed, t.most_missed);
        QCOMPARE(alone.quizzes, t.quizzes);
        // Everything: たろう's old misses of ぬ now lead, his old 100 is his best.
        const ClassLine ever = learner_line(taro, quizzes, answers, QDateTime());
        QCOMPARE(ever.most_missed.front(), QStringLiteral("ぬ"));
        QCOMPARE(ever.best_score, 100);
        QCOMPARE(ever.quizzes, 3);
    }
};

QTEST_MAIN(tst_class_figures)
#include "tst_class_figures.moc"
