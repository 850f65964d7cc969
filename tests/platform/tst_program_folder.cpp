// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_files.h"
#include "program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace piyo;

namespace
{
// Writes the bytes to the path, creating the file or emptying it first; the test fails if the file
// cannot be opened.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// Reads a file whole; one that cannot be opened reads as the marker "(missing)", which the checks
// compare against where a file must not exist.
QByteArray get(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}
} // namespace

class tst_program_folder : public QObject
{
    Q_OBJECT
private slots:
    void installed_game_keeps_records_and_follows_updates()
    {
        QTemporaryDir shipped;
        QTemporaryDir home;
        // The user's folder does not exist yet, so the first bring_shipped_files call must create
        // it.
        const QString user = home.filePath("share/piyomoji");
        put(shipped.filePath("doubutu.txt"), "0,いぬ,イヌ\r\n");
        put(shipped.filePath("piyomoji.dat"), "0\r\n");
        put(shipped.filePath("piyosiyou.dat"), " 0 \r\n");

        QVERIFY(bring_shipped_files(shipped.path(), user)); // first start: everything
        // The records setting arrives byte for byte, blanks and CR LF included.
        QCOMPARE(get(user + "/piyosiyou.dat"), QByteArray(" 0 \r\n"));
        QCOMPARE(get(user + "/doubutu.txt"), QByteArray("0,いぬ,イヌ\r\n"));

        // The child plays; then the package brings a new word list.
        put(user + "/piyomoji.dat",
            "1\r\n\"\"\r\n\"2026/12/12\"\r\n\"１年\"\r\n\"ひらがな\"\r\n\"10点\"\r\n");
        put(user + "/piyosiyou.dat", " 1 \r\nはなこ\r\n");
        // The shipped word list changes while the user's copy of it is still the one first copied.
        put(shipped.filePath("doubutu.txt"), "0,ねこ,ネコ\r\n1,ぱんだ,パンダ\r\n");
        QVERIFY(bring_shipped_files(shipped.path(), user));
        // An untouched shipped file follows the package, while both records files keep what the
        // child wrote.
        QCOMPARE(get(user + "/doubutu.txt"), QByteArray("0,ねこ,ネコ\r\n1,ぱんだ,パンダ\r\n"));
        QVERIFY(get(user + "/piyomoji.dat").endsWith("\"10点\"\r\n"));
        QCOMPARE(get(user + "/piyosiyou.dat"), QByteArray(" 1 \r\nはなこ\r\n"));

        // A records file deleted by hand comes back empty.
        QFile::remove(user + "/piyomoji.dat");
        QVERIFY(bring_shipped_files(shipped.path(), user));
        // The removed records file is copied again from the shipped piyomoji.dat.
        QCOMPARE(get(user + "/piyomoji.dat"), QByteArray("0\r\n"));
    }

