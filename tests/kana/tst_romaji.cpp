// SPDX-License-Identifier: GPL-3.0-or-later
#include "kana_board.h"
#include "keyboard_spelling.h"
#include "romaji.h"

#include <QTest>

using namespace piyo;

// Lets KanaScript be stored in the QVariant behind QTest::addColumn and QFETCH, which the spelling
// rows need.
Q_DECLARE_METATYPE(piyo::KanaScript)

namespace
{
// Types the letters on a board of one script, each as one key press: each syllable goes onto
// the board whole or not at all. The word is then judged, which ends a lone n.
QString typed_word(const QString &letters, KanaScript script)
{
    // The script is set before typing, so every click lands on that board. The lambda clicks the
    // same board that is passed to KeyboardSpelling. Both are locals and typing is destroyed
    // first, so the board outlives it.
    KanaBoard board;
    board.set_script(script);
    KeyboardSpelling typing(board, [&board](int cell) { board.click(cell); });
    // Feeding one character per type_text call mimics separate key presses, so unfinished
    // syllables must be held between calls.
    for (const QChar c : letters)
        typing.type_text(QString(c));
    // Before this call, the final n of a word like mikan is still pending and the board holds only
    // みか.
    typing.finish();
    return board.word();
}
} // namespace

class tst_romaji : public QObject
{
    Q_OBJECT
private slots:
    // Each row maps letters typed on one board to the word that board ends up with. An empty word
    // means every key was dropped.
    void spelling_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<KanaScript>("script");
        QTest::addColumn<QString>("word");
        const KanaScript h = KanaScript::Hiragana;
        const KanaScript k = KanaScript::Katakana;

        // Every row of the boards, in the Hepburn and the 訓令 spellings.
        QTest::newRow("a") << "aiueo" << h << "あいうえお";
        QTest::newRow("ka") << "kakikukeko" << h << "かきくけこ";
        // Both spellings must reach the same kana: shi and si, chi and ti, tsu and tu, fu and hu,
        // ji and zi.
        QTest::newRow("sa Hepburn") << "sashisuseso" << h << "さしすせそ";
        QTest::newRow("sa kunrei") << "sasisuseso" << h << "さしすせそ";
        QTest::newRow("ta Hepburn") << "tachitsuteto" << h << "たちつてと";
        QTest::newRow("ta kunrei") << "tatituteto" << h << "たちつてと";
        QTest::newRow("na") << "naninuneno" << h << "なにぬねの";
        QTest::newRow("ha Hepburn") << "hahifuheho" << h << "はひふへほ";
        QTest::newRow("ha kunrei") << "hahihuheho" << h << "はひふへほ";
        QTest::newRow("ma") << "mamimumemo" << h << "まみむめも";
        QTest::newRow("ya") << "yayuyo" << h << "やゆよ";
        QTest::newRow("ra") << "rarirurero" << h << "らりるれろ";
        // A double n is a finished ん, so it needs no finish to settle. Here wo gives を.
        QTest::newRow("wa wo nn") << "wawonn" << h << "わをん";
        QTest::newRow("ga") << "gagigugego" << h << "がぎぐげご";
        QTest::newRow("za Hepburn") << "zajizuzezo" << h << "ざじずぜぞ";
        QTest::newRow("za kunrei") << "zazizuzezo" << h << "ざじずぜぞ";
        QTest::newRow("da, di and du") << "dadidudedo" << h << "だぢづでど";
        QTest::newRow("ba") << "babibubebo" << h << "ばびぶべぼ";
        QTest::newRow("pa") << "papipupepo" << h << "ぱぴぷぺぽ";
        // Small kana come from an x or l prefix: xya, xyu, xyo, xtu, ltu and lya, each typed on
        // its own.
        QTest::newRow("small kana typed alone") << "xyaxyuxyoxtultulya" << h << "ゃゅょっっゃ";
        QTest::newRow("katakana a") << "aiueo" << k << "アイウエオ";
        QTest::newRow("katakana sa") << "sashisuseso" << k << "サシスセソ";
        QTest::newRow("katakana ta") << "tatituteto" << k << "タチツテト";
        QTest::newRow("katakana wa wo nn") << "wawonn" << k << "ワヲン";
        QTest::newRow("katakana da") << "dadidudedo" << k << "ダヂヅデド";
        QTest::newRow("katakana pa") << "papipupepo" << k << "パピプペポ";
        QTest::newRow("katakana small") << "xyaxyuxyoxtu" << k << "ャュョッ";

