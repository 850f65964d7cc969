// SPDX-License-Identifier: GPL-3.0-or-later
// Which kana of the word a wrong answer is charged to, and as what kind of slip.
#include "kana_errors.h"

#include <QTest>

using namespace piyo;

Q_DECLARE_METATYPE(std::vector<KanaError>)

class tst_kana_errors : public QObject
{
    Q_OBJECT
private slots:
    void attribution_data()
    {
        using K = KanaErrorKind;
        QTest::addColumn<QString>("hiragana");
        QTest::addColumn<QString>("katakana");
        QTest::addColumn<QString>("spelled");
        QTest::addColumn<std::vector<KanaError>>("errors");
        // Answered on the katakana board; the hiragana one otherwise.
        QTest::addColumn<bool>("katakanaBoard");
        const QString kirin = QStringLiteral("きりん"), kirinK = QStringLiteral("キリン");
        QTest::newRow("right") << kirin << kirinK << kirin << std::vector<KanaError>{} << false;
        QTest::newRow("right in katakana") << kirin << kirinK << kirinK << std::vector<KanaError>{} << true;
        QTest::newRow("voiced for plain") << kirin << kirinK << QStringLiteral("ぎりん")
                                          << std::vector<KanaError>{{"き", 0, K::Voicing, "ぎ"}} << false;
        QTest::newRow("big for small") << QStringLiteral("しゃつ") << QStringLiteral("シャツ")
                                       << QStringLiteral("しやつ")
                                       << std::vector<KanaError>{{"ゃ", 1, K::Size, "や"}} << false;
        QTest::newRow("half-voiced for voiced")
            << QStringLiteral("ぶどう") << QStringLiteral("ブドウ") << QStringLiteral("ぷどう")
            << std::vector<KanaError>{{"ぶ", 0, K::Voicing, "ぷ"}} << false;
        QTest::newRow("another kana") << QStringLiteral("ばなな") << QStringLiteral("バナナ")
                                      << QStringLiteral("ばなま")
                                      << std::vector<KanaError>{{"な", 2, K::Wrong, "ま"}} << false;
        QTest::newRow("an extra kana") << kirin << kirinK << QStringLiteral("きりりん")
                                       << std::vector<KanaError>{{"り", 1, K::Extra, "り"}} << false;
        QTest::newRow("an extra kana first") << kirin << kirinK << QStringLiteral("ときりん")
                                             << std::vector<KanaError>{{"き", 0, K::Extra, "と"}} << false;
        QTest::newRow("a missing kana") << kirin << kirinK << QStringLiteral("きん")
                                        << std::vector<KanaError>{{"り", 1, K::Missing, ""}} << false;
        // A near miss weighs less than another kana: は is ば without its marks, not a
        // wrong か, so the か is the one left out.
        QTest::newRow("near miss and a missing kana")
            << QStringLiteral("かば") << QStringLiteral("カバ") << QStringLiteral("は")
            << std::vector<KanaError>{{"か", 0, K::Missing, ""}, {"ば", 1, K::Voicing, "は"}} << false;
        QTest::newRow("nothing spelled")
            << QStringLiteral("いぬ") << QStringLiteral("イヌ") << QString()
            << std::vector<KanaError>{{"い", 0, K::Missing, ""}, {"ぬ", 1, K::Missing, ""}} << false;
        // On the katakana board, against the katakana name: one wrong kana, not three.
        QTest::newRow("katakana answer") << kirin << kirinK << QStringLiteral("キリソ")
                                         << std::vector<KanaError>{{"ン", 2, K::Wrong, "ソ"}} << true;
        // じ is not the voiced ち (that is ぢ), so it is another kana.
        QTest::newRow("two slips") << QStringLiteral("ちょうちょ") << QStringLiteral("チョウチョ")
                                   << QStringLiteral("ちようじょ")
                                   << std::vector<KanaError>{{"ょ", 1, K::Size, "よ"},
                                                             {"ち", 3, K::Wrong, "じ"}} << false;
        // ア is as far from さい as from サイ, and nothing written as far from either: the board
        // the child answered on says which kana were asked.
        QTest::newRow("as far from both names, katakana board")
            << QStringLiteral("さい") << QStringLiteral("サイ") << QStringLiteral("ア")
            << std::vector<KanaError>{{"サ", 0, K::Wrong, "ア"}, {"イ", 1, K::Missing, ""}} << true;
        QTest::newRow("nothing written on the katakana board")
            << QStringLiteral("ぞう") << QStringLiteral("ゾウ") << QString()
            << std::vector<KanaError>{{"ゾ", 0, K::Missing, ""}, {"ウ", 1, K::Missing, ""}} << true;
        QTest::newRow("no katakana name: the hiragana one")
            << QStringLiteral("たこ") << QString() << QStringLiteral("タ")
            << std::vector<KanaError>{{"た", 0, K::Wrong, "タ"}, {"こ", 1, K::Missing, ""}} << true;
    }
    void attribution()
    {
        QFETCH(QString, hiragana);
        QFETCH(QString, katakana);
        QFETCH(QString, spelled);
        QFETCH(std::vector<KanaError>, errors);
        QFETCH(bool, katakanaBoard);
        const std::vector<KanaError> found = board_errors(hiragana, katakana, spelled, katakanaBoard);
        QStringList shown;
        for (const KanaError &e : found)
            shown << QStringLiteral("%1@%2:%3/%4")
                         .arg(e.kana)
                         .arg(e.position)
                         .arg(kana_error_kind_text(e.kind), e.spelled);
        QVERIFY2(found == errors, qPrintable(shown.join(' ')));
    }
};

QTEST_MAIN(tst_kana_errors)
#include "tst_kana_errors.moc"
