// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_file.h"
#include "regular_file.h"
#include "test_support.h"
#include "text_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <thread>
#include <windows.h>
#endif

using namespace piyo;

namespace
{
constexpr const char *kCp932DecodeSum =
    "06e046608be67c5e9a0a40a26561e62f4a8025ad13135f67ab75b96b58a31faf";
constexpr const char *kCp932EncodeSum =
    "7d5ceba727a0b8dbd3e282e3eaf776155427b33ebe2e216a05d908b9cbfe0aa0";

QStringList read_all(const QString &text)
{
    ItemReader reader(text);
    QStringList items;
    while (auto item = reader.next_text())
        items << *item;
    return items;
}

// A device that accepts only the first few bytes, as a disk that fills up mid-write.
class FullDevice : public QBuffer
{
protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        return QBuffer::writeData(data, std::min<qint64>(len, 3));
    }
};
} // namespace

class tst_text_file : public QObject
{
    Q_OBJECT
private slots:
    void items_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("commas and CR LF") << "1,あ,ア\r\n0,い,イ\r\n"
                                          << QStringList{"1", "あ", "ア", "0", "い", "イ"};
        QTest::newRow("spread over lines") << "1\r\nあ,\r\nア\r\n"
                                           << QStringList{"1", "あ", "", "ア"};
        QTest::newRow("blanks around unquoted") << "  12 ,\t かに  \r\n"
                                                << QStringList{"12", "かに"};
        QTest::newRow("quoted keeps comma and blanks") << "\" a,b \",\"\"\r\n"
                                                       << QStringList{" a,b ", ""};
        QTest::newRow("after closing quote dropped") << "\"ab\"cd,e" << QStringList{"ab", "e"};
        QTest::newRow("CR or LF alone end a line") << "a\rb\nc" << QStringList{"a", "b", "c"};
        // What editors leave are line ends, not items.
        QTest::newRow("blank line") << "a\r\n\r\nb" << QStringList{"a", "b"};
        QTest::newRow("CR CR LF") << "a\r\r\nb\r\r\n" << QStringList{"a", "b"};
        QTest::newRow("line of blanks") << "a\r\n \t \r\n\"b\"\r\n" << QStringList{"a", "b"};
        QTest::newRow("blank lines first and last") << "\n\r\n1\n\n\n  " << QStringList{"1"};
        QTest::newRow("empty between commas stays") << "a,,b\r\n\r\n,c"
                                                     << QStringList{"a", "", "b", "", "c"};
        QTest::newRow("comma then line end") << "a,\r\n\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("blank lines inside quotes kept")
            << "\"a\r\n\r\nb\"" << QStringList{"a\r\n\r\nb"};
        QTest::newRow("unterminated quote runs to the end")
            << "\"abc,\r\nd" << QStringList{"abc,\r\nd"};
        QTest::newRow("count with blanks") << " 3 \r\n" << QStringList{"3"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void items()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(read_all(text), items);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("value"); // -99999: not a number
        QTest::newRow("plain") << "42" << 42;
        QTest::newRow("blanks") << " 0 " << 0;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("top of range") << "32767" << 32767;
        QTest::newRow("past range") << "32768" << -99999;
        QTest::newRow("bottom of range") << "-32768" << -32768;
        QTest::newRow("fraction") << "1.5" << -99999;
        QTest::newRow("word") << "いち" << -99999;
        QTest::newRow("empty") << "" << -99999;
        QTest::newRow("minus alone") << "-" << -99999;
        QTest::newRow("quoted") << "\"7\"" << 7;
        QTest::newRow("leading zeros past twelve characters") << "-0000000000000042" << -42;
        QTest::newRow("past 64 bits") << "18446744073709551617" << -99999;
    }
    void numbers()
    {
        QFETCH(QString, item);
        QFETCH(int, value);
        ItemReader reader(item + ",next");
        const auto n = reader.next_number();
        QCOMPARE(n ? int(*n) : -99999, value);
        // A bad number still consumes its item, so a reader never sticks on it.
        QCOMPARE(reader.next_text(), std::optional<QString>(QStringLiteral("next")));
    }

    void code_page_932()
    {
        // Code page 932 differs from plain Shift_JIS here; a file written by Windows uses these.
        const QString text = QStringLiteral("～①ー＂髙");
        const auto bytes = encode_cp932(text);
        QVERIFY(bytes);
        QCOMPARE(bytes->toHex(' '), QByteArray("81 60 87 40 81 5b fa 57 fb fc"));
        QCOMPARE(decode_cp932(*bytes), std::optional<QString>(text));

        QVERIFY(!encode_cp932(QStringLiteral("🐣")));
        QVERIFY(!decode_cp932(QByteArray("\x82\xa0\x82", 3))); // cut off in a character
        QVERIFY(!decode_cp932(QByteArray("\xa0\xfd", 2)));
    }

