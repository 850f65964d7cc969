// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_save.h"
#include "learner_list.h"
#include "learner_name.h"
#include "records_file.h"
#include "shared_state.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace piyo;

// Lets ReadProblem be a column of the QTest data tables below and be read back with QFETCH.
Q_DECLARE_METATYPE(piyo::ReadProblem)

namespace
{
QByteArray sjis(const QString &text)
{
    // The tests pass only text that encodes in code page 932, so value() always finds a result
    // here.
    return encode_cp932(text).value();
}

QByteArray file_bytes(const QStringList &lines)
{
    // As records_written_byte_for_byte shows, every line ends in CR LF, the last one included.
    return cp932_lines(lines).value();
}
} // namespace

class tst_records_file : public QObject
{
    Q_OBJECT
private slots:
    void records_read_data()
    {
        // A row that expects a reading problem also expects no records: a file that fails to read
        // gives an empty list, not the records read before the failure.
        QTest::addColumn<QString>("text");
        QTest::addColumn<ReadProblem>("problem");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("last"); // the last record's five fields
        const QString one =
            "\"たろう\"\r\n\"2024/05/07\"\r\n\"２年\"\r\n\"ひらがな\"\r\n\"30点\"\r\n";
        const QStringList taro{"たろう", "2024/05/07", "２年", "ひらがな", "30点"};
        QTest::newRow("no records") << "0\r\n" << ReadProblem::None << 0 << QStringList{};
        // Blanks around the count are ignored, so " 0 " reads as 0.
        QTest::newRow("count with blanks") << " 0 \r\n" << ReadProblem::None << 0 << QStringList{};
        QTest::newRow("one record") << "1\r\n" + one << ReadProblem::None << 1 << taro;
        // The five fields of a record may share one line, separated by commas, or take one line
        // each as in one, and both shapes may mix in one file; "" reads as an empty field.
        QTest::newRow("fields on one line")
            << "2\r\n\"\",\"d\",\"１年\",\"カタカナ\",\"0点\"\r\n" + one << ReadProblem::None << 2
            << taro;
        QTest::newRow("comma inside a field")
            << "1\r\n\"a,b\",\"d\",\"１年\",\"カタカナ\",\"0点\"\r\n"
            << ReadProblem::None << 1 << QStringList{"a,b", "d", "１年", "カタカナ", "0点"};
        // Only as many records as the count are read, and items after them raise no problem.
        QTest::newRow("items after the count not read") << "1\r\n" + one + "\"extra\"\r\n"
                                                        << ReadProblem::None << 1 << taro;
        // An unquoted field keeps a double quote inside it as part of its text.
        QTest::newRow("double quote inside an unquoted field")
            << "1\r\nta\"ro\r\n\"d\"\r\n\"１年\"\r\n\"カタカナ\"\r\n\"0点\"\r\n"
            << ReadProblem::None << 1 << QStringList{"ta\"ro", "d", "１年", "カタカナ", "0点"};
        QTest::newRow("empty text") << "" << ReadProblem::CountNotNumber << 0 << QStringList{};
        QTest::newRow("count a word") << "x\r\n"
                                      << ReadProblem::CountNotNumber << 0 << QStringList{};
        // Counts above 100 and below 0 are refused as out of range rather than clamped.
        QTest::newRow("count past 100") << "101\r\n"
                                        << ReadProblem::CountOutOfRange << 0 << QStringList{};
        QTest::newRow("negative count") << "-1\r\n"
                                        << ReadProblem::CountOutOfRange << 0 << QStringList{};
        // A record needs all five items: four are too few, and so is a count of 2 followed by only
        // one record.
        QTest::newRow("four of five items") << "1\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n"
                                            << ReadProblem::TooFewItems << 0 << QStringList{};
        QTest::newRow("second record missing")
            << "2\r\n" + one << ReadProblem::TooFewItems << 0 << QStringList{};
    }
    void records_read()
    {
        QFETCH(QString, text);
        QFETCH(ReadProblem, problem);
        QFETCH(int, count);
        QFETCH(QStringList, last);
        // parse_records takes text already decoded, so these rows test the format apart from the
        // code page.
        const RecordsRead read = parse_records(text);
        QCOMPARE(read.problem, problem);
        QCOMPARE(read.records.size(), count);
        if (count > 0) {
            // Only the last record's fields are checked; with a count of 0 there is none.
            const Record &r = read.records.last();
            // A Record iterates over its five fields in order, so copying them into a list
            // compares them all at once.
            QCOMPARE(QStringList(r.begin(), r.end()), last);
        }
        // Saved again, as every new score saves them, the records read back unchanged.
        const QString saved = decode_cp932(file_bytes(records_lines(read.records))).value();
        QCOMPARE(parse_records(saved).records, read.records);
    }