    // The user's word list edited by hand or not, and the shipped list changed or not; an
    // untouched list with no change is the plain first copy.
    void edited_shipped_file_is_kept_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("packageChanged");
        QTest::newRow("teacher's list, same package") << true << false;
        QTest::newRow("teacher's list, new package") << true << true;
        QTest::newRow("untouched list, new package") << false << true;
    }
    void edited_shipped_file_is_kept()
    {
        QFETCH(bool, edited);
        QFETCH(bool, packageChanged);
        QTemporaryDir shipped;
        QTemporaryDir home;
        const QString user = home.filePath("share/piyomoji");
        const QByteArray first = "0,いぬ,イヌ\r\n";
        const QByteArray teachers = "0,うさぎ,ウサギ\r\n";
        const QByteArray second = "0,ねこ,ネコ\r\n";
        put(shipped.filePath("doubutu.txt"), first);
        // The first start copies the shipped list; the edit and the package change come after it.
        QVERIFY(bring_shipped_files(shipped.path(), user));
        if (edited)
            put(user + "/doubutu.txt", teachers);
        if (packageChanged)
            put(shipped.filePath("doubutu.txt"), second);

        // Two starts in a row, so the second must leave the same result: a waiting .new file
        // stays, and an edited list is never overwritten later.
        for (int start = 0; start < 2; ++start) {
            QVERIFY(bring_shipped_files(shipped.path(), user));
            // An edited list stays whatever the package; an untouched one takes the package's
            // newest; otherwise the first list remains.
            QCOMPARE(get(user + "/doubutu.txt"),
                     edited ? teachers : (packageChanged ? second : first));
            // The new shipped list waits beside a teacher's own.
            QCOMPARE(get(user + "/doubutu.new.txt"),
                     edited && packageChanged ? second : QByteArray("(missing)"));
        }
    }

    void shipped_cells_replace_those_the_game_made()
    {
        // An older version shipped no cells files, so the game made its own in the user's
        // folder; a newer one ships them.
        QTemporaryDir shipped;
        QTemporaryDir home;
        const QString user = home.filePath("share/piyomoji");
        put(shipped.filePath("doubutu_4x.png"), "sheet");
        // The first start copies only the sheet, so the cells file written next stands for one the
        // game made itself.
        QVERIFY(bring_shipped_files(shipped.path(), user));
        put(user + "/doubutu_4x.cells", "cells the game made");
        put(shipped.filePath("doubutu_4x.cells"), "cells the build made");
        QVERIFY(bring_shipped_files(shipped.path(), user));
        // Unlike an edited word list, a cells file in the user's folder gives way to the shipped
        // one, and no .new copy is kept.
        QCOMPARE(get(user + "/doubutu_4x.cells"), QByteArray("cells the build made"));
        QCOMPARE(get(user + "/doubutu_4x.new.cells"), QByteArray("(missing)"));
    }

    void stray_save_copies_removed()
    {
        QTemporaryDir dir;
        // An hour back, so aged files count as left over from a crash while a fresh one may still
        // be in the middle of a save.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
        // Writes the file, then reopens it to set its modification time when it is to look old.
        auto make = [&](const QString &name, bool aged) {
            put(dir.filePath(name), "1\r\n");
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (aged)
                QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        };
        make("piyomoji.dat", true);
        make("piyomoji.dat.aBcDeF", true);   // a crash mid-save left these
        make("たろう.dat.Xy12Zq", true);
        make("piyosiyou.dat.QWERTY", false); // another computer is saving right now
        make("doubutu.txt.abcdef", true);    // not a copy of the game's
        make("piyomoji.dat.abc", true);
        make("HANAKO.DAT.x1Y2z3", true);     // a copy whatever the case of its name
        make(".dat.abcdef", true);           // no file's copy: nothing before ".dat"
        make("piyomoji.dat.abcdeｆ", true);  // six, but not all letters or digits
        make("piyomoji.dat.abcdefg", true);
        // The removed names come back in no set order, hence the sort before comparing.
        QStringList removed = remove_stray_save_copies(dir.path());
        removed.sort();
        // Only aged names of the form name.dat plus exactly six ASCII letters or digits are
        // removed, whatever the case of ".dat".
        QCOMPARE(removed, (QStringList{"HANAKO.DAT.x1Y2z3", "piyomoji.dat.aBcDeF",
                                       "たろう.dat.Xy12Zq"}));
        // Hidden is needed so that the dot-file .dat.abcdef is counted among the files left.
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QCOMPARE(left, (QStringList{".dat.abcdef", "doubutu.txt.abcdef", "piyomoji.dat",
                                    "piyomoji.dat.abc", "piyomoji.dat.abcdefg",
                                    "piyomoji.dat.abcdeｆ", "piyosiyou.dat.QWERTY"}));
    }

    void unwritable_home_is_reported()
    {
        QTemporaryDir shipped;
        QTemporaryDir home;
        put(home.filePath("file"), "x");
        // The user folder's path runs through a plain file, so the folder cannot be made and the
        // call reports false.
        QVERIFY(!bring_shipped_files(shipped.path(), home.filePath("file/piyomoji")));
    }
};

// Nothing here draws widgets, so a test main without a GUI application is enough.
QTEST_GUILESS_MAIN(tst_program_folder)
#include "tst_program_folder.moc"