    // The whole code page both ways, as one checksum: Linux converts with ICU's table, Windows
    // with its own, and a file must come out byte for byte the same on both. The figures are
    // those of Windows' own converter (as Wine 8 has it) with the game's flags.
    void code_page_932_same_everywhere_data()
    {
        QTest::addColumn<bool>("decoding");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("bytes to text") << true << QByteArray(kCp932DecodeSum);
        QTest::newRow("text to bytes") << false << QByteArray(kCp932EncodeSum);
    }
    void code_page_932_same_everywhere()
    {
        QFETCH(bool, decoding);
        QFETCH(QByteArray, expected);
        QCryptographicHash sum(QCryptographicHash::Sha256);
        if (decoding) {
            QList<QByteArray> codes;
            for (int b = 0; b < 0x100; ++b)
                codes.append(QByteArray(1, char(b)));
            for (int lead = 0x81; lead <= 0xfc; ++lead) {
                for (int trail = 0x40; trail <= 0xfc; ++trail) {
                    const char code[] = {char(lead), char(trail)};
                    codes.append(QByteArray(code, 2));
                }
            }
            for (const QByteArray &code : codes) {
                const std::optional<QString> text = decode_cp932(code);
                sum.addData(code.toHex() + '=' + (text ? text->toUtf8().toHex() : "-") + '\n');
            }
        } else {
            for (char32_t c = 0; c < 0x10000; ++c) {
                if (c >= 0xd800 && c < 0xe000)
                    continue;
                const std::optional<QByteArray> bytes = encode_cp932(QString(QChar(c)));
                sum.addData(QByteArray::number(uint(c), 16) + '=' +
                            (bytes ? bytes->toHex() : QByteArray("-")) + '\n');
            }
        }
        QCOMPARE(sum.result().toHex(), expected);
    }

    void save_writes_cr_lf_whole_file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.dat");
        QCOMPARE(save_cp932_lines(path, {"1", quoted("あ")}), SaveStatus::Ok);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("1\r\n\"\x82\xa0\"\r\n"));
    }

    void failed_save_keeps_old_file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.dat");
        QCOMPARE(save_cp932_lines(path, {"old"}), SaveStatus::Ok);
        // A text that cannot be stored must not leave a half-written file behind.
        QCOMPARE(save_cp932_lines(path, {"new", QStringLiteral("🐣")}), SaveStatus::NotCp932);
        QString text;
        QCOMPARE(read_text_file(path, &text), FileStatus::Ok);
        QCOMPARE(text, QString("old\r\n"));

        FullDevice full;
        full.open(QIODevice::WriteOnly);
        QCOMPARE(write_cp932_lines(full, {"0123456789"}), SaveStatus::WriteFailed);

        QDir(dir.path()).mkdir("locked");
        QCOMPARE(save_cp932_lines(dir.filePath("locked/missing/f.dat"), {"x"}),
                 SaveStatus::WriteFailed);
    }

    // Windows will not replace a file that another program holds open without letting it be
    // deleted, as a spreadsheet showing the records does: the save waits a little for it, then
    // fails with the old file whole and no copy left beside it.
    void save_waits_for_a_file_held_open_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("saved");
        QTest::newRow("let go soon") << 2 * kSaveRetryMs << true;
        QTest::newRow("held on") << (kSaveRetries + 4) * kSaveRetryMs << false;
    }
    void save_waits_for_a_file_held_open()
    {
#ifndef Q_OS_WIN
        QSKIP("Linux replaces a file whatever holds it open");
#else
        QFETCH(int, heldMs);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.dat");
        QCOMPARE(save_cp932_lines(path, {"old"}), SaveStatus::Ok);
        const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
        HANDLE held = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        std::thread release([held, heldMs] {
            Sleep(DWORD(heldMs));
            CloseHandle(held);
        });
        const SaveStatus status = save_cp932_lines(path, {"new"});
        release.join();
        QCOMPARE(status, saved ? SaveStatus::Ok : SaveStatus::WriteFailed);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), saved ? QByteArray("new\r\n") : QByteArray("old\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.dat"});