        // Syllables with a small ゃ ゅ ょ, in both spellings.
        QTest::newRow("kya") << "kyakyukyo" << h << "きゃきゅきょ";
        QTest::newRow("sha") << "shashusho" << h << "しゃしゅしょ";
        QTest::newRow("sya") << "syasyusyo" << h << "しゃしゅしょ";
        QTest::newRow("cha") << "chachucho" << h << "ちゃちゅちょ";
        QTest::newRow("tya") << "tyatyutyo" << h << "ちゃちゅちょ";
        QTest::newRow("ja") << "jajujo" << h << "じゃじゅじょ";
        QTest::newRow("zya") << "zyazyuzyo" << h << "じゃじゅじょ";
        QTest::newRow("nya hya mya rya") << "nyahyumyorya" << h << "にゃひゅみょりゃ";
        // dya reaches ぢゃ, just as di reaches ぢ.
        QTest::newRow("gya bya pya dya") << "gyabyupyodya" << h << "ぎゃびゅぴょぢゃ";
        QTest::newRow("katakana kya") << "kyasha" << k << "キャシャ";

        // A doubled consonant is っ.
        QTest::newRow("kitte") << "kitte" << h << "きって";
        QTest::newRow("gakkou") << "gakkou" << h << "がっこう";
        QTest::newRow("zasshi") << "zasshi" << h << "ざっし";
        QTest::newRow("kippu") << "kippu" << h << "きっぷ";
        // In tch the first t stands for っ before ch, and cch does the same, so matcha and maccha
        // give one word.
        QTest::newRow("matcha, Hepburn tch") << "matcha" << h << "まっちゃ";
        QTest::newRow("maccha") << "maccha" << h << "まっちゃ";
        QTest::newRow("beddo") << "beddo" << k << "ベッド";

        // ん.
        QTest::newRow("nn") << "konnnichiha" << h << "こんにちは";
        QTest::newRow("n' before a vowel") << "kin'en" << h << "きんえん";
        QTest::newRow("n vowel is na-row") << "kinen" << h << "きねん";
        QTest::newRow("n' before y") << "hon'ya" << h << "ほんや";
        QTest::newRow("n before y is nya-row") << "honya" << h << "ほにゃ";
        QTest::newRow("n before a consonant") << "kanji" << h << "かんじ";
        QTest::newRow("n before p") << "sanpo" << h << "さんぽ";
        // The final n is only settled by the finish call in typed_word.
        QTest::newRow("n at the end, judged") << "mikan" << h << "みかん";
        QTest::newRow("katakana n before a consonant") << "panda" << k << "パンダ";

        // The long-vowel mark is on the katakana board only.
        QTest::newRow("hyphen on katakana") << "ra-men" << k << "ラーメン";
        // A hyphen after a pending n first settles it as ン, then adds ー.
        QTest::newRow("hyphen after n") << "kon-" << k << "コンー";
        // On hiragana the hyphen is dropped, and the syllables around it still come through.
        QTest::newRow("hyphen on hiragana ignored") << "ra-men" << h << "らめん";

        // What the boards cannot spell is ignored whole, and spoils nothing after it.
        QTest::newRow("la") << "la" << h << "";
        QTest::newRow("xa") << "xa" << h << "";
        QTest::newRow("va") << "va" << k << "";
        QTest::newRow("vu") << "vu" << k << "";
        QTest::newRow("fa") << "fa" << h << "";
        QTest::newRow("she") << "she" << h << "";
        QTest::newRow("je") << "je" << h << "";
        QTest::newRow("qa, no such syllable") << "qa" << h << "";
        QTest::newRow("ca") << "ca" << h << "";
        QTest::newRow("yi and wu") << "yiwu" << h << "";
        // The doubled l does not become っ, because the syllable after it is dropped. The ka that
        // follows is untouched.
        QTest::newRow("doubled before nothing") << "llaka" << h << "か";
        QTest::newRow("ignored between") << "kavasa" << k << "カサ";
        // A consonant that cannot begin a syllable with the next letter is dropped, and the new
        // letter starts afresh: k then r leaves ra.
        QTest::newRow("stray consonant keeps the next") << "kra" << h << "ら";
        QTest::newRow("stray q keeps the next") << "qka" << h << "か";
        // A consonant still pending when typing ends is dropped rather than clicked.
        QTest::newRow("pending dropped at the end") << "kak" << h << "か";

