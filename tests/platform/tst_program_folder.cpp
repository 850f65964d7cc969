// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_folder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace piyo;

namespace
{
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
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
        const QString user = home.filePath("share/piyomoji");
        put(shipped.filePath("doubutu.txt"), "0,いぬ,イヌ\r\n");
        put(shipped.filePath("piyomoji.dat"), "0\r\n");
        put(shipped.filePath("piyosiyou.dat"), " 0 \r\n");

        QVERIFY(bring_shipped_files(shipped.path(), user)); // first start: everything
        QCOMPARE(get(user + "/piyosiyou.dat"), QByteArray(" 0 \r\n"));
        QCOMPARE(get(user + "/doubutu.txt"), QByteArray("0,いぬ,イヌ\r\n"));

        // The child plays; then the package brings a new word list.
        put(user + "/piyomoji.dat",
            "1\r\n\"\"\r\n\"2026/12/12\"\r\n\"１年\"\r\n\"ひらがな\"\r\n\"10点\"\r\n");
        put(user + "/piyosiyou.dat", " 1 \r\nはなこ\r\n");
        put(shipped.filePath("doubutu.txt"), "0,ねこ,ネコ\r\n1,ぱんだ,パンダ\r\n");
        QVERIFY(bring_shipped_files(shipped.path(), user));
        QCOMPARE(get(user + "/doubutu.txt"), QByteArray("0,ねこ,ネコ\r\n1,ぱんだ,パンダ\r\n"));
        QVERIFY(get(user + "/piyomoji.dat").endsWith("\"10点\"\r\n"));
        QCOMPARE(get(user + "/piyosiyou.dat"), QByteArray(" 1 \r\nはなこ\r\n"));

        // A records file deleted by hand comes back empty.
        QFile::remove(user + "/piyomoji.dat");
        QVERIFY(bring_shipped_files(shipped.path(), user));
        QCOMPARE(get(user + "/piyomoji.dat"), QByteArray("0\r\n"));
    }

    void unwritable_home_is_reported()
    {
        QTemporaryDir shipped;
        QTemporaryDir home;
        put(home.filePath("file"), "x");
        QVERIFY(!bring_shipped_files(shipped.path(), home.filePath("file/piyomoji")));
    }
};

QTEST_GUILESS_MAIN(tst_program_folder)
#include "tst_program_folder.moc"
