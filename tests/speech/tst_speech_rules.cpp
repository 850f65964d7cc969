// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_fakes.h"
#include "speech_rules.h"
#include "speech_switches.h"
#include "test_support.h"
#include "text_file.h"
#include "word_voices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace piyo;
using piyo::testing::pcm_wav;

namespace
{
// A game folder as the system writes it: "/game" on Linux, with the current drive on Windows.
QString game_folder()
{
    return QFileInfo(QStringLiteral("/game")).absoluteFilePath();
}
} // namespace

// Covers the pure rules behind reading aloud: score wording, kana names, voice filtering and
// captions, WAV checks, recording file names and paths, and the stored speech switches.
class tst_speech_rules : public QObject
{
    Q_OBJECT
private slots:
    // Only whole tens from 0 to 100 have words. Any other score maps to an empty string, for
    // example 55, -10 and 110.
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

    // A single small kana is said as "ちいさい" followed by its full-size form, and it keeps its
    // script: ャ gives "ちいさい ヤ". A string longer than one character comes back unchanged.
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

    // The friendly list comes out in a fixed order that differs from the engine's order:
    // "Japanese" is first even though it is listed third. choose_voice returns the wanted voice
    // only if it is in the friendly list, otherwise the first friendly one, and an empty string
    // when that list is empty.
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
        // Names without the "Japanese+" form, such as system voices, pass through the filter
        // unchanged.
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

    // pcm_wav(1500) builds a valid PCM WAV lasting 1500 ms. Each damaged row must make
    // wav_duration_ms return nothing, which the test then reads as -1.
    void wav_duration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("ms"); // -1: not playable
        const QByteArray good = pcm_wav(1500);
        QTest::newRow("sound") << good << 1500;
        QTest::newRow("cut off in its sound") << good.left(good.size() - 10) << -1;
        // 36 bytes is shorter than the 44-byte canonical header, so even the format fields cannot
        // all be read.
        QTest::newRow("header only") << good.left(44 - 8) << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("not a sound") << QByteArray("RIFF....WAVEjunk") << -1;
        QByteArray compressed = good;
        // Byte 20 is the low byte of the audio-format field in the canonical WAV header, and 1
        // means PCM.
        compressed[20] = 2; // ADPCM, which the player cannot take
        QTest::newRow("not PCM") << compressed << -1;
        QByteArray huge = good;
        // Bytes 40 to 43 are the data chunk's size, little-endian, so this claims 0x7FFFFFFF bytes
        // of sound in a buffer of a few kilobytes.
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

