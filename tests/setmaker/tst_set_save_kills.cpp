// SPDX-License-Identifier: GPL-3.0-or-later
// A set saver killed at any moment leaves the set whole: the game reads the old version or
// the new one, never the pictures of one with the names of the other.
#include "own_sets.h"
#include "set_versions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

using namespace piyo;

namespace
{
// The full measure is 1,000 kills (PIYO_SET_KILLS=1000); a test run takes fewer.
int kills_wanted()
{
    const int n = qEnvironmentVariableIntValue("PIYO_SET_KILLS");
    return n > 0 ? n : 150;
}

struct KillResult {
    int kills = 0;
    int mixed = 0;       // read by the game with parts of both versions
    int unreadable = 0;  // not read by the game at all
    int bare_mixed = 0;  // sheet and word list of different versions before the game looked
    int newSeen = 0;
};

int version_of_bytes(const QByteArray &bytes, const QByteArray (&versions)[2])
{
    return bytes == versions[0] ? 0 : bytes == versions[1] ? 1 : -1;
}

KillResult kill_saver_repeatedly(int kills, const QStringList &saverArgs)
{
    QTemporaryDir dir, stored;
    if (!testing::store_version(stored.path(), 0) || !testing::store_version(stored.path(), 1))
        return {};
    const QDir sets(own_sets_folder(dir.path()));
    const PictureSetFiles files = own_set_files(testing::kVersionedSet);
    const SetFiles v[2] = {testing::version_files(0), testing::version_files(1)};
    const QByteArray sheets[2] = {v[0].sheet, v[1].sheet};
    const QByteArray lists[2] = {v[0].list, v[1].list};

    std::mt19937 chance(4321);
    // A save takes some 60 to 100 ms here, most of it writing; the kills fall anywhere in it.
    std::uniform_int_distribution<int> delayMicros(0, 100000);
    KillResult result;
    for (int i = 0; i < kills; ++i) {
        QProcess saver;
        saver.start(QStringLiteral(SET_SAVE_LOOP), QStringList{dir.path(), stored.path()} + saverArgs);
        if (!saver.waitForStarted() || !saver.waitForReadyRead(20000))
            continue;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(chance)));
        saver.kill();
        saver.waitForFinished(5000);
        ++result.kills;

        // What a program that knows only the sheet and the list finds, before the game has
        // looked (and finished a save cut off after its switch). It lets go of them before
        // the game looks: on Windows no file held open can be replaced.
        {
            QFile sheet(sets.filePath(files.sheet)), list(sets.filePath(files.list));
            if (sheet.open(QIODevice::ReadOnly) && list.open(QIODevice::ReadOnly))
                result.bare_mixed += version_of_bytes(sheet.readAll(), sheets) !=
                                     version_of_bytes(list.readAll(), lists);
        }

        const PictureSetLoad load = load_own_set(dir.path(), testing::kVersionedSet);
        if (!load.set) {
            ++result.unreadable;
            continue;
        }
        const testing::VersionsSeen seen = testing::versions_of(*load.set);
        result.mixed += !seen.whole();
        result.newSeen += seen.whole() && seen.sheet == 1;
    }
    return result;
}
} // namespace

class tst_set_save_kills : public QObject
{
    Q_OBJECT
private slots:
    void killed_saver_leaves_a_whole_set()
    {
        const KillResult r = kill_saver_repeatedly(kills_wanted(), {});
        qInfo("%d kills: %d mixed, %d unreadable as the game reads the set; new version seen %d "
              "times; sheet and list of different versions before the game looked: %d",
              r.kills, r.mixed, r.unreadable, r.newSeen, r.bare_mixed);
        QCOMPARE(r.kills, kills_wanted());
        QCOMPARE(r.mixed, 0);
        QCOMPARE(r.unreadable, 0);
        QVERIFY(r.newSeen > 0); // the saves did go on between kills
    }

    void kills_land_inside_saves()
    {
        // The same kills against a saver that puts the files in place one by one do mix the
        // set: so the kills above really struck in the middle of saves.
        const KillResult r =
            kill_saver_repeatedly(std::min(60, kills_wanted()), {QStringLiteral("direct")});
        qInfo("%d kills of a file-by-file saver: %d mixed, %d unreadable", r.kills, r.mixed,
              r.unreadable);
        QVERIFY(r.mixed + r.unreadable > 0);
    }
};

QTEST_MAIN(tst_set_save_kills)
#include "tst_set_save_kills.moc"
