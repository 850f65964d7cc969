// SPDX-License-Identifier: GPL-3.0-or-later
// Does espeak-ng read every shipped word as a Japanese child says it? Its phonemes for the
// word (or for the word's reading spelling in <set>_yomi.txt) are compared with the reading
// the kana stand for: long vowels, small kana, っ and ん.
#include "picture_set.h"
#include "word_voices.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <map>

using namespace piyo;

namespace
{
// espeak-ng's phoneme names for each plain kana.
const std::map<QChar, QString> &kana_phonemes()
{
    static const std::map<QChar, QString> table = [] {
        std::map<QChar, QString> t;
        const QString kana = QStringLiteral(
            "あいうえおかきくけこがぎぐげごさしすせそざじずぜぞたちつてとだぢづでど"
            "なにぬねのはひふへほばびぶべぼぱぴぷぺぽまみむめもやゆよらりるれろわを");
        const QStringList sounds = QStringLiteral(
            "a i u e o ka ki ku ke ko ga gi gu ge go sa s\\i su se so za d_z\\i zu ze zo "
            "ta t_s\\i t_su te to da d_z\\i zu de do na ni nu ne no ha Ci p\\u he ho "
            "ba bi bu be bo pa pi pu pe po ma mi mu me mo ja ju jo r`a r`i r`u r`e r`o wa o")
                                       .split(QLatin1Char(' '));
        for (qsizetype i = 0; i < kana.size(); ++i)
            t[kana[i]] = sounds[i];
        return t;
    }();
    return table;
}

QString to_hiragana(const QString &word)
{
    QString out = word;
    for (QChar &c : out)
        if (c >= QChar(0x30A1) && c <= QChar(0x30F6))
            c = QChar(c.unicode() - 0x60);
    return out;
}

bool is_vowel(QChar c)
{
    return QStringLiteral("aeiou").contains(c);
}

// The reading the kana stand for, in espeak-ng's phoneme names: おう and ー lengthen the vowel
// before, っ doubles the next consonant, a small ゃ ゅ ょ joins the kana before it, and every
// ん is N. Empty when a kana has no reading here.
QString expected_reading(const QString &word)
{
    const QString w = to_hiragana(word);
    QString out;
    bool doubled = false;
    const auto last_vowel = [&out] {
        for (qsizetype i = out.size() - 1; i >= 0; --i)
            if (is_vowel(out[i]))
                return out[i];
        return QChar();
    };
    for (qsizetype i = 0; i < w.size(); ++i) {
        const QChar c = w[i];
        if (c == u'っ') {
            doubled = true;
            continue;
        }
        if (c == u'ー') {
            out += last_vowel();
            continue;
        }
        if (c == u'ん') {
            out += QLatin1Char('N');
            continue;
        }
        const auto found = kana_phonemes().find(c);
        if (found == kana_phonemes().end())
            return {};
        QString sound = found->second;
        if (c == u'う' && (last_vowel() == u'o' || last_vowel() == u'u'))
            sound = last_vowel(); // a long o or u
        const QChar next = i + 1 < w.size() ? w[i + 1] : QChar();
        if (next == u'ゃ' || next == u'ゅ' || next == u'ょ') {
            QString consonant = sound.chopped(1); // the i of the i-row kana goes
            if (!consonant.endsWith(QLatin1Char('\\')) && consonant != QStringLiteral("C"))
                consonant += QStringLiteral("_j");
            sound = consonant + (next == u'ゃ' ? "a" : next == u'ゅ' ? "u" : "o");
            ++i;
        }
        if (doubled)
            sound.prepend(sound[0]);
        doubled = false;
        out += sound;
    }
    return out;
}

// espeak-ng's phonemes without stress marks, with a long vowel written twice and every form
// of ん (N\ at the end, u~ before s, sh, w, n before t and d, m before b, p and m) as N.
QString normalised(QString phonemes)
{
    phonemes.remove(QLatin1Char('\'')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    phonemes.replace(QStringLiteral("N\\"), QStringLiteral("N"));
    phonemes.replace(QStringLiteral("u~"), QStringLiteral("N"));
    QString out;
    for (qsizetype i = 0; i < phonemes.size(); ++i) {
        const QChar c = phonemes[i];
        const QChar next = i + 1 < phonemes.size() ? phonemes[i + 1] : QChar();
        if (c == u':' && !out.isEmpty() && is_vowel(out.back()))
            out += out.back();
        else if (c == u'n' && !next.isNull() && !is_vowel(next) && next != u'_')
            out += QLatin1Char('N');
        else if (c == u'm' && (next == u'b' || next == u'p' || next == u'm'))
            out += QLatin1Char('N');
        else
            out += c;
    }
    return out;
}

// Words no kana spelling gets right in espeak-ng 1.51: it reads り with a small ゃ ゅ ょ as
// "rja" plus the vowel, and っ before ぱ ぴ ぺ ぽ as h. A parent's recording mends them.
const QStringList kBeyondSpelling = {QStringLiteral("きょうりゅう"), QStringLiteral("らっぱ"),
                                     QStringLiteral("りゅっく")};
} // namespace

class tst_readings : public QObject
{
    Q_OBJECT
private slots:
    void expected_readings_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("reading");
        QTest::newRow("long o") << "ぞう" << "zoo";
        QTest::newRow("small kana and long u") << "きゅうきゅうしゃ" << "k_juuk_juus\\a";
        QTest::newRow("small tsu") << "さんどいっち" << "saNdoitt_s\\i";
        QTest::newRow("long-vowel mark") << "ケーキ" << "keeki";
        QTest::newRow("not kana") << "ねこA" << "";
    }
    void expected_readings()
    {
        QFETCH(QString, word);
        QFETCH(QString, reading);
        QCOMPARE(expected_reading(word), reading);
    }

