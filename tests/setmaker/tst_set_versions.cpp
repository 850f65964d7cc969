// SPDX-License-Identifier: GPL-3.0-or-later
// A set of the grown-ups changes from one whole version to the next: a save cut off at any
// step leaves the set readable as one version, and what belongs to a word (its recording, its
// reading spelling) goes with the word, not with the cell it was in.
#include "own_sets.h"
#include "picture_cells.h"
#include "set_draft.h"
#include "set_versions.h"
#include "speech/speech_fakes.h"
#include "test_support.h"
#include "text_file.h"
#include "word_voices.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <chrono>
#include <thread>

using namespace piyo;
using piyo::testing::kVersionedSet;
using piyo::testing::pcm_wav;
using piyo::testing::version_files;
using piyo::testing::version_words;

namespace
{
void write_bytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The set's five files of a version, by file name, the list last as a save moves them.
QList<std::pair<QString, QByteArray>> files_of(int version)
{
    const SetFiles bytes = version_files(version);
    const PictureSetFiles names = own_set_files(kVersionedSet);
    return {{names.sheet, bytes.sheet},
            {large_sheet_file(names), bytes.large_sheet},
            {other_names_file(names), bytes.other_names},
            {picture_cells_file(names), bytes.cells},
            {names.list, bytes.list}};
}
// What a save of version 1 over version 0 leaves when it is cut off: its files written aside,
// the switch made or not, the first `moved` of them in place.
void leave_save_of_version_1_cut_off(const QString &sets, bool switched, int moved)
{
    const QString aside = switched ? set_ready_folder(sets, kVersionedSet)
                                   : set_saving_folder(sets, kVersionedSet);
    const auto next = files_of(1);
    for (int i = 0; i < next.size(); ++i) {
        const QString place = i < moved ? QDir(sets).filePath(next[i].first)
                                        : QDir(aside).filePath(next[i].first);
        write_bytes(place, next[i].second);
    }
    QDir().mkpath(aside);
}
} // namespace

