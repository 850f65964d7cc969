// SPDX-License-Identifier: GPL-3.0-or-later
#include "spelling.h"

#include <QProcess>
#include <QTest>

using namespace piyo;

class tst_spelling : public QObject
{
    Q_OBJECT
private slots:
    // unspellable_kana returns the first character the chosen board cannot click, or none when
    // every character can be clicked. Small kana absent from the board, ー on hiragana, the other
    // script, half-width forms, blanks and latin letters all count.
    void first_unspellable_kana_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("katakanaBoard");
        QTest::addColumn<QString>("missing"); // empty: every kana can be clicked

        QTest::newRow("small ゃ ゅ っ and ん") << "きょうりゅう" << false << "";
        QTest::newRow("を and ぢ are on the board") << "をぢ" << false << "";
        QTest::newRow("small ぁ") << "ぁひる" << false << "ぁ";
        QTest::newRow("ゔ") << "ゔぁいおりん" << false << "ゔ";
        QTest::newRow("small ゎ") << "くゎし" << false << "ゎ";
        QTest::newRow("long-vowel mark on the hiragana board") << "けーき" << false << "ー";
        QTest::newRow("long-vowel mark on the katakana board") << "ケーキ" << true << "";
        QTest::newRow("ヴ") << "ヴァイオリン" << true << "ヴ";
        QTest::newRow("small ァ") << "ファン" << true << "ァ";
        QTest::newRow("ゐ, out of use") << "ゐど" << false << "ゐ";
        QTest::newRow("katakana on the hiragana board") << "パンダ" << false << "パ";
        QTest::newRow("hiragana on the katakana board") << "ぱんだ" << true << "ぱ";
        QTest::newRow("half-width katakana") << "ｶﾒ" << true << "ｶ";
        // A trailing blank is reported like any other character, so the name is not trimmed before
        // the check.
        QTest::newRow("a blank after the name") << "ねこ " << false << " ";
        QTest::newRow("a latin letter") << "aいす" << false << "a";
        // An empty word has nothing unspellable.
        QTest::newRow("nothing at all") << "" << false << "";
    }
    void first_unspellable_kana()
    {
        QFETCH(QString, word);
        QFETCH(bool, katakanaBoard);
        QFETCH(QString, missing);
        const std::optional<QChar> found =
            unspellable_kana(word, katakanaBoard ? KanaScript::Katakana : KanaScript::Hiragana);
        QCOMPARE(found ? QString(*found) : QString(), missing);
    }

    // Each pair is checked in both directions. The range ends ぁ and ゖ must map to ァ and ヶ, while ー
    // and digits pass through unchanged.
    void scripts_convert_data()
    {
        QTest::addColumn<QString>("hiragana");
        QTest::addColumn<QString>("katakana");
        QTest::newRow("plain") << "きょうりゅう" << "キョウリュウ";
        QTest::newRow("first and last kana") << "ぁゖ" << "ァヶ";
        QTest::newRow("long-vowel mark and others stay") << "けーき1" << "ケーキ1";
    }
    void scripts_convert()
    {
        QFETCH(QString, hiragana);
        QFETCH(QString, katakana);
        QCOMPARE(to_katakana(hiragana), katakana);
        QCOMPARE(to_hiragana(katakana), hiragana);
    }

    // A grown-up told that a name is missing is told which of the two.
    void missing_name_named_data()
    {
        QTest::addColumn<QString>("hiragana");
        QTest::addColumn<QString>("katakana");
        QTest::addColumn<QString>("problem");
        // When exactly one name is empty, name_pair_problem names the missing script. When both
        // are empty it gives a general message.
        QTest::newRow("katakana missing") << "ねこ" << "" << "カタカナの名前が入っていません。";
        QTest::newRow("hiragana missing") << "" << "ネコ" << "ひらがなの名前が入っていません。";
        QTest::newRow("both missing") << "" << "" << "名前が入っていません。";
    }
    void missing_name_named()
    {
        QFETCH(QString, hiragana);
        QFETCH(QString, katakana);
        QFETCH(QString, problem);
        QCOMPARE(name_pair_problem(hiragana, katakana), std::optional<QString>(problem));
    }

    // The picture-set generator asks kana_spelling; it must answer as the set maker checks.
    void generator_checks_by_the_same_rule_data()
    {
        QTest::addColumn<QStringList>("names"); // hiragana, katakana, other names
        QTest::addColumn<bool>("ok");
        QTest::newRow("good pair") << QStringList{"ぞう", "ゾウ"} << true;
        QTest::newRow("good pair with others") << QStringList{"いえ", "イエ", "おうち", "ハウス"}
                                               << true;
        QTest::newRow("ケーキ with けえき") << QStringList{"けえき", "ケーキ"} << true;
        QTest::newRow("ー in the hiragana name") << QStringList{"けーき", "ケーキ"} << false;
        QTest::newRow("small ぁ") << QStringList{"ふぁん", "ファン"} << false;
        QTest::newRow("empty katakana") << QStringList{"ねこ", ""} << false;
        QTest::newRow("an other name on no board") << QStringList{"いぬ", "イヌ", "ゔぁう"}
                                                   << false;
        QTest::newRow("an other name mixing scripts") << QStringList{"いぬ", "イヌ", "わんワン"}
                                                      << false;
    }
    // The in-process check stops at the first problem, testing the pair first and then each other
    // name in order. names.value gives an empty QString when the katakana entry is absent.
    void generator_checks_by_the_same_rule()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, ok);
        std::optional<QString> problem = name_pair_problem(names.value(0), names.value(1));
        for (int i = 2; !problem && i < names.size(); ++i)
            problem = other_name_problem(names.at(i));
        QCOMPARE(!problem.has_value(), ok);

        // Runs the program at the path in KANA_SPELLING and sends the names tab-separated on one
        // line. Closing its input lets it see the end. Its trimmed output must be the same problem
        // text, or ok when there is none.
        QProcess tool;
        tool.start(QStringLiteral(KANA_SPELLING), {});
        QVERIFY(tool.waitForStarted());
        tool.write((names.join(u'\t') + u'\n').toUtf8());
        tool.closeWriteChannel();
        // waitForFinished waits 30 seconds by default, so a tool that never exits fails the test
        // instead of blocking it.
        QVERIFY(tool.waitForFinished());
        const QString answer = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        QCOMPARE(answer, problem.value_or(QStringLiteral("ok")));
    }
};

// Creates a QCoreApplication but no GUI application.
QTEST_GUILESS_MAIN(tst_spelling)
#include "tst_spelling.moc"