    void normalised_phonemes_data()
    {
        QTest::addColumn<QString>("espeak");
        QTest::addColumn<QString>("plain");
        QTest::newRow("stress marks") << "k_j,uuk_ju'us\\a" << "k_juuk_juus\\a";
        QTest::newRow("long vowel") << "z'o:" << "zoo";
        QTest::newRow("nasal vowel") << "de'u~s\\a" << "deNs\\a";
        QTest::newRow("n before d") << "p'anda" << "paNda";
        QTest::newRow("m before m") << "kammur`i" << "kaNmur`i";
        QTest::newRow("n before a vowel stays") << "ban'ana" << "banana";
        QTest::newRow("palatal n stays") << "n_j'uu" << "n_juu";
    }
    void normalised_phonemes()
    {
        QFETCH(QString, espeak);
        QFETCH(QString, plain);
        QCOMPARE(normalised(espeak), plain);
    }

    // Every shipped word, in both its scripts, as it is said.
    void shipped_words_read_right()
    {
        const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
        if (espeak.isEmpty())
            QSKIP("espeak-ng is not installed (scripts/deps.sh installs it)");
        struct Said {
            QString word;
            QString spelling;
        };
        QList<Said> said;
        int withSpelling = 0;
        for (const char *set : {"doubutu", "tabemono", "sonota1", "sonota2"}) {
            const QString name = QLatin1String(set);
            const PictureSetLoad load = load_picture_set(
                QStringLiteral(PIYO_DATA_DIR), {name + ".bmp", name + ".txt"});
            QVERIFY2(load.set, qPrintable(load.error));
            const WordVoices voices = WordVoices::load(QStringLiteral(PIYO_DATA_DIR), name,
                                                       hiragana_by_record(load.set->words));
            for (int k = 0; k < kSetWords; ++k) {
                const QString &hiragana = load.set->words.hiragana_words[k / 6][k % 6];
                const QString &katakana = load.set->words.katakana_words[k / 6][k % 6];
                QVERIFY2(!expected_reading(hiragana).isEmpty(), qPrintable(hiragana));
                if (!voices.reading(k).isEmpty()) {
                    ++withSpelling;
                    said.append({hiragana, voices.reading(k)});
                } else {
                    said.append({hiragana, hiragana});
                    said.append({hiragana, katakana});
                }
            }
        }

        QStringList lines;
        for (const Said &s : said)
            lines << s.spelling + QStringLiteral("。");
        QProcess process;
        process.start(espeak, {QStringLiteral("-v"), QStringLiteral("ja"), QStringLiteral("-x"),
                               QStringLiteral("-q"), QStringLiteral("--stdin")});
        QVERIFY(process.waitForStarted());
        process.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        const QStringList phonemes =
            QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'),
                                                                    Qt::SkipEmptyParts);
        QCOMPARE(phonemes.size(), said.size());

        QStringList wrong;
        for (qsizetype i = 0; i < said.size(); ++i) {
            const QString expected = expected_reading(said[i].word);
            const QString got = normalised(phonemes[i].trimmed());
            if (got != expected && !kBeyondSpelling.contains(said[i].word))
                wrong << QStringLiteral("%1 (%2): %3, not %4")
                             .arg(said[i].word, said[i].spelling, got, expected);
        }
        qInfo("%d of %d words have a reading spelling; %lld are beyond any spelling",
              withSpelling, int(4 * kSetWords), kBeyondSpelling.size());
        for (const QString &w : wrong)
            qWarning("read wrongly: %s", qPrintable(w));
        QVERIFY2(wrong.isEmpty(), "words read wrongly, listed above");
    }
};

QTEST_GUILESS_MAIN(tst_readings)
#include "tst_readings.moc"
