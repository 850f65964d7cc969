// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"
#include "folder_lock.h"
#include "picture_cells.h"
#include "picture_set.h"
#include "quiz_rules.h"
#include "spelling.h"
#include "test_support.h"
#include "text_file.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>

using namespace piyo;

namespace
{

// One record as it is written in a list file (the mark as text, so bad ones can be made).
struct Record {
    // The mark is kept as text so that a row can hold "x", "1.5", "32768" or an empty mark;
    // reads_words compares it through toShort().
    QString kind;
    QString hiragana;
    QString katakana;
};

// 48 distinct records; record k's hiragana starts with the k-th kana after "あ".
QList<Record> sample_records()
{
    // Record k has mark k % 2, so marks alternate 0 and 1 and record 47 has 1; record 0 is
    // "0,あん,アン". Every name is one kana plus ん or ン, so each record has the same byte length in a
    // given encoding.
    QList<Record> records;
    for (int k = 0; k < kSetWords; ++k) {
        const QChar hira(u'あ' + k);
        const QChar kata(u'ア' + k);
        records.append({QString::number(k % 2), QString(hira) + u'ん', QString(kata) + u'ン'});
    }
    return records;
}

// Wraps a name in quoted() only when it holds a comma, so a field separator inside a name
// survives, as in the "quoted name keeps its comma" row. Names without a comma are written bare.
QString field(const QString &text)
{
    return text.contains(u',') ? quoted(text) : text;
}

// Writes each record as mark, hiragana and katakana joined by commas, then line_end. The default
// is CR LF and the LF row passes "\n". The last record also gets a line end.
QString one_record_a_line(const QList<Record> &records, const QString &line_end = "\r\n")
{
    QString text;
    for (const Record &r : records)
        text += r.kind + u',' + field(r.hiragana) + u',' + field(r.katakana) + line_end;
    return text;
}

// Puts every field on its own CR LF line, three lines per record, so the reader must take records
// from a flat stream of fields rather than from lines.
QString one_field_a_line(const QList<Record> &records)
{
    QString text;
    for (const Record &r : records)
        text += r.kind + "\r\n" + field(r.hiragana) + "\r\n" + field(r.katakana) + "\r\n";
    return text;
}

// Joins all 144 fields (48 records of three) with commas and no line end at all, not even after
// the last field.
QString all_on_one_line(const QList<Record> &records)
{
    QStringList fields;
    for (const Record &r : records)
        fields << r.kind << field(r.hiragana) << field(r.katakana);
    return fields.join(u',');
}

// Takes the encoded bytes directly; every sample name is plain kana, so these tests expect the
// encoding to succeed.
QByteArray cp932(const QString &text)
{
    return encode_cp932(text).value();
}

// Encodes a white RGB32 picture of the given size as a BMP in memory. 800x600 is the size the
// loader accepts; other sizes feed the size error rows.
QByteArray sheet_bytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

// Only the header of a BMP, claiming a size its missing pixels do not have.
QByteArray sheet_header(qint32 width, qint32 height)
{
    // Keeps the first 54 bytes of a 1x1 BMP, which are the file header and the info header. It
    // then overwrites the little-endian width at offset 18 and the height at offset 22, so the
    // claimed size can be learned only from the header.
    QByteArray bytes = sheet_bytes(1, 1).first(54);
    qToLittleEndian(width, bytes.data() + 18);
    qToLittleEndian(height, bytes.data() + 22);
    return bytes;
}

// The sheet size every loading test places; a list of the 48 sample records in code page 932 goes
// with it to make a set that loads.
QByteArray good_sheet()
{
    return sheet_bytes(800, 600);
}
QByteArray good_list()
{
    return cp932(one_record_a_line(sample_records()));
}

// Stands for "make a folder of this name" in a table of file contents.
const QByteArray kFolder = "<folder>";

// Handles three cases by contents. A null array writes nothing, so the file stays missing. kFolder
// makes a directory of that name. Anything else is written as a file, and a failed open or short
// write fails the test. A failed QVERIFY here returns only from place(), so the calling test goes
// on running.
void place(const QTemporaryDir &dir, const QString &name, const QByteArray &contents)
{
    if (contents.isNull())
        return;
    if (contents == kFolder) {
        QVERIFY(QDir(dir.path()).mkdir(name));
        return;
    }
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

// A RandomSource whose next() always returns the value it was built with and whose restart does
// nothing. This fixes the category 2 draw between sonota1 and sonota2 by the test row alone.
class FixedRandom final : public RandomSource
{
public:
    explicit FixedRandom(double value) : m_value(value) {}
    void restart_from_clock() override {}
    double next() override { return m_value; }

private:
    double m_value;
};

// Characters a shipped hiragana name may use, checked by only_from. The katakana board also holds
// the long vowel mark, which the hiragana board lacks.
const QString kHiraganaBoard = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽっゃゅょ");
const QString kKatakanaBoard = QStringLiteral(
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポッャュョー");

// Returns false for an empty word, so a blank cell in a shipped set fails the check even though
// std::all_of is true on an empty range.
bool only_from(const QString &word, const QString &board)
{
    return !word.isEmpty() &&
           std::all_of(word.begin(), word.end(), [&](QChar c) { return board.contains(c); });
}

// The four sets read from PIYO_DATA_DIR. They are the same base names category_files gives for
// categories 0, 1 and 2.
const QStringList kShippedSets = {"doubutu", "tabemono", "sonota1", "sonota2"};

} // namespace

// Lets QList<Record> serve as a QTest data column in reads_words_data.
Q_DECLARE_METATYPE(QList<Record>)

class tst_picture_set : public QObject
{
    Q_OBJECT
private slots:
    // The rows pin the draw threshold for category 2: 0.4999 still gives sonota1, and 0.5 gives
    // sonota2. Categories 0 and 1 get their single set even with a draw of 0.9.
    void category_files_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<double>("random01");
        QTest::addColumn<QString>("base");
        QTest::newRow("animals") << 0 << 0.9 << "doubutu";
        QTest::newRow("food") << 1 << 0.9 << "tabemono";
        QTest::newRow("things, low draw") << 2 << 0.0 << "sonota1";
        QTest::newRow("things, just under half") << 2 << 0.4999 << "sonota1";
        QTest::newRow("things, half") << 2 << 0.5 << "sonota2";
        QTest::newRow("things, high draw") << 2 << 0.9999 << "sonota2";
    }
    // Both names come from one base: the sheet adds .bmp and the list adds .txt.
    void category_files()
    {
        QFETCH(int, category);
        QFETCH(double, random01);
        QFETCH(QString, base);
        const PictureSetFiles files = piyo::category_files(category, random01);
        QCOMPARE(files.sheet, base + ".bmp");
        QCOMPARE(files.list, base + ".txt");
    }

    // Each row is a list text and the 48 records it must read as. The records-after row adds a
    // 49th record, a one-field line and an empty record, and none of these may change the result
    // or raise an error.
    void reads_words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Record>>("expected");
        const QList<Record> records = sample_records();
        QTest::newRow("one record a line") << one_record_a_line(records) << records;
        QTest::newRow("one field a line") << one_field_a_line(records) << records;
        QTest::newRow("all on one line") << all_on_one_line(records) << records;
        QTest::newRow("LF line ends") << one_record_a_line(records, "\n") << records;
        QTest::newRow("records after the 48th ignored")
            << one_record_a_line(records) + "1,ほか,ホカ\r\nx\r\n,,\r\n"
            << records;

        // Record 7 holds commas inside both names. field() quotes them, so the reader must not
        // split there.
        QList<Record> with_comma = records;
        with_comma[7].hiragana = "ぞう,さん";
        with_comma[7].katakana = "ゾウ,サン";
        QTest::newRow("quoted name keeps its comma") << one_record_a_line(with_comma) << with_comma;
    }
    // Writes the row's text in code page 932 next to a good sheet, then loads category 0 with draw
    // 0.0, which names doubutu.
    void reads_words()
    {
        QFETCH(QString, text);
        QFETCH(QList<Record>, expected);
        QTemporaryDir dir;
        place(dir, "doubutu.bmp", good_sheet());
        place(dir, "doubutu.txt", cp932(text));

        FixedRandom random(0.0);
        const PictureSetLoad load = load_picture_set(dir.path(), 0, random);
        QVERIFY2(load.set, qPrintable(load.error));
        QCOMPARE(load.set->sheet.size(), QSize(800, 600));
        const WordTable &words = load.set->words;
        // Record k lands in column k / 6, row k % 6; for example, record 13 lands in column 2, row
        // 1. The mark is compared with the number that toShort() makes of its text.
        for (int k = 0; k < kSetWords; ++k) {
            QCOMPARE(words.hiragana_words[k / 6][k % 6], expected[k].hiragana);
            QCOMPARE(words.katakana_words[k / 6][k % 6], expected[k].katakana);
            QCOMPARE(words.word_kinds[k / 6][k % 6], expected[k].kind.toShort());
        }
        // The layout spelled out: down the first column, then on to the next.
        QCOMPARE(words.hiragana_words[0][5], expected[5].hiragana);
        QCOMPARE(words.hiragana_words[1][0], expected[6].hiragana);
        QCOMPARE(words.hiragana_words[7][5], expected[47].hiragana);
    }

