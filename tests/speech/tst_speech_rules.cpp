// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_fakes.h"
#include "speech_rules.h"
#include "speech_switches.h"
#include "test_support.h"
#include "text_file.h"
#include "word_voices.h"

#include <QDir>
#include <QSet>
#include <QTest>

using namespace piyo;
using piyo::testing::pcm_wav;

class tst_speech_rules : public QObject
{
    Q_OBJECT
private slots:
    void score_words_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << 0 << QStringLiteral("れいてん");
        QTest::newRow("10") << 10 << QStringLiteral("じってん");
        QTest::newRow("20") << 20 << QStringLiteral("にじってん");
        QTest::newRow("30") << 30 << QStringLiteral("さんじってん");
        QTest::newRow("40") << 40 << QStringLiteral("よんじってん");
        QTest::newRow("50") << 50 << QStringLiteral("ごじってん");
        QTest::newRow("60") << 60 << QStringLiteral("ろくじってん");
        QTest::newRow("70") << 70 << QStringLiteral("ななじってん");
        QTest::newRow("80") << 80 << QStringLiteral("はちじってん");
        QTest::newRow("90") << 90 << QStringLiteral("きゅうじってん");
        QTest::newRow("100") << 100 << QStringLiteral("ひゃくてん");
        // No score of the game, so nothing is said rather than a wrong number.
        QTest::newRow("not in tens") << 55 << QString();
        QTest::newRow("below 0") << -10 << QString();
        QTest::newRow("above 100") << 110 << QString();
    }
    void score_words()
    {
        QFETCH(int, score);
        QFETCH(QString, words);
        QCOMPARE(piyo::score_words(score), words);
    }

    void spoken_kana_data()
    {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("said");
        QTest::newRow("plain") << "か" << "か";
        QTest::newRow("small tsu") << "っ" << "ちいさい つ";
        QTest::newRow("small ya, katakana") << "ャ" << "ちいさい ヤ";
        QTest::newRow("long-vowel mark") << "ー" << "のばす";
        QTest::newRow("a word stays as it is") << "きっと" << "きっと";
    }
    void spoken_kana()
    {
        QFETCH(QString, kana);
        QFETCH(QString, said);
        QCOMPARE(piyo::spoken_kana(kana), said);
    }

    void friendly_voices_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("friendly");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("chosen");
        const QStringList espeak{"Japanese+Demonic", "Japanese+female2", "Japanese",
                                 "Japanese+croak", "Japanese+Annie", "Japanese+whisper"};
        QTest::newRow("plain first, frightening ones left out")
            << espeak << QStringList{"Japanese", "Japanese+Annie", "Japanese+female2"}
            << QString() << "Japanese";
        QTest::newRow("the wanted voice")
            << espeak << QStringList{"Japanese", "Japanese+Annie", "Japanese+female2"}
            << "Japanese+Annie" << "Japanese+Annie";
        // A voice stored by the parent that is no longer friendly is not used.
        QTest::newRow("wanted, but frightening")
            << espeak << QStringList{"Japanese", "Japanese+Annie", "Japanese+female2"}
            << "Japanese+Demonic" << "Japanese";
        QTest::newRow("system voices")
            << QStringList{"Microsoft Haruka Desktop", "Kyoko"}
            << QStringList{"Microsoft Haruka Desktop", "Kyoko"} << "Kyoko" << "Kyoko";
        QTest::newRow("only frightening variants")
            << QStringList{"Japanese+Demonic"} << QStringList{} << QString() << QString();
    }
    void friendly_voices()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, friendly);
        QFETCH(QString, wanted);
        QFETCH(QString, chosen);
        QCOMPARE(friendly_japanese_voices(listed), friendly);
        QCOMPARE(choose_voice(friendly, wanted), chosen);
    }

    // A parent chooses among names that say what the voice sounds like.
    void voice_caption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << "Japanese" << QStringLiteral("ふつうの声");
        QTest::newRow("first woman") << "Japanese+Annie" << QStringLiteral("おんなのひと １");
        QTest::newRow("numbered variant") << "Japanese+female2" << QStringLiteral("おんなのひと ２");
        QTest::newRow("last woman") << "Japanese+Steph" << QStringLiteral("おんなのひと ５");
        QTest::newRow("man") << "Japanese+male2" << QStringLiteral("おとこのひと");
        QTest::newRow("system voice") << "Kyoko" << QStringLiteral("Kyoko");
    }
    void voice_caption()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(piyo::voice_caption(name), caption);
        // Every voice a child may hear has a caption of its own.
        QStringList all;
        for (const QString &v : friendly_japanese_voices(
                 {"Japanese", "Japanese+Annie", "Japanese+female2", "Japanese+female3",
                  "Japanese+Linda", "Japanese+Steph", "Japanese+male2"}))
            all << piyo::voice_caption(v);
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 7);
        for (const QString &c : all)
            QVERIFY2(!c.contains(QLatin1Char('+')) && !c.contains(QStringLiteral("female")),
                     qPrintable(c));
    }

    void wav_duration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("ms"); // -1: not playable
        const QByteArray good = pcm_wav(1500);
        QTest::newRow("sound") << good << 1500;
        QTest::newRow("cut off in its sound") << good.left(good.size() - 10) << -1;
        QTest::newRow("header only") << good.left(44 - 8) << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("not a sound") << QByteArray("RIFF....WAVEjunk") << -1;
        QByteArray compressed = good;
        compressed[20] = 2; // ADPCM, which the player cannot take
        QTest::newRow("not PCM") << compressed << -1;
        QByteArray huge = good;
        huge[40] = char(0xFF), huge[41] = char(0xFF), huge[42] = char(0xFF), huge[43] = char(0x7F);
        QTest::newRow("claims more than it holds") << huge << -1;
    }
    void wav_duration()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, ms);
        const std::optional<int> got = wav_duration_ms(bytes);
        QCOMPARE(got.value_or(-1), ms);
    }

    // A word with a sound recording plays it; a damaged one is passed over for the voice.
    void word_voices_data()
    {
        QTest::addColumn<QByteArray>("recording"); // empty: none
        QTest::addColumn<QString>("reading");      // line 0 of the reading file
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plays");
        QTest::newRow("name") << QByteArray() << QString() << "ぞう" << false;
        QTest::newRow("reading spelling") << QByteArray() << "ぞお" << "ぞお" << false;
        QTest::newRow("recording") << pcm_wav(800) << "ぞお" << "ぞお" << true;
        QTest::newRow("damaged recording") << pcm_wav(800).left(300) << QString() << "ぞう"
                                           << false;
    }
    void word_voices()
    {
        QFETCH(QByteArray, recording);
        QFETCH(QString, reading);
        QFETCH(QString, text);
        QFETCH(bool, plays);
        testing::Sandbox box;
        QDir(box.folder()).mkdir(QStringLiteral("koe"));
        if (!recording.isEmpty())
            box.write(QStringLiteral("koe/doubutu_0.wav"), recording);
        // A recording of another word or set is not this word's.
        box.write(QStringLiteral("koe/doubutu_1.wav"), pcm_wav(500));
        box.write(QStringLiteral("koe/tabemono_0.wav"), pcm_wav(500));
        QStringList lines(48);
        lines[0] = reading;
        QCOMPARE(save_cp932_lines(box.path(QStringLiteral("doubutu_yomi.txt")), lines),
                 SaveStatus::Ok);

        const WordVoices voices = WordVoices::load(box.folder(), QStringLiteral("doubutu"));
        const Utterance u = voices.for_word(0, QStringLiteral("ぞう"));
        QCOMPARE(u.text, text);
        QCOMPARE(u.recording, plays ? box.path(QStringLiteral("koe/doubutu_0.wav")) : QString());
    }

    void set_names_stay_in_their_folder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("shipped set") << "doubutu" << 47 << true;
        QTest::newRow("teacher's set") << "くだもの" << 0 << true;
        QTest::newRow("parent folder") << "../doubutu" << 0 << false;
        QTest::newRow("hidden") << ".." << 0 << false;
        QTest::newRow("backslash") << "a\\b" << 0 << false;
        QTest::newRow("record past the sheet") << "doubutu" << 48 << false;
        QTest::newRow("negative record") << "doubutu" << -1 << false;
    }
    void set_names_stay_in_their_folder()
    {
        QFETCH(QString, name);
        QFETCH(int, record);
        QFETCH(bool, allowed);
        const QString path = recording_path(QStringLiteral("/game"), name, record);
        QCOMPARE(!path.isEmpty(), allowed);
        if (allowed)
            QCOMPARE(QFileInfo(path).absolutePath(), QStringLiteral("/game/koe"));
    }

    void switches_default_and_keep_the_records_setting()
    {
        testing::Sandbox box;
        const SpeechSwitches first = load_speech_switches();
        QVERIFY(first.reading);
        QVERIFY(!first.kana_taps);
        box.write(QStringLiteral("settings.ini"), "[password]\r\nseiseki_siyou=True\r\n");
        QVERIFY(store_speech_switches({false, true, QStringLiteral("Japanese+Annie")}));
        const SpeechSwitches read = load_speech_switches();
        QVERIFY(!read.reading);
        QVERIFY(read.kana_taps);
        QCOMPARE(read.voice, QStringLiteral("Japanese+Annie"));
        QVERIFY(box.read(QStringLiteral("settings.ini")).contains("seiseki_siyou=True"));
    }
};

QTEST_MAIN(tst_speech_rules)
#include "tst_speech_rules.moc"