        // Shift or Caps Lock, and keys that are not romaji.
        QTest::newRow("capitals") << "KAShi" << h << "かし";
        // Non-letters are skipped without breaking a pending syllable: k, 1, a still makes か.
        QTest::newRow("digits and blanks ignored") << "k1a s.u" << h << "かす";
        // An apostrophe with no n before it has no effect.
        QTest::newRow("apostrophe alone") << "'a" << h << "あ";
    }
    void spelling()
    {
        QFETCH(QString, letters);
        QFETCH(KanaScript, script);
        QFETCH(QString, word);
        QCOMPARE(typed_word(letters, script), word);
    }

    // What shows beside the word while it is typed, and what Backspace takes.
    void pending_letters_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("word");
        QTest::newRow("one letter") << "k" << 0 << "k" << "";
        QTest::newRow("two letters") << "ky" << 0 << "ky" << "";
        // After ka, the second k is pending alone. Finish then drops it, so the word is only か.
        QTest::newRow("doubled") << "kak" << 0 << "k" << "か";
        // No kana is given out for tts before finish, and finish drops all three letters.
        QTest::newRow("tts") << "tts" << 0 << "tts" << "";
        // The n stays pending after ka, yet finish gives it out as ん.
        QTest::newRow("n waits") << "kan" << 0 << "n" << "かん";
        // Each backspace takes one pending letter, last typed first.
        QTest::newRow("backspace one letter") << "ky" << 1 << "k" << "";
        QTest::newRow("backspace all letters") << "ky" << 2 << "" << "";
        QTest::newRow("syllable done") << "kyo" << 0 << "" << "きょ";
        // A letter that starts no syllable, like q, still shows as pending until finish drops it.
        QTest::newRow("dead letter shows") << "q" << 0 << "q" << "";
    }
    // type returns the list of kana that a key completes, joined here. finish returns what the
    // pending letters settle to. After that nothing is pending, and remove_last reports false.
    void pending_letters()
    {
        QFETCH(QString, letters);
        QFETCH(int, backspaces);
        QFETCH(QString, pending);
        QFETCH(QString, word);
        RomajiReader reader;
        QString typed;
        for (const QChar c : letters)
            typed += reader.type(c).join(QString());
        for (int i = 0; i < backspaces; ++i)
            QVERIFY(reader.remove_last());
        QCOMPARE(reader.pending(), pending);
        typed += reader.finish();
        QCOMPARE(typed, word);
        QCOMPARE(reader.pending(), QString());
        QVERIFY(!reader.remove_last());
    }

    // kana_of_key_text folds katakana and half-width key text to hiragana. A half-width kana
    // followed by its voicing mark becomes one voiced kana. ー and the marks come out in full
    // width. Text that is not kana gives an empty string.
    void kana_keys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kana");
        QTest::newRow("hiragana") << "ち" << "ち";
        QTest::newRow("katakana") << "チ" << "ち";
        QTest::newRow("half-width") << "ﾁ" << "ち";
        QTest::newRow("half-width voiced") << "ﾀﾞ" << "だ";
        QTest::newRow("small") << "っ" << "っ";
        QTest::newRow("long-vowel mark") << "ｰ" << "ー";
        QTest::newRow("voicing mark") << "゛" << "゛";
        QTest::newRow("half-width voicing mark") << "ﾞ" << "゛";
        QTest::newRow("half-voicing mark") << "ﾟ" << "゜";
        QTest::newRow("a letter") << "a" << "";
        QTest::newRow("a digit") << "1" << "";
        QTest::newRow("kanji") << "山" << "";
    }
    void kana_keys()
    {
        QFETCH(QString, text);
        QFETCH(QString, kana);
        QCOMPARE(kana_of_key_text(text), kana);
    }

    // with_voicing_mark adds ゛ or ゜ to the kana in its own script. It gives an empty string when
    // the kana takes no such mark or is missing.
    void voicing_marks_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("joined");
        QTest::newRow("ka") << "か" << "゛" << "が";
        QTest::newRow("katakana ha") << "ハ" << "゛" << "バ";
        QTest::newRow("ha half") << "は" << "゜" << "ぱ";
        QTest::newRow("tsu") << "つ" << "゛" << "づ";
        QTest::newRow("a takes none") << "あ" << "゛" << "";
        QTest::newRow("ka takes no half") << "か" << "゜" << "";
        QTest::newRow("nothing before") << "" << "゛" << "";
    }
    void voicing_marks()
    {
        QFETCH(QString, kana);
        QFETCH(QString, mark);
        QFETCH(QString, joined);
        QCOMPARE(with_voicing_mark(kana, mark), joined);
    }
};

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(tst_romaji)
#include "tst_romaji.moc"