    // A word with a sound recording plays it; a damaged one is passed over for the voice. A
    // recording belongs to the word it was made for: one of a word no longer in the set is
    // not played for the picture now in its cell, while one kept by cell from before
    // recordings named their word still plays for its word.
    void word_voices_data()
    {
        QTest::addColumn<QString>("file"); // under koe/; empty: none
        QTest::addColumn<QByteArray>("recording");
        QTest::addColumn<QString>("reading"); // line 0 of the reading file
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plays");
        // Recordings are named either by set and word ("doubutu_ぞう.wav") or by set and cell number
        // ("doubutu_0.wav").
        const QString word = QStringLiteral("doubutu_ぞう.wav");
        const QString cell = QStringLiteral("doubutu_0.wav");
        QTest::newRow("name") << QString() << QByteArray() << QString() << "ぞう" << false;
        QTest::newRow("reading spelling") << QString() << QByteArray() << "ぞお" << "ぞお" << false;
        QTest::newRow("recording of the word") << word << pcm_wav(800) << "ぞお" << "ぞお" << true;
        // Cutting the file to 300 bytes leaves a header that promises more sound than follows, so
        // the word falls back to the voice.
        QTest::newRow("damaged recording")
            << word << pcm_wav(800).left(300) << QString() << "ぞう" << false;
        QTest::newRow("recording kept by cell, from before")
            << cell << pcm_wav(800) << QString() << "ぞう" << true;
        QTest::newRow("recording of the word the cell held before")
            << QStringLiteral("doubutu_きりん.wav") << pcm_wav(800) << QString() << "ぞう" << false;
    }
    void word_voices()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, recording);
        QFETCH(QString, reading);
        QFETCH(QString, text);
        QFETCH(bool, plays);
        testing::Sandbox box;
        QDir(box.folder()).mkdir(QStringLiteral("koe"));
        if (!file.isEmpty())
            box.write(QStringLiteral("koe/") + file, recording);
        // A recording of another word or set is not this word's.
        box.write(QStringLiteral("koe/doubutu_1.wav"), pcm_wav(500));
        // らいおん is words[1], and the tabemono files belong to another set. None of them may be
        // taken for record 0 of doubutu.
        box.write(QStringLiteral("koe/doubutu_らいおん.wav"), pcm_wav(500));
        box.write(QStringLiteral("koe/tabemono_0.wav"), pcm_wav(500));
        box.write(QStringLiteral("koe/tabemono_ぞう.wav"), pcm_wav(500));
        QStringList lines(48);
        lines[0] = reading;
        QCOMPARE(save_cp932_lines(box.path(QStringLiteral("doubutu_yomi.txt")), lines),
                 SaveStatus::Ok);
        QStringList words(48);
        words[0] = QStringLiteral("ぞう");
        words[1] = QStringLiteral("らいおん");

        const WordVoices voices = WordVoices::load(box.folder(), QStringLiteral("doubutu"), words);
        const Utterance u = voices.for_word(0, QStringLiteral("ぞう"));
        QCOMPARE(u.text, text);
        // When a recording plays, its full path under koe/ is expected; otherwise recording is
        // empty.
        QCOMPARE(u.recording, plays ? box.path(QStringLiteral("koe/") + file) : QString());
    }

    // The recording screen lists what no word of the set plays any more.
    void left_over_recordings_data()
    {
        QTest::addColumn<QStringList>("files"); // under koe/
        // A left-over file named by a word is reported with that word. One named by cell has an
        // empty word and is shown as "#" plus its record number.
        QTest::addColumn<QStringList>("left");  // word (or #record) of each left over
        QTest::newRow("all played")
            << QStringList{"doubutu_ぞう.wav", "doubutu_1.wav"} << QStringList{};
        QTest::newRow("word gone from the set")
            << QStringList{"doubutu_きりん.wav", "doubutu_ぞう.wav"} << QStringList{"きりん"};
        // words[2] is empty, so cell 2 plays nothing and its recording counts as left over.
        QTest::newRow("cell now empty") << QStringList{"doubutu_2.wav"} << QStringList{"#2"};
        // When a word has its own recording, the old cell-numbered file for the same cell is no
        // longer played, so it is left over.
        QTest::newRow("cell's old recording beside the word's own")
            << QStringList{"doubutu_0.wav", "doubutu_ぞう.wav"} << QStringList{"#0"};
        // Only files named exactly "doubutu_" plus a word or cell count. "doubutu_x_…" and
        // "doubutu2_…" belong to other sets and are not listed.
        QTest::newRow("other sets' recordings, however named")
            << QStringList{"doubutu_x_きりん.wav", "doubutu2_きりん.wav", "tabemono_0.wav",
                           "doubutu_x_3.wav"}
            << QStringList{};
    }
    void left_over_recordings()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, left);
        testing::Sandbox box;
        QDir(box.folder()).mkdir(QStringLiteral("koe"));
        for (const QString &file : files)
            box.write(QStringLiteral("koe/") + file, pcm_wav(500));
        QStringList words(48);
        words[0] = QStringLiteral("ぞう");
        words[1] = QStringLiteral("らいおん");
        QStringList found;
        for (const LeftOverRecording &l :
             piyo::left_over_recordings(box.folder(), QStringLiteral("doubutu"), words))
            found << (l.word.isEmpty() ? QStringLiteral("#%1").arg(l.record) : l.word);
        QCOMPARE(found, left);
    }

    // What is no regular file (a link to /dev/zero, a pipe, a folder) is no recording, left
    // over or not. (48 links to /dev/zero were once listed as 48 left-over recordings.)
    void only_files_are_recordings()
    {
        testing::Sandbox box;
        QDir(box.folder()).mkdir(QStringLiteral("koe"));
        box.write(QStringLiteral("koe/doubutu_きりん.wav"), pcm_wav(500));
        // made counts the special files that could be created and also numbers the cell-form
        // names. At least two must exist, because some kinds may be impossible on a given system.
        int made = 0;
        for (const QString &kind : {QStringLiteral("zero"), QStringLiteral("fifo"), QStringLiteral("folder")}) {
            made += testing::make_special_file(kind, box.path(QStringLiteral("koe/doubutu_%1.wav").arg(made)), 1) ? 1 : 0;
            made += testing::make_special_file(kind, box.path(QStringLiteral("koe/doubutu_%1%2.wav").arg(kind).arg(made)), 1) ? 1 : 0;
        }
        QVERIFY(made >= 2);
        QStringList found;
        // Every word is empty here, so any special file taken for a recording, cell-named or not,
        // would show up as left over; only the real きりん file may.
        for (const LeftOverRecording &l :
             piyo::left_over_recordings(box.folder(), QStringLiteral("doubutu"), QStringList(48)))
            found << (l.word.isEmpty() ? QStringLiteral("#%1").arg(l.record) : l.word);
        QCOMPARE(found, QStringList{QStringLiteral("きりん")});
    }

    // A set's name is put in a path as it is: "%1" or "%2" in it is never filled in again,
    // so that set "a%2" and set "a3" never share a recording.
    void recording_paths_keep_the_name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("word");
        QTest::newRow("plain") << "a3" << 3 << "いぬ";
        QTest::newRow("%2 in the name") << "a%2" << 3 << "いぬ";
        QTest::newRow("%1 in the name") << "%1" << 0 << "ねこ";
        QTest::newRow("%1%2 in the name") << "x%1%2" << 47 << "と";
        QTest::newRow("%L1 in the name") << "%L1" << 12 << "う";
    }
    // The expected paths are built by plain concatenation. Set "a%2" with record 3 must give
    // "koe/a%2_3.wav", which differs from set "a3"'s "koe/a3_3.wav"; filling in the %2 would make
    // both "a3_3.wav".
    void recording_paths_keep_the_name()
    {
        QFETCH(QString, name);
        QFETCH(int, record);
        QFETCH(QString, word);
        const QString game = game_folder();
        QCOMPARE(cell_recording_path(game, name, record),
                 game + QStringLiteral("/koe/") + name + u'_' + QString::number(record) + ".wav");
        QCOMPARE(recording_path(game, name, word),
                 game + QStringLiteral("/koe/") + name + u'_' + word + ".wav");
        QCOMPARE(readings_path(game, name), game + u'/' + name + "_yomi.txt");
    }

    void set_names_stay_in_their_folder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("shipped set") << "doubutu" << 47 << "ぞう" << true;
        QTest::newRow("teacher's set") << "くだもの" << 0 << "りんご" << true;
        QTest::newRow("parent folder") << "../doubutu" << 0 << "ぞう" << false;
        QTest::newRow("hidden") << ".." << 0 << "ぞう" << false;
        QTest::newRow("backslash") << "a\\b" << 0 << "ぞう" << false;
        // Each rejected row pairs a bad record with a bad word, so both paths in the loop are
        // expected to be empty.
        QTest::newRow("record past the sheet") << "doubutu" << 48 << "../x" << false;
        QTest::newRow("negative record") << "doubutu" << -1 << "a/b" << false;
    }
    // A rejected name, record or word gives an empty path. An accepted one must lie directly in
    // the game folder's koe folder.
    void set_names_stay_in_their_folder()
    {
        QFETCH(QString, name);
        QFETCH(int, record);
        QFETCH(QString, word);
        QFETCH(bool, allowed);
        for (const QString &path : {cell_recording_path(game_folder(), name, record),
                                    recording_path(game_folder(), name, word)}) {
            QCOMPARE(!path.isEmpty(), allowed);
            if (allowed)
                QCOMPARE(QFileInfo(path).absolutePath(), game_folder() + QStringLiteral("/koe"));
        }
    }

    // A word names its recording's file only where it cannot be taken for a cell, another
    // set's part or a path.
    void words_that_name_recordings_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("can");
        QTest::newRow("hiragana") << "ぞう" << true;
        QTest::newRow("katakana and long mark") << "ケーキ" << true;
        QTest::newRow("empty") << "" << false;
        // A word made only of digits would read as a cell number in a file name like
        // "doubutu_12.wav".
        QTest::newRow("number, a cell's") << "12" << false;
        QTest::newRow("underscore") << "い_ぬ" << false;
        QTest::newRow("slash") << "い/ぬ" << false;
        QTest::newRow("dot first") << ".いぬ" << false;
        QTest::newRow("blank at the end") << "いぬ " << false;
    }
    void words_that_name_recordings()
    {
        QFETCH(QString, word);
        QFETCH(bool, can);
        QCOMPARE(can_name_recording(word), can);
    }

    // A file that is no regular file is no recording: a link to /dev/zero would be read
    // without end and a named pipe would never answer.
    void recordings_only_from_regular_files_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("folder") << "folder";
        // The "huge" kind is a file created with kMaxRecordingBytes passed as its size.
        QTest::newRow("past the size of any recording") << "huge";
    }
    void recordings_only_from_regular_files()
    {
        QFETCH(QString, kind);
        testing::Sandbox box;
        QDir(box.folder()).mkdir(QStringLiteral("koe"));
        const QString path = box.path(QStringLiteral("koe/doubutu_ぞう.wav"));
        // Some kinds cannot be made on every platform, so the test skips instead of failing there.
        if (!testing::special_file_exists_here(kind))
            QSKIP("this system has no such file");
        QVERIFY(testing::make_special_file(kind, path, kMaxRecordingBytes));
        // The time limit also covers WordVoices::load. A read that blocks or never ends would
        // exceed 5 seconds rather than hang silently.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!wav_file_duration_ms(path));
        QStringList words(48);
        words[0] = QStringLiteral("ぞう");
        const WordVoices voices = WordVoices::load(box.folder(), QStringLiteral("doubutu"), words);
        QCOMPARE(voices.for_word(0, QStringLiteral("ぞう")).recording, QString());
        QVERIFY(clock.elapsed() < 5000);
    }

    void switches_default_and_keep_the_records_setting()
    {
        testing::Sandbox box;
        // With no stored settings, reading aloud is on and kana taps are off.
        const SpeechSwitches first = load_speech_switches();
        QVERIFY(first.reading);
        QVERIFY(!first.kana_taps);
        // An unrelated section written beforehand, with CRLF line endings, must survive
        // store_speech_switches, which the last check confirms.
        box.write(QStringLiteral("settings.ini"), "[password]\r\nseiseki_siyou=True\r\n");
        // The fields are reading, kana_taps and voice, in that order, as the checks on the value
        // read back show.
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