    void records_file_status()
    {
        QTemporaryDir dir;
        // A file that is not there is marked missing, with no problem and no records, so it can be
        // told apart from a file that fails to read.
        const RecordsRead missing = read_records_file(dir.filePath("none.dat"));
        QVERIFY(missing.missing);
        QCOMPARE(missing.problem, ReadProblem::None);
        QVERIFY(missing.records.isEmpty());

        QFile bad(dir.filePath("bad.dat"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // A lone lead byte followed by a quote cannot be completed into a character, so the file
        // is refused as not code page 932.
        bad.write("1\r\n\"\x82\"\r\n");
        bad.close();
        QCOMPARE(read_records_file(bad.fileName()).problem, ReadProblem::NotCp932);

        // A copy that stopped inside a character is told as cut short, not as written wrong.
        QFile cut(dir.filePath("cut.dat"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The file promises two records and ends right after a lead byte; the byte cut off at the
        // end, not the missing second record, makes it CutShort.
        cut.write("2\r\n\"\x82\xbd\x82\xeb\x82\xa4\"\r\n\"2024/05/07\"\r\n\"\x82");
        cut.close();
        QCOMPARE(read_records_file(cut.fileName()).problem, ReadProblem::CutShort);
        QVERIFY(unreadable_file_message("cut.dat", ReadProblem::CutShort)
                    .join(u'\n')
                    .contains(QStringLiteral("途中で切れて")));

        // A folder in the file's place is told as a folder, not as a file kept from being read.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("piyomoji.dat")));
        // Any problem is accepted for a folder here; what is checked is the message it leads to.
        const RecordsRead folder = read_records_file(dir.filePath("piyomoji.dat"));
        QVERIFY(folder.problem != ReadProblem::None);
        const QString told = unreadable_file_message("piyomoji.dat", folder.problem).join(u'\n');
        QVERIFY2(told.contains(QStringLiteral("同じ名前のフォルダ")) && !told.contains(QStringLiteral("読む許可")),
                 qPrintable(told));
    }

    void records_written_byte_for_byte()
    {
        // An empty list is written as just its count line.
        QCOMPARE(file_bytes(records_lines({})), QByteArray("0\r\n"));
        const QList<Record> two = {
            Record{"", "2024/05/07", "１年", "ひらがな", "0点"},
            Record{"はな,こ", "24/05/07", "６年", "ひらがなとカタカナ", "100点"},
        };
        // Every field gets its own line inside double quotes, an empty one too, and a comma in a
        // name stays inside the quotes; ASCII parts such as "0" and "100" stay single bytes next
        // to the encoded text.
        const QByteArray expected = "2\r\n\"\"\r\n\"2024/05/07\"\r\n\"" + sjis("１年") +
                                    "\"\r\n\"" + sjis("ひらがな") + "\"\r\n\"0" + sjis("点") +
                                    "\"\r\n\"" + sjis("はな,こ") + "\"\r\n\"24/05/07\"\r\n\"" +
                                    sjis("６年") + "\"\r\n\"" + sjis("ひらがなとカタカナ") +
                                    "\"\r\n\"100" + sjis("点") + "\"\r\n";
        QCOMPARE(file_bytes(records_lines(two)), expected);
        // And back, field for field.
        const RecordsRead read = parse_records(decode_cp932(expected).value());
        QCOMPARE(read.records, two);
    }

    void quote_in_a_name_keeps_the_file_readable()
    {
        // ASCII double quotes become full-width ones, so a stored name never holds a quote that
        // would end its quoted field early.
        const QString stored = storable_name(QStringLiteral("\"たろ\"う"));
        QCOMPARE(stored, QStringLiteral("＂たろ＂う"));
        const QList<Record> records = {Record{stored, "d", "１年", "カタカナ", "10点"}};
        // Joined without a CR LF after the last line, the text still reads as a whole record.
        const RecordsRead read = parse_records(records_lines(records).join("\r\n"));
        QCOMPARE(read.records, records);
    }

    void score_text_is_points()
    {
        // A score is the number of right answers out of ten, at ten points each: 0 gives "0点" and
        // 10 gives "100点".
        QCOMPARE(score_text(0), QStringLiteral("0点"));
        QCOMPARE(score_text(10), QStringLiteral("100点"));
    }

    void current_file_data()
    {
        QTest::addColumn<bool>("solo");
        QTest::addColumn<QString>("learner");
        QTest::addColumn<QString>("file");
        // The shared file is used unless solo_learner is set and a learner's name is given; solo
        // with an empty name falls back to it.
        QTest::newRow("everyone") << false << ""
                                  << "piyomoji.dat";
        QTest::newRow("own learner") << true << "たろう"
                                     << "たろう.dat";
        QTest::newRow("learner screen closed by its close box") << true << ""
                                                                << "piyomoji.dat";
    }
    void current_file()
    {
        QFETCH(bool, solo);
        QFETCH(QString, learner);
        QFETCH(QString, file);
        // These writes to shared state outlive the test; records_file_only_for_a_storable_name
        // sets both fields again before it reads them.
        shared_state().solo_learner = solo;
        shared_state().learner_name = learner;
        QCOMPARE(current_records_file_name(), file);
    }

    void learner_list_read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ReadProblem>("problem");
        QTest::addColumn<QStringList>("names");
        // The learner list writes its count with a blank on either side and one name per line.
        QTest::newRow("empty list") << " 0 \r\n" << ReadProblem::None << QStringList{};
        QTest::newRow("three") << " 3 \r\nたろう\r\nはな こ\r\nＪＩＲＯ\r\n"
                               << ReadProblem::None << QStringList{"たろう", "はな こ", "ＪＩＲＯ"};
        // A count without blanks reads as well, and lines after the counted names are ignored.
        QTest::newRow("count without blanks, extra lines") << "1\r\na\r\nb\r\n"
                                                           << ReadProblem::None << QStringList{"a"};
        QTest::newRow("empty file") << "" << ReadProblem::CountNotNumber << QStringList{};
        QTest::newRow("count a word") << "three\r\n"
                                      << ReadProblem::CountNotNumber << QStringList{};
        QTest::newRow("negative count") << " -1 \r\n"
                                        << ReadProblem::CountOutOfRange << QStringList{};
        // The reader cannot hold 32768, so it reads as no number at all, while -1 is a number and
        // is refused as out of range.
        QTest::newRow("count past the reader's range") << " 32768 \r\n"
                                                       << ReadProblem::CountNotNumber << QStringList{};
        QTest::newRow("fewer names than counted") << " 2 \r\na\r\n"
                                                  << ReadProblem::TooFewItems << QStringList{};
        QStringList many;
        for (int i = 1; i <= 101; ++i)
            many << QStringLiteral("せいと%1").arg(i);
        // Reading does not cap the learner list at 100 as it does records; the limit on how many
        // learners may be added is checked in full_learner_list_takes_no_more.
        QTest::newRow("101 names") << " 101 \r\n" + many.join("\r\n") + "\r\n"
                                   << ReadProblem::None << many;
        // Blank lines and an extra CR before CR LF between names are skipped.
        QTest::newRow("blank lines and CR CR LF between names")
            << " 2 \r\r\n\r\nたろう\r\r\n\r\n\r\nはなこ\r\r\n"
            << ReadProblem::None << QStringList{"たろう", "はなこ"};
        // A quoted name keeps its comma, CR LF and edge blanks, and loses only the quotes.
        QTest::newRow("quoted names with a comma, a line end, blanks")
            << " 2 \r\n\"a,b\"\r\n\" c\r\nd \"\r\n"
            << ReadProblem::None << QStringList{"a,b", " c\r\nd "};
    }
    void learner_list_read()
    {
        QFETCH(QString, text);
        QFETCH(ReadProblem, problem);
        QFETCH(QStringList, names);
        const LearnersRead read = parse_learner_list(text);
        QCOMPARE(read.problem, problem);
        QCOMPARE(read.names, names);
        // Saved again, as adding or removing a learner saves them, the names read back unchanged.
        const QString saved = decode_cp932(file_bytes(learner_list_lines(read.names))).value();
        QCOMPARE(parse_learner_list(saved).names, read.names);
    }

    void learner_list_written_byte_for_byte()
    {
        // A fresh learner list and a fresh learner's records file both hold only the count line "
        // 0 ".
        QCOMPARE(file_bytes(learner_list_lines({})), QByteArray(" 0 \r\n"));
        QCOMPARE(file_bytes(new_learner_records_lines()), QByteArray(" 0 \r\n"));
        QCOMPARE(file_bytes(learner_list_lines({"a", "b", "c"})),
                 QByteArray(" 3 \r\na\r\nb\r\nc\r\n"));
        QCOMPARE(file_bytes(learner_list_lines({"たろう"})), " 1 \r\n" + sjis("たろう") + "\r\n");
        // A learner's new file reads as a records file with no records.
        const RecordsRead read = parse_records(new_learner_records_lines().join("\r\n") + "\r\n");
        QCOMPARE(read.problem, ReadProblem::None);
        QVERIFY(read.records.isEmpty());
    }

    void learner_names_data()
    {
        QTest::addColumn<QString>("name");
        // Each name is checked against the existing learners はなこ and jiro in learner_names.
        QTest::addColumn<bool>("accepted");
        QTest::newRow("hiragana") << "たろう" << true;
        QTest::newRow("inner blank") << "はな こ" << true;
        QTest::newRow("full-width letters and symbols") << "ＴＡＲＯ／＊" << true;
        // A device name is refused only as the whole part before the first dot, in any case and
        // even with blanks before the dot; COM1 and lpt9 are refused while COM0 passes.
        QTest::newRow("COM0 is no device") << "COM0" << true;
        QTest::newRow("CON inside a longer name") << "CONAN" << true;
        QTest::newRow("device name after the dot") << "taro.con" << true;
        // Longer names that only begin with a reserved name, such as piyomoji2, pass.
        QTest::newRow("longer than a program file") << "piyomoji2" << true;
        QTest::newRow("empty") << "" << false;
        // Each of these characters refuses the name wherever it stands; the row name shows it, as
        // "holds ?" for "た?ろう".
        for (const char *c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|", ",", "\t"}) {
            QTest::newRow(qPrintable(QStringLiteral("holds %1").arg(QLatin1String(c))))
                << QStringLiteral("た%1ろう").arg(QLatin1String(c)) << false;
        }
        QTest::newRow("leading double quote") << "\"たろう" << false;
        QTest::newRow("not code page 932") << "🐣たろう" << false;
        QTest::newRow("CON") << "CON" << false;
        QTest::newRow("con with extension") << "con.txt" << false;
        QTest::newRow("Nul with two extensions") << "Nul.tar.gz" << false;
        QTest::newRow("aux blank before the dot") << "aux .x" << false;
        QTest::newRow("PRN") << "prn" << false;
        QTest::newRow("COM1") << "COM1" << false;
        QTest::newRow("lpt9") << "lpt9" << false;
        // Names of the program's own files are refused in any case: the shared records file, the
        // learner list, the picture set and the sound.
        QTest::newRow("shared records file") << "piyomoji" << false;
        QTest::newRow("learner list, other case") << "PiyoSiyou" << false;
        QTest::newRow("already a learner") << "はなこ" << false;
        // Everyone together goes by this name: a child of the name could not be told apart.
        QTest::newRow("everyone's name") << "みんな" << false;
        QTest::newRow("everyone's name in katakana") << "ミンナ" << true;
        QTest::newRow("everyone's name in a longer one") << "みんなみ" << true;
        // Existing learners are matched regardless of case, so JIRO clashes with jiro.
        QTest::newRow("already a learner, other case") << "JIRO" << false;
        // Two dots in a row are refused anywhere in the name, while a single dot inside passes.
        QTest::newRow("two dots") << ".." << false;
        QTest::newRow("two dots inside") << "a..b" << false;
        QTest::newRow("one dot inside") << "た.ろう" << true;
        // DEL and C1 controls such as U+0085 are refused like tab and CR.
        QTest::newRow("control character") << "たろう\x7f" << false;
        QTest::newRow("C1 control character") << QStringLiteral("た\u0085ろう") << false;
        QTest::newRow("picture set") << "Doubutu" << false;
        QTest::newRow("sound") << "seikai" << false;
        // 80 kanji are 240 bytes of UTF-8; with ".dat" and a save's ".XXXXXX" they fit in 255.
        QTest::newRow("80 kanji") << QString(80, QChar(0x5B66)) << true;
        // The limit is 244 bytes of UTF-8: 81 kanji are 243 bytes and pass, 82 are 246 and fail,
        // 244 letters pass and 245 fail; 244 plus ".dat" plus ".XXXXXX" is 255.
        QTest::newRow("81 kanji") << QString(81, QChar(0x5B66)) << true;
        QTest::newRow("82 kanji") << QString(82, QChar(0x5B66)) << false;
        QTest::newRow("244 letters") << QString(244, u'a') << true;
        QTest::newRow("245 letters") << QString(245, u'a') << false;
    }
    void learner_names()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // The two names given here are the learners already in the list.
        const auto refusal = learner_name_refusal(name, {"はなこ", "jiro"});
        QCOMPARE(!refusal.has_value(), accepted);
        // Every refusal is a non-empty list of message lines that can be shown in code page 932.
        if (refusal) {
            QVERIFY(!refusal->isEmpty());
            QVERIFY(is_cp932_encodable(refusal->join(u'\n')));
        }
    }

    // The longest names taken get their records file, with room for a save's copy beside it,
    // on the disk the test runs on (under Wine: the Linux disk under drive Z:, as a Linux file
    // server under a school's share).
    void longest_names_taken_name_a_file_data()
    {
        QTest::addColumn<QString>("name");
        // Each name is exactly 244 bytes of UTF-8: 243 + 1, 244 × 1, and 40 × 3 + 124.
        QTest::newRow("81 kanji and a letter") << QString(81, QChar(0x5B66)) + u'a';
        QTest::newRow("244 letters") << QString(244, u'a');
        QTest::newRow("40 kana and 124 letters") << QString(40, QChar(0x3042)) + QString(124, u'b');
    }
    void longest_names_taken_name_a_file()
    {
        QFETCH(QString, name);
        // Taken as it is and refused with one more letter, so each name sits exactly at the limit.
        QVERIFY(!learner_name_refusal(name, {}).has_value());
        QVERIFY(learner_name_refusal(name + u'x', {}).has_value());
        QTemporaryDir dir;
        // Writing through save_file_atomically makes the system accept the longest file name and
        // also its save's temporary copy.
        const QString file = dir.filePath(learner_records_file_name(name).value());
        QVERIFY(save_file_atomically(file, file_bytes(new_learner_records_lines())));
        QVERIFY(QFile::exists(file));
    }

    void full_learner_list_takes_no_more()
    {
        QStringList full;
        for (int i = 0; i < kMaxLearners; ++i)
            full << QString::number(i);
        // The last 100 names and a list one short of kMaxLearners both still accept a new name;
        // only a full list refuses it.
        QVERIFY(learner_name_refusal("たろう", full.mid(kMaxLearners - 100)) == std::nullopt);
        QVERIFY(learner_name_refusal("たろう", full.mid(1)) == std::nullopt);
        QVERIFY(learner_name_refusal("たろう", full).has_value());
    }

    void records_file_only_for_a_storable_name_data()
    {
        QTest::addColumn<QString>("name");
        // Entries such as paths, drive prefixes, a server share, device names, the program's own
        // file names, ".." and control characters get no records file.
        QTest::addColumn<QString>("file"); // empty: none
        QTest::newRow("plain") << "たろう" << "たろう.dat";
        QTest::newRow("blank inside") << "はな こ" << "はな こ.dat";
        // Entries a hand-edited learner list may hold.
        for (const char *name : {"", "../x", "..\\x", "/abs/x", "C:x", "c:", "\\\\server\\x",
                                 "CON", "nul.txt", "piyomoji", "PIYOSIYOU", "sonota2", "matigai",
                                 "..", "x\ty", "a\rb"})
            QTest::newRow(name) << QString::fromUtf8(name) << QString();
    }
    void records_file_only_for_a_storable_name()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(learner_records_file_name(name).value_or(QString()), file);
        shared_state().solo_learner = true;
        shared_state().learner_name = name;
        // With solo on, a name that gives no file still falls back to the shared records file.
        QCOMPARE(current_records_file_name(), file.isEmpty() ? kSharedRecordsFile : file);
    }
};

// Runs without a GUI: this file builds no widgets.
QTEST_GUILESS_MAIN(tst_records_file)
#include "tst_records_file.moc"