class tst_set_versions : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_box = std::make_unique<testing::Sandbox>(); }
    void cleanup() { m_box.reset(); }

    // A save is cut off at each of its steps (the files of version 1 written aside, the switch
    // made, some of them moved into place). The game then reads one whole version, and a save
    // cut off after its switch is finished at the first look, so the bare files agree too.
    void cut_off_save_reads_as_one_version_data()
    {
        QTest::addColumn<bool>("switched"); // the folder of the new version renamed ready
        QTest::addColumn<int>("moved");     // how many of its files were in place already
        QTest::addColumn<int>("version");
        QTest::newRow("cut off while writing aside") << false << 0 << 0;
        QTest::newRow("cut off just after the switch") << true << 0 << 1;
        QTest::newRow("sheet moved, list not") << true << 1 << 1;
        QTest::newRow("all but the list moved") << true << 4 << 1;
        QTest::newRow("all moved, folder left") << true << 5 << 1;
    }
    void cut_off_save_reads_as_one_version()
    {
        QFETCH(bool, switched);
        QFETCH(int, moved);
        QFETCH(int, version);
        const QString sets = own_sets_folder(m_box->folder());
        QVERIFY(write_own_set(sets, kVersionedSet, version_files(0), version_words(0), {}).saved);

        leave_save_of_version_1_cut_off(sets, switched, moved);

        const PictureSetLoad load = load_own_set(m_box->folder(), kVersionedSet);
        QVERIFY2(load.set, qPrintable(load.error));
        const testing::VersionsSeen seen = testing::versions_of(*load.set);
        QVERIFY(seen.whole());
        QCOMPARE(seen.sheet, version);
        // The bare files are that version, and nothing is left aside.
        for (const auto &[file, bytes] : files_of(version))
            QVERIFY2(m_box->read("jibun/" + file) == bytes, qPrintable(file));
        QVERIFY(!QFileInfo::exists(set_ready_folder(sets, kVersionedSet)));
        QCOMPARE(list_own_sets(m_box->folder()).size(), size_t(1));
        // The next save clears what a save cut off before its switch left aside.
        QVERIFY(write_own_set(sets, kVersionedSet, version_files(0), version_words(0),
                              kVersionedSet)
                    .saved);
        QCOMPARE(QDir(sets).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A save cut off after its switch that cannot be finished yet (the place of its other
    // names taken, or on Windows its list held open by another program) leaves files of two
    // versions: neither the quiz nor the set maker reads them, and once the obstacle is gone
    // the first look finishes the save.
    void unfinished_save_is_never_read_data()
    {
        QTest::addColumn<bool>("held"); // the list held open; otherwise a folder in the way
        QTest::newRow("a folder where the other names go") << false;
        QTest::newRow("the list held open by another program") << true;
    }
    void unfinished_save_is_never_read()
    {
        QFETCH(bool, held);
#ifndef Q_OS_WIN
        if (held)
            QSKIP("Only Windows refuses to replace a file another program holds open.");
#endif
        const QString sets = own_sets_folder(m_box->folder());
        QVERIFY(write_own_set(sets, kVersionedSet, version_files(0), version_words(0), {}).saved);
        const PictureSetFiles files = own_set_files(kVersionedSet);
        leave_save_of_version_1_cut_off(sets, true, 1);
        QFile holder(QDir(sets).filePath(files.list));
        const QString obstacle = QDir(sets).filePath(other_names_file(files));
        if (held) {
            QVERIFY(holder.open(QIODevice::ReadOnly));
        } else {
            QVERIFY(QFile::remove(obstacle));
            QVERIFY(QDir().mkdir(obstacle));
        }

        const PictureSetLoad load = load_own_set(m_box->folder(), kVersionedSet);
        QVERIFY(!load.set);
        QVERIFY2(load.error.contains(QStringLiteral("とちゅう")), qPrintable(load.error));
        QString error;
        QVERIFY(!open_own_set(sets, kVersionedSet, &error));
        QVERIFY2(error.contains(QStringLiteral("とちゅう")), qPrintable(error));
        QVERIFY(QFileInfo::exists(set_ready_folder(sets, kVersionedSet)));

        if (held)
            holder.close();
        else
            QVERIFY(QDir().rmdir(obstacle));
        const PictureSetLoad later = load_own_set(m_box->folder(), kVersionedSet);
        QVERIFY2(later.set, qPrintable(later.error));
        const testing::VersionsSeen seen = testing::versions_of(*later.set);
        QVERIFY(seen.whole());
        QCOMPARE(seen.sheet, 1);
    }

    // A program that lets go of a set's file within moments holds up the end of a save only
    // that long (on Windows, where it holds it up at all).
    void file_let_go_within_moments_is_replaced()
    {
        const QString sets = own_sets_folder(m_box->folder());
        QVERIFY(write_own_set(sets, kVersionedSet, version_files(0), version_words(0), {}).saved);
        leave_save_of_version_1_cut_off(sets, true, 1);
        QFile holder(QDir(sets).filePath(own_set_files(kVersionedSet).list));
        QVERIFY(holder.open(QIODevice::ReadOnly));
        std::thread letGo([&holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            holder.close();
        });
        const PictureSetLoad load = load_own_set(m_box->folder(), kVersionedSet);
        letGo.join();
        QVERIFY2(load.set, qPrintable(load.error));
        const testing::VersionsSeen seen = testing::versions_of(*load.set);
        QVERIFY(seen.whole());
        QCOMPARE(seen.sheet, 1);
    }

    // The files of a set a program that knows only sheets and lists reads are written as
    // always, and nothing beside them is left once a save is through.
    void saved_set_leaves_only_its_files()
    {
        const QString sets = own_sets_folder(m_box->folder());
        for (int version : {0, 1, 0})
            QVERIFY(write_own_set(sets, kVersionedSet, version_files(version),
                                  version_words(version), kVersionedSet)
                        .saved);
        QStringList expected;
        for (const auto &[file, bytes] : files_of(0)) {
            expected << file;
            QCOMPARE(m_box->read("jibun/" + file), bytes);
        }
        expected.sort();
        QCOMPARE(QDir(sets).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name),
                 expected);

        // A version saved without a cells file leaves none of the version before.
        SetFiles bare = version_files(1);
        bare.cells.clear();
        QVERIFY(write_own_set(sets, kVersionedSet, bare, version_words(1), kVersionedSet).saved);
        expected.removeOne(picture_cells_file(own_set_files(kVersionedSet)));
        QCOMPARE(QDir(sets).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name),
                 expected);
    }

    // Deleting a set deletes its recordings and only its own, however its name or the other
    // sets' names look: "%2" in a name is never filled in with a cell's number.
    void deleting_a_set_keeps_other_sets_recordings_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("kept");
        const QStringList all = {"a%2_3.wav", "a%2_ねこ.wav", "a1_1.wav", "a3_3.wav",
                                 "a3_ねこ.wav", "a%2_x_ねこ.wav", "a_3.wav"};
        QTest::newRow("a%2") << "a%2"
                             << QStringList{"a%2_x_ねこ.wav", "a1_1.wav", "a3_3.wav", "a3_ねこ.wav",
                                            "a_3.wav"};
        QTest::newRow("a3") << "a3"
                            << QStringList{"a%2_3.wav", "a%2_x_ねこ.wav", "a%2_ねこ.wav",
                                           "a1_1.wav", "a_3.wav"};
        QTest::newRow("a") << "a"
                           << QStringList{"a%2_3.wav", "a%2_x_ねこ.wav", "a%2_ねこ.wav",
                                          "a1_1.wav", "a3_3.wav", "a3_ねこ.wav"};
    }
    void deleting_a_set_keeps_other_sets_recordings()
    {
        QFETCH(QString, deleted);
        QFETCH(QStringList, kept);
        const QString sets = own_sets_folder(m_box->folder());
        for (const QString &file : {"a%2_3.wav", "a%2_ねこ.wav", "a1_1.wav", "a3_3.wav",
                                    "a3_ねこ.wav", "a%2_x_ねこ.wav", "a_3.wav"})
            write_bytes(QDir(sets).filePath(QStringLiteral("koe/") + file), pcm_wav(300));
        write_bytes(QDir(sets).filePath(deleted + ".txt"), version_files(0).list);
        QVERIFY(delete_own_set(sets, deleted));
        QStringList left = QDir(QDir(sets).filePath("koe")).entryList(QDir::Files, QDir::Name);
        kept.sort();
        left.sort();
        QCOMPARE(left, kept);
    }

    // A new picture in a cell: the recording and the reading spelling made for the word that
    // was there are not used for the new one. A word that moved keeps both; a recording of a
    // word gone from the set is left over, kept until a parent deletes it.
    void recordings_and_readings_go_with_their_words()
    {
        const QString sets = own_sets_folder(m_box->folder());
        QVERIFY(write_own_set(sets, kVersionedSet, version_files(0), version_words(0), {}).saved);
        // Made before recordings named their word: cell 0 (いぬ) and cell 1 (ねこ).
        write_bytes(QDir(sets).filePath("koe/きりかえ_0.wav"), pcm_wav(400));
        write_bytes(QDir(sets).filePath("koe/きりかえ_1.wav"), pcm_wav(500));
        QStringList readings(kSetWords);
        readings[0] = "いぬう";
        readings[1] = "ねこお";
        QCOMPARE(save_cp932_lines(QDir(sets).filePath("きりかえ_yomi.txt"), readings), SaveStatus::Ok);

        // いぬ gives way to りす in cell 0; ねこ moves to cell 20.
        QStringList words = version_words(0);
        words[0] = "りす";
        words[20] = words[1];
        words[1] = "たこ";
        QStringList records;
        for (const QString &word : words)
            records << (word.isEmpty() ? QStringLiteral("0,,") : "0," + word + "," + word);
        SetFiles bytes = version_files(0);
        bytes.list = cp932_lines(records).value();
        QVERIFY(write_own_set(sets, kVersionedSet, bytes, words, kVersionedSet).saved);

        const WordVoices voices = WordVoices::load(sets, kVersionedSet, words);
        QCOMPARE(voices.for_word(0, "りす").recording, QString());
        QCOMPARE(voices.for_word(0, "りす").text, QStringLiteral("りす"));
        QCOMPARE(voices.for_word(1, "たこ").recording, QString());
        QCOMPARE(voices.for_word(1, "たこ").text, QStringLiteral("たこ"));
        QCOMPARE(voices.for_word(20, "ねこ").recording,
                 QDir(sets).filePath("koe/きりかえ_ねこ.wav"));
        QCOMPARE(voices.for_word(20, "ねこ").text, QStringLiteral("ねこお"));
        QCOMPARE(m_box->read("jibun/koe/きりかえ_ねこ.wav"), pcm_wav(500));

        const std::vector<LeftOverRecording> left = left_over_recordings(sets, kVersionedSet, words);
        QCOMPARE(left.size(), size_t(1));
        QCOMPARE(left[0].word, QStringLiteral("いぬ"));
        QCOMPARE(left[0].path, QDir(sets).filePath("koe/きりかえ_いぬ.wav"));
        QCOMPARE(m_box->read("jibun/koe/きりかえ_いぬ.wav"), pcm_wav(400));

        // いぬ comes back in another cell: its recording plays again.
        words[30] = "いぬ";
        const WordVoices back = WordVoices::load(sets, kVersionedSet, words);
        QCOMPARE(back.for_word(30, "いぬ").recording, QDir(sets).filePath("koe/きりかえ_いぬ.wav"));
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
};

QTEST_MAIN(tst_set_versions)
#include "tst_set_versions.moc"