    // Each row sets what is on disk and the one message expected. Rows with two faults show which
    // fault is reported first.
    void rejects_bad_files_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<double>("random01");
        QTest::addColumn<QByteArray>("sheet"); // null: no file
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("error");

        // A null array, so place() leaves that file out.
        const QByteArray none;
        const QList<Record> records = sample_records();
        // Returns the good list with only record k's mark replaced by the given text.
        const auto list_with = [&](int k, const QString &kind) {
            QList<Record> changed = records;
            changed[k].kind = kind;
            return cp932(one_record_a_line(changed));
        };
        // Takes records 0 to 46. short_and_bad_mark also sets a bad mark on record 1 of this list,
        // which is one record short.
        const QList<Record> only_47 = records.first(47);
        QList<Record> empty_name = records;
        empty_name[10].hiragana.clear();
        QList<Record> short_and_bad_mark = only_47;
        short_and_bad_mark[1].kind = "x";

        // The message shared by every row whose list yields fewer than 48 full records: too few
        // lines, a trailing blank line, a record missing its katakana, or an empty name.
        const QString too_few = "doubutu.txt のことばが 48 こそろっていません。";
        QTest::newRow("nothing there: the sheet is told first")
            << 0 << 0.0 << none << none << "doubutu.bmp がみつかりません。";
        QTest::newRow("sheet not a picture") << 0 << 0.0 << QByteArray("BM not really")
                                             << good_list() << "doubutu.bmp がよみこめません。";
        // The first 4096 bytes keep a valid 800x600 header but lose most of the pixels, so the
        // size check passes and decoding must still fail.
        QTest::newRow("sheet cut off after its first rows")
            << 0 << 0.0 << good_sheet().first(4096) << good_list()
            << "doubutu.bmp がよみこめません。";
        // A wrong size with no list at all gives the size message, so the sheet is checked fully
        // before the list is looked for.
        QTest::newRow("sheet 640x480, told before the missing list")
            << 0 << 0.0 << sheet_bytes(640, 480) << none
            << "doubutu.bmp のおおきさが 800×600 ではありません。";
        QTest::newRow("sheet one row short") << 0 << 0.0 << sheet_bytes(800, 599) << good_list()
                                             << "doubutu.bmp のおおきさが 800×600 ではありません。";
        // Told by its header, without decoding the gigabyte the header claims.
        QTest::newRow("header of a 16000x16000 sheet")
            << 0 << 0.0 << sheet_header(16000, 16000) << good_list()
            << "doubutu.bmp のおおきさが 800×600 ではありません。";
        QTest::newRow("list missing")
            << 0 << 0.0 << good_sheet() << none << "doubutu.txt がみつかりません。";
        QTest::newRow("list cannot be opened")
            << 0 << 0.0 << good_sheet() << kFolder << "doubutu.txt がよみこめません。";
        // A lone 0x82 after 48 good records is a lead byte with nothing after it. The encoding
        // check therefore covers the whole file, not only the records that are read.
        QTest::newRow("list not code page 932, even after 48 good records")
            << 0 << 0.0 << good_sheet() << good_list() + "\x82"
            << "doubutu.txt のもじが よめません（シフトJIS で かかれていません）。";
        // A copy that stopped early mostly stops inside a character of two bytes: what is
        // wrong is the missing words, not the way they are written.
        const QString cut_at_20 = "doubutu.txt が とちゅうで きれています。ことばが 48 こ "
                                  "そろっていません（よめたのは 20 こ です）。";
        // In code page 932 each sample record is 13 bytes: the mark, two commas, four two-byte
        // kana and CR LF. So 20 * 13 + 3 = 263 bytes keep records 1 to 20 whole, then "0," and the
        // first of the two bytes of word 21's first kana.
        const qsizetype cp932_record = good_list().size() / kSetWords; // "0,あん,アン" CR LF
        QTest::newRow("list cut inside the first kana of word 21")
            << 0 << 0.0 << good_sheet() << good_list().first(20 * cp932_record + 3) << cut_at_20;
        // The same cut in UTF-8. A record is 17 bytes because kana take three bytes each, so 20 *
        // 17 + 3 = 343 bytes end after the first byte of word 21's first kana. The expected
        // message is the cut-off one again, not the encoding one.
        const QByteArray utf8 = one_record_a_line(records).toUtf8();
        QTest::newRow("UTF-8 list cut inside the first kana of word 21")
            << 0 << 0.0 << good_sheet() << utf8.first(20 * (utf8.size() / kSetWords) + 3)
            << cut_at_20;
        QTest::newRow("47 records")
            << 0 << 0.0 << good_sheet() << cp932(one_record_a_line(only_47)) << too_few;
        // The trailing blank line does not count as a 48th record.
        QTest::newRow("47 records and a blank line")
            << 0 << 0.0 << good_sheet() << cp932(one_record_a_line(only_47) + "\r\n") << too_few;
        // The 48th line has a mark and hiragana but no katakana, so it is not a full record.
        QTest::newRow("last record without katakana")
            << 0 << 0.0 << good_sheet() << cp932(one_record_a_line(only_47) + "1,ん\r\n")
            << too_few;
        // Record 10's hiragana is empty while its katakana is not; a record like that does not
        // count as a word.
        QTest::newRow("a record with an empty name")
            << 0 << 0.0 << good_sheet() << cp932(one_record_a_line(empty_name)) << too_few;
        QTest::newRow("a missing word is told before a bad mark")
            << 0 << 0.0 << good_sheet() << cp932(one_record_a_line(short_and_bad_mark)) << too_few;
        // The message numbers records from 1: a bad mark at index 2 is reported as the 3rd, and
        // one at index 47 as the 48th.
        QTest::newRow("mark is a word")
            << 0 << 0.0 << good_sheet() << list_with(2, "いち")
            << "doubutu.txt の 3 ばんめの しるし（かず）が ただしくありません。";
        QTest::newRow("mark is a fraction")
            << 0 << 0.0 << good_sheet() << list_with(47, "1.5")
            << "doubutu.txt の 48 ばんめの しるし（かず）が ただしくありません。";
        // 32768 is one past the largest signed 16-bit value, so a mark that does not fit in 16
        // bits is refused.
        QTest::newRow("mark past 16 bits")
            << 0 << 0.0 << good_sheet() << list_with(0, "32768")
            << "doubutu.txt の 1 ばんめの しるし（かず）が ただしくありません。";
        QTest::newRow("mark empty")
            << 0 << 0.0 << good_sheet() << list_with(20, "")
            << "doubutu.txt の 21 ばんめの しるし（かず）が ただしくありません。";
        // With nothing on disk, category 1 reports tabemono's sheet. Category 2 with draw 0.7
        // reports sonota2's list, which shows that the loader's draw and category_files agree.
        QTest::newRow("food names its own file")
            << 1 << 0.9 << none << none << "tabemono.bmp がみつかりません。";
        QTest::newRow("everyday things: the draw picks the second set")
            << 2 << 0.7 << good_sheet() << none << "sonota2.txt がみつかりません。";
    }
    // Places the files under the names category_files gives for the row's draw, then loads with a
    // FixedRandom of the same draw, so both pick the same set. The load must give no set and
    // exactly the row's message.
    void rejects_bad_files()
    {
        QFETCH(int, category);
        QFETCH(double, random01);
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, list);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const PictureSetFiles files = piyo::category_files(category, random01);
        place(dir, files.sheet, sheet);
        place(dir, files.list, list);

        FixedRandom random(random01);
        const PictureSetLoad load = load_picture_set(dir.path(), category, random);
        QVERIFY(!load.set);
        QCOMPARE(load.error, error);
    }

    // What is no regular file is not read, and never waited on: a named pipe or a link to
    // /dev/zero in place of a set's file. The set's own files are told as unreadable; the
    // files beside them are passed over, as when they are missing.
    void only_regular_files_are_read_data()
    {
        // Each kind replaces one file. In place of the set's sheet or list it gives the unreadable
        // message; in place of doubutu_4x.png or doubutu_hoka.txt the error stays empty and the
        // set loads.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error"); // empty: the set loads
        for (const char *kind : {"fifo", "zero", "folder"}) {
            QTest::newRow(qPrintable(QStringLiteral("sheet: %1").arg(QLatin1String(kind))))
                << "doubutu.bmp" << kind << "doubutu.bmp がよみこめません。";
            QTest::newRow(qPrintable(QStringLiteral("list: %1").arg(QLatin1String(kind))))
                << "doubutu.txt" << kind << "doubutu.txt がよみこめません。";
            QTest::newRow(qPrintable(QStringLiteral("large sheet: %1").arg(QLatin1String(kind))))
                << "doubutu_4x.png" << kind << QString();
            QTest::newRow(qPrintable(QStringLiteral("other names: %1").arg(QLatin1String(kind))))
                << "doubutu_hoka.txt" << kind << QString();
        }
    }
    // The good file is removed first so that make_special_file can create the pipe, link or folder
    // in its place; systems without that kind skip the row. The 5000 ms bound fails a load that
    // blocked on a pipe with no writer or kept reading /dev/zero.
    void only_regular_files_are_read()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QTemporaryDir dir;
        place(dir, "doubutu.bmp", good_sheet());
        place(dir, "doubutu.txt", good_list());
        QFile::remove(dir.filePath(file));
        if (!testing::special_file_exists_here(kind))
            QSKIP("this system has no such file");
        QVERIFY(testing::make_special_file(kind, dir.filePath(file), 0));
        QElapsedTimer clock;
        clock.start();
        // Uses the overload that takes the two file names directly, with no category or random
        // draw.
        const PictureSetLoad load = load_picture_set(dir.path(), {"doubutu.bmp", "doubutu.txt"});
        QCOMPARE(load.error, error);
        QCOMPARE(load.set.has_value(), error.isEmpty());
        QVERIFY(clock.elapsed() < 5000);
    }

    void shipped_set_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : kShippedSets)
            QTest::newRow(qPrintable(name)) << name;
    }
    // Loads each shipped set by name from PIYO_DATA_DIR, then checks the raw list bytes, every
    // word and every cell of the sheet.
    void shipped_set()
    {
        QFETCH(QString, name);
        const QString folder = QStringLiteral(PIYO_DATA_DIR);
        const PictureSetLoad load = load_picture_set(folder, {name + ".bmp", name + ".txt"});
        QVERIFY2(load.set, qPrintable(load.error));

        // Exactly 48 lines, each ending CR LF, and nothing after them.
        QFile file(QDir(folder).filePath(name + ".txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Equal counts of CR LF, LF and CR mean no bare LF or CR appears. With endsWith, the file
        // is exactly 48 CR LF lines.
        QCOMPARE(bytes.count("\r\n"), kSetWords);
        QCOMPARE(bytes.count('\n'), kSetWords);
        QCOMPARE(bytes.count('\r'), kSetWords);
        QVERIFY(bytes.endsWith("\r\n"));

        const WordTable &words = load.set->words;
        QSet<QString> hiragana, katakana;
        // Every hiragana and katakana name must be non-empty and drawn from its board, and every
        // mark must be 0 or 1. A failure prints the offending name.
        for (int c = 0; c < kSetColumns; ++c) {
            for (int r = 0; r < kSetRows; ++r) {
                const QString &hira = words.hiragana_words[c][r];
                const QString &kata = words.katakana_words[c][r];
                QVERIFY2(only_from(hira, kHiraganaBoard), qPrintable(hira));
                QVERIFY2(only_from(kata, kKatakanaBoard), qPrintable(kata));
                QVERIFY2(words.word_kinds[c][r] == 0 || words.word_kinds[c][r] == 1,
                         qPrintable(hira));
                hiragana.insert(hira);
                katakana.insert(kata);
            }
        }
        // 48 distinct entries in each QSet mean no two cells share a hiragana name or a katakana
        // name.
        QCOMPARE(hiragana.size(), kSetWords);
        QCOMPARE(katakana.size(), kSetWords);

        // Each cell holds a picture that stays inside it: its edge is plain background and
        // a good part of it is not.
        const QImage sheet = load.set->sheet.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(sheet.size(), QSize(800, 600));
        // Pixel (0, 0) lies on a cell edge, so its colour is taken as the background for every
        // cell.
        const QRgb background = sheet.pixel(0, 0);
        for (int c = 0; c < kSetColumns; ++c) {
            for (int r = 0; r < kSetRows; ++r) {
                // Cell (c, r) starts c * kCellSize pixels across and r * kCellSize pixels down,
                // matching the column and row of the word table.
                const QRect cell(c * kCellSize, r * kCellSize, kCellSize, kCellSize);
                int drawn = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const bool edge = x == cell.left() || x == cell.right() ||
                                          y == cell.top() || y == cell.bottom();
                        const bool plain = sheet.pixel(x, y) == background;
                        // Any edge pixel that differs from the background means a picture runs
                        // into a neighbouring cell. The failure names the cell's hiragana word.
                        QVERIFY2(!edge || plain, qPrintable(words.hiragana_words[c][r]));
                        drawn += plain ? 0 : 1;
                    }
                }
                // More than a tenth of the cell's pixels must differ from the background, so a
                // blank or nearly blank cell fails.
                QVERIFY2(drawn > kCellSize * kCellSize / 10,
                         qPrintable(words.hiragana_words[c][r]));
            }
        }
    }

    void other_names_beside_the_set_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("last");
        const QByteArray blank_lines = QByteArray("\r\n").repeated(47);
        QTest::newRow("no file") << QByteArray() << QStringList() << QStringList();
        QTest::newRow("names on the first and last lines")
            << cp932("おうち,いえ\r\n" + QString("\r\n").repeated(46) + "ハウス\r\n")
            << QStringList{"おうち", "いえ"} << QStringList{"ハウス"};
        // Names are trimmed and empty ones dropped, so " おうち , ,いえ " gives two names.
        QTest::newRow("blanks and empty names dropped")
            << cp932(" おうち , ,いえ \r\n") + blank_lines << QStringList{"おうち", "いえ"}
            << QStringList();
        QTest::newRow("LF line ends, file cut short")
            << cp932("おうち\nいえ\n") << QStringList{"おうち"} << QStringList();
        // A broken side file costs the other names, never the quiz.
        QTest::newRow("not code page 932") << QByteArray("\x82\r\n") + blank_lines
                                           << QStringList() << QStringList();
    }
    void other_names_beside_the_set()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, first);
        QFETCH(QStringList, last);
        QTemporaryDir dir;
        place(dir, "doubutu.bmp", good_sheet());
        place(dir, "doubutu.txt", good_list());
        place(dir, "doubutu_hoka.txt", file);
        FixedRandom random(0.0);
        const PictureSetLoad load = load_picture_set(dir.path(), 0, random);
        QVERIFY2(load.set, qPrintable(load.error));
        QCOMPARE(load.set->words.other_words[0][0], first);
        QCOMPARE(load.set->words.other_words[7][5], last);
        QCOMPARE(load.set->words.other_words[3][3], QStringList());
    }

    // Only a 3200x2400 picture, four times the 800x600 sheet each way, is taken as the large
    // sheet. A half-size picture or bytes that are no picture are passed over without failing the
    // load.
    void large_sheet_beside_the_set_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("used");
        const auto png = [](int width, int height) {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return buffer.data();
        };
        QTest::newRow("3200 x 2400") << png(3200, 2400) << true;
        QTest::newRow("none") << QByteArray() << false;
        QTest::newRow("the wrong size") << png(1600, 1200) << false;
        QTest::newRow("not a picture") << QByteArray("not a picture") << false;
    }
    // The first load keeps the large sheet's path only when the file is used, and leaves sheet_4x
    // null. The second load asks for LargeSheet::Decode and must return the picture itself,
    // checked at its last pixel, (3199, 2399).
    void large_sheet_beside_the_set()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, used);
        QTemporaryDir dir;
        place(dir, "doubutu.bmp", good_sheet());
        place(dir, "doubutu.txt", good_list());
        place(dir, "doubutu_4x.png", file);
        FixedRandom random(0.0);
        const PictureSetLoad load = load_picture_set(dir.path(), 0, random);
        QVERIFY2(load.set, qPrintable(load.error));
        QCOMPARE(!load.set->large_sheet_path.isEmpty(), used);
        // Found, not decoded: a screen that shows a cell or two must not pay for all 48.
        QVERIFY(load.set->sheet_4x.isNull());
        const PictureSetLoad decoded =
            load_picture_set(dir.path(), {"doubutu.bmp", "doubutu.txt"}, LargeSheet::Decode);
        QVERIFY2(decoded.set, qPrintable(decoded.error));
        QCOMPARE(!decoded.set->sheet_4x.isNull(), used);
        if (used)
            QCOMPARE(decoded.set->sheet_4x.pixel(3199, 2399), QColor(Qt::blue).rgb());
    }

    // Records from index pictures on are blanked. The rows put the lowest accepted count of
    // pictures at 10.
    void cells_without_pictures_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("error");
        QTest::newRow("ten") << 10 << "";
        QTest::newRow("twelve") << 12 << "";
        QTest::newRow("nine") << 9 << "doubutu.txt のえが 10 まいより すくないです。";
        QTest::newRow("none") << 0 << "doubutu.txt のえが 10 まいより すくないです。";
    }
    // Records from pictures to 47 get mark 0 and both names empty, which loads as a cell without a
    // picture, unlike the one-empty-name row of rejects_bad_files_data. For 10, the last picture
    // is record 9 in cell [1][3] and cell [1][4] must have none; for 12 the pair is [1][5] and
    // [2][0].
    void cells_without_pictures()
    {
        QFETCH(int, pictures);
        QFETCH(QString, error);
        QList<Record> records = sample_records();
        for (int k = pictures; k < kSetWords; ++k)
            records[k] = {"0", "", ""};
        QTemporaryDir dir;
        place(dir, "doubutu.bmp", good_sheet());
        place(dir, "doubutu.txt", cp932(one_record_a_line(records)));
        FixedRandom random(0.0);
        const PictureSetLoad load = load_picture_set(dir.path(), 0, random);
        QCOMPARE(load.error, error);
        if (error.isEmpty()) {
            QCOMPARE(picture_count(load.set->words), pictures);
            QVERIFY(has_picture(load.set->words, (pictures - 1) / 6, (pictures - 1) % 6));
            QVERIFY(!has_picture(load.set->words, pictures / 6, pictures % 6));
        }
    }

    // The large sheet shows the same pictures in the same cells as the small one, and the
    // other names are ones a child can type and no other picture of the set answers to.
    void shipped_side_files_data()
    {
        // Reuses the shipped set rows, so the same four names run here.
        shipped_set_data();
    }
    void shipped_side_files()
    {
        QFETCH(QString, name);
        const PictureSetLoad load = load_picture_set(
            QStringLiteral(PIYO_DATA_DIR), {name + ".bmp", name + ".txt"}, LargeSheet::Decode);
        QVERIFY2(load.set, qPrintable(load.error));
        // The large sheet is scaled down to 800x600 with smooth filtering so that each 100x100
        // cell of the two sheets can be compared pixel by pixel.
        const QImage small = load.set->sheet.convertToFormat(QImage::Format_RGB32);
        const QImage large = load.set->sheet_4x.scaled(800, 600, Qt::IgnoreAspectRatio,
                                                       Qt::SmoothTransformation);
        QCOMPARE(load.set->sheet_4x.size(), QSize(3200, 2400));
        for (int c = 0; c < kSetColumns; ++c) {
            for (int r = 0; r < kSetRows; ++r) {
                // The sum of absolute red, green and blue differences over the cell, at most 765
                // per pixel. The bound below allows an average of 30 per pixel.
                qint64 difference = 0;
                for (int y = r * 100; y < r * 100 + 100; ++y) {
                    for (int x = c * 100; x < c * 100 + 100; ++x) {
                        const QRgb a = small.pixel(x, y), b = large.pixel(x, y);
                        difference += std::abs(qRed(a) - qRed(b)) +
                                      std::abs(qGreen(a) - qGreen(b)) +
                                      std::abs(qBlue(a) - qBlue(b));
                    }
                }
                // The same picture, drawn at two sizes, differs by about 2 to 15 of 765 a
                // pixel; two different pictures by well over 100.
                QVERIFY2(difference < 30 * 100 * 100,
                         qPrintable(load.set->words.hiragana_words[c][r]));
            }
        }

        // The side file must exist and hold exactly 48 line ends, each of them CR LF.
        QFile others(QDir(QStringLiteral(PIYO_DATA_DIR)).filePath(name + "_hoka.txt"));
        QVERIFY(others.open(QIODevice::ReadOnly));
        const QByteArray bytes = others.readAll();
        QCOMPARE(bytes.count("\r\n"), kSetWords);
        QCOMPARE(bytes.count('\n'), kSetWords);
        const WordTable &words = load.set->words;
        for (int c = 0; c < kSetColumns; ++c) {
            for (int r = 0; r < kSetRows; ++r) {
                // Each other name must pass other_name_problem and must be a right answer for no
                // cell of the 48 except its own.
                for (const QString &other : words.other_words[c][r]) {
                    QVERIFY2(!other_name_problem(other), qPrintable(other));
                    for (int c2 = 0; c2 < kSetColumns; ++c2)
                        for (int r2 = 0; r2 < kSetRows; ++r2)
                            QVERIFY2(!is_right_answer(other, words, {c2, r2}) ||
                                         (c2 == c && r2 == r),
                                     qPrintable(other));
                }
            }
        }
    }

    // Maps each hiragana word to the first set that had it. A second sighting, in another set or
    // the same one, fails and names both sets.
    void no_word_in_two_shipped_sets()
    {
        QHash<QString, QString> set_of;
        for (const QString &name : kShippedSets) {
            const PictureSetLoad load =
                load_picture_set(QStringLiteral(PIYO_DATA_DIR), {name + ".bmp", name + ".txt"});
            QVERIFY2(load.set, qPrintable(load.error));
            for (const auto &column : load.set->words.hiragana_words) {
                for (const QString &word : column) {
                    QVERIFY2(!set_of.contains(word),
                             qPrintable(word + " in " + set_of.value(word) + " and " + name));
                    set_of.insert(word, name);
                }
            }
        }
    }

    // Each picture of the cells file is the large sheet's cell; a file that is damaged, or
    // made from another sheet, is not used at all rather than showing a wrong picture.
    void picture_cells_data()
    {
        // Each row damages a fresh cells file in one way; only the undamaged file may open.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("opens");
        QTest::newRow("whole") << "" << true;
        QTest::newRow("another sheet") << "stamp" << false;
        QTest::newRow("not a cells file") << "magic" << false;
        QTest::newRow("cut short") << "cut" << false;
        QTest::newRow("an index past its end") << "index" << false;
        QTest::newRow("missing") << "missing" << false;
    }
    void picture_cells()
    {
        QFETCH(QString, damage);
        QFETCH(bool, opens);
        // Paints each 400x400 block of the 3200x2400 sheet in a colour made from its index k, at
        // column k / kSetRows and row k % kSetRows. With six rows, k = 13 is column 2, row 1, in
        // colour (65, 0, 190). The 48 blocks cover the whole sheet.
        QImage sheet(3200, 2400, QImage::Format_RGB32);
        for (int k = 0; k < kSetWords; ++k) {
            QPainter painter(&sheet);
            painter.fillRect(k / kSetRows * 400, k % kSetRows * 400, 400, 400, QColor(k * 5, 0, 255 - k * 5));
        }
        // A fixed stamp is given both to make_picture_cells and to open, so open must refuse a
        // file whose stored stamp differs.
        const SheetStamp stamp{1234, 0xBEEF};
        QByteArray file = make_picture_cells(sheet, stamp);
        // Damage by row: flip one bit of byte 8 for "another sheet", replace the first byte, drop
        // the last 10 bytes, or write the file's own size as a 32-bit little-endian value at byte
        // 20 + 47 * 8 for the "index" row.
        if (damage == "stamp")
            file[8] = char(file[8] ^ 1);
        else if (damage == "magic")
            file[0] = 'X';
        else if (damage == "cut")
            file.chop(10);
        else if (damage == "index")
            qToLittleEndian<quint32>(quint32(file.size()), file.data() + 20 + 47 * 8);
        QTemporaryDir dir;
        if (damage != "missing")
            place(dir, "doubutu_4x.cells", file);
        const std::optional<PictureCells> cells =
            PictureCells::open(dir.filePath("doubutu_4x.cells"), stamp);
        QCOMPARE(cells.has_value(), opens);
        if (!cells)
            return;
        // Checks the first, a middle and the last cell at two opposite corners, so a shifted or
        // clipped cell shows a wrong colour. Column 8 is past the last column and must give a null
        // image.
        for (const int k : {0, 13, 47}) {
            const QImage cell = cells->cell(k / kSetRows, k % kSetRows);
            QCOMPARE(cell.size(), QSize(400, 400));
            QCOMPARE(QColor(cell.pixel(0, 0)), QColor(k * 5, 0, 255 - k * 5));
            QCOMPARE(QColor(cell.pixel(399, 399)), QColor(k * 5, 0, 255 - k * 5));
        }
        QVERIFY(cells->cell(8, 0).isNull());
    }

    // The cells file written beside a sheet decoded whole is made from the sheet as it is on
    // the disk, under the folder's lock; it never replaces cells another copy made already.
    void cells_saved_beside_a_sheet_data()
    {
        // Each row sets what happens between decoding the blue sheet and saving its cells, and the
        // colour the cells file must have afterwards, or none.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QColor>("left"); // the colour of the cells file after; invalid: none
        QTest::newRow("the sheet as decoded") << "" << QColor(Qt::blue);
        QTest::newRow("the sheet replaced since") << "replaced" << QColor();
        QTest::newRow("cells made meanwhile by another copy") << "cells" << QColor(Qt::green);
        QTest::newRow("the folder locked by another copy") << "locked" << QColor();
    }
    void cells_saved_beside_a_sheet()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QColor, left);
        using namespace std::chrono_literals;
        TestDoublesScope doubles;
        // A short lock wait keeps the locked row from waiting long on the lock held by the other
        // QLockFile.
        test_doubles().lock_wait = 50ms;
        QTemporaryDir box;
        QImage blue(3200, 2400, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(box.filePath("doubutu_4x.png"), "PNG"));
        QFile sheet(box.filePath("doubutu_4x.png"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // The stamp comes from the blue file's bytes as first written; every later change is
        // measured against it.
        const SheetStamp stamp = sheet_stamp(sheet.readAll());
        // "replaced" writes a red picture under the same name, so the file on disk no longer
        // matches the stamp. "cells" writes a green cells file carrying the blue stamp, as another
        // copy would have.
        if (meanwhile == "replaced") {
            QImage red(blue.size(), QImage::Format_RGB32);
            red.fill(Qt::red);
            QVERIFY(red.save(box.filePath("doubutu_4x.png"), "PNG"));
        } else if (meanwhile == "cells") {
            QImage green(blue.size(), QImage::Format_RGB32);
            green.fill(Qt::green);
            place(box, "doubutu_4x.cells", make_picture_cells(green, stamp));
        }
        // Only the locked row takes the folder lock; in the other rows this object holds nothing.
        QLockFile other(box.filePath(kFolderLockFile));
        if (meanwhile == "locked")
            QVERIFY(other.tryLock());

        // The result must be true only when a cells file is left. The blue row writes one, and the
        // cells row finds the green one and keeps it. A changed sheet or a held lock gives false
        // and no file.
        QCOMPARE(save_picture_cells(box.filePath("doubutu_4x.png"), blue, stamp, kFolderLockFile),
                 left.isValid());
        if (!left.isValid()) {
            QVERIFY(!QFile::exists(box.filePath("doubutu_4x.cells")));
            return;
        }
        const std::optional<PictureCells> cells =
            PictureCells::of_sheet(box.filePath("doubutu_4x.png"));
        QVERIFY(cells);
        QCOMPARE(QColor(cells->cell(3, 2).pixel(0, 0)), left);
    }
};

// Runs the tests with only a core application object, no GUI application.
QTEST_GUILESS_MAIN(tst_picture_set)
#include "tst_picture_set.moc"