#endif
    }

    void read_status()
    {
        QTemporaryDir dir;
        QString text;
        QCOMPARE(read_text_file(dir.filePath("none.txt"), &text), FileStatus::Missing);
        QFile f(dir.filePath("bad.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x82");
        f.close();
        QCOMPARE(read_text_file(f.fileName(), &text), FileStatus::NotCp932);

        // Refused from its size alone: a sparse file of that size holds no bytes to read.
        QFile big(dir.filePath("big.dat"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(kMaxTextFileBytes + 1));
        big.close();
        QCOMPARE(read_text_file(big.fileName(), &text), FileStatus::TooLarge);
    }

    // Only a regular file is read: a link to /dev/zero would be read without end and a named
    // pipe would wait for ever for a writer. Each answer comes at once.
    void only_regular_files_are_read_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("regular");
        QTest::addColumn<int>("text");
        QTest::newRow("link to /dev/zero")
            << "zero" << int(RegularFile::NotRegular) << int(FileStatus::Unreadable);
        QTest::newRow("named pipe")
            << "fifo" << int(RegularFile::NotRegular) << int(FileStatus::Unreadable);
        QTest::newRow("folder")
            << "folder" << int(RegularFile::NotRegular) << int(FileStatus::Unreadable);
        QTest::newRow("one byte past the bound")
            << "huge" << int(RegularFile::TooLarge) << int(FileStatus::TooLarge);
    }
    void only_regular_files_are_read()
    {
        QFETCH(QString, kind);
        QFETCH(int, regular);
        QFETCH(int, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("piyosiyou.dat");
        if (!testing::special_file_exists_here(kind))
            QSKIP("this system has no such file");
        QVERIFY(testing::make_special_file(kind, path, kMaxTextFileBytes));
        QElapsedTimer clock;
        clock.start();
        QByteArray bytes;
        QCOMPARE(int(read_regular_file(path, kMaxTextFileBytes, &bytes)), regular);
        QVERIFY(bytes.isEmpty());
        QString read;
        QCOMPARE(int(read_text_file(path, &read)), text);
        QVERIFY(clock.elapsed() < 5000);
    }

    void regular_file_read_whole()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("a.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
        f.close();
        QByteArray bytes;
        QCOMPARE(read_regular_file(f.fileName(), 10, &bytes), RegularFile::Ok);
        QCOMPARE(bytes, QByteArray("0123456789"));
        QCOMPARE(read_regular_file(f.fileName(), 9, &bytes), RegularFile::TooLarge);
        QCOMPARE(read_regular_file(dir.filePath("none"), 9, &bytes), RegularFile::Missing);
#ifndef Q_OS_WIN
        // A link is followed to the file it names. (On Windows QFile::link makes a shortcut
        // for the desktop's shell, a file of its own that programs do not follow.)
        QVERIFY(QFile::link(f.fileName(), dir.filePath("link.dat")));
        QCOMPARE(read_regular_file(dir.filePath("link.dat"), 10, &bytes), RegularFile::Ok);
#endif
    }

    // A picture is read by the handler of the kind its name says, so that no image plugin is
    // loaded; a file that is another kind than its name says is read all the same.
    void pictures_read_as_expected_or_as_they_are_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("bmp as bmp") << QByteArray("BMP") << QByteArray("bmp");
        QTest::newRow("png as png") << QByteArray("PNG") << QByteArray("png");
        QTest::newRow("png named bmp") << QByteArray("PNG") << QByteArray("bmp");
        QTest::newRow("bmp named png") << QByteArray("BMP") << QByteArray("png");
    }
    void pictures_read_as_expected_or_as_they_are()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, expected);
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QVERIFY(picture.save(&buffer, written.constData()));
        buffer.seek(0);
        QImageReader reader;
        expect_picture_format(reader, &buffer, expected);
        const QImage read = reader.read();
        QCOMPARE(read.size(), QSize(7, 5));
        QCOMPARE(read.pixelColor(3, 2), QColor(10, 200, 30));
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text"); // null: neither encoding
        const QString kana = QStringLiteral("1\r\nたろう～①\r\n");
        QTest::newRow("code page 932") << encode_cp932(kana).value() << kana;
        QTest::newRow("UTF-8") << kana.toUtf8() << kana;
        QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + kana.toUtf8() << kana;
        QTest::newRow("UTF-8 that code page 932 cannot hold")
            << QStringLiteral("🐣").toUtf8() << QStringLiteral("🐣");
        QTest::newRow("ASCII is the same in both") << QByteArray("0\r\n") << QString("0\r\n");
        // Japanese UTF-8 is often valid code page 932 too, which would read it as gibberish.
        QTest::newRow("UTF-8 also valid as code page 932")
            << QStringLiteral("ひらがな,30点").toUtf8() << QStringLiteral("ひらがな,30点");
        QTest::newRow("byte order mark, then not UTF-8") << QByteArray("\xEF\xBB\xBF\x82\xA0")
                                                         << QString();
        QTest::newRow("neither") << QByteArray("\x82\xFF") << QString();
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decode_text(bytes), text.isNull() ? std::nullopt : std::optional<QString>(text));
    }
};

QTEST_GUILESS_MAIN(tst_text_file)
#include "tst_text_file.moc"
