// SPDX-License-Identifier: GPL-3.0-or-later
// A parent's recordings: kept only when they are sound, never at the cost of the old one,
// heard back through the speaker, deleted on request; without a microphone, no recording.
#include "folder_lock.h"
#include "layout.h"
#include "message_box.h"
#include "quiz/own_set_fixture.h"
#include "recording_store.h"
#include "speech_fakes.h"
#include "test_support.h"
#include "voice_recording_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace piyo;
using piyo::testing::pcm_wav;
using piyo::testing::RecordingSpeaker;

// Each test function, and each data row, gets a fresh Sandbox from init(), so files and doubles
// left by one are gone before the next starts.
class tst_voice_recording : public QObject
{
    Q_OBJECT
private slots:
    // The Sandbox is built first because it opens the scope of the test doubles; the speaker
    // double set after it is dropped again when the Sandbox goes in cleanup().
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        // The doubutu set's picture and word list are copied into the sandbox, which the Sandbox
        // makes the program folder, so the dialog lists that set's words.
        for (const char *name : {"doubutu.bmp", "doubutu.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, m_box->path(name));
        // Clears what an earlier test heard, so each comparison of said holds only this test's
        // playback.
        m_speaker = RecordingSpeaker();
        test_doubles().speaker = &m_speaker;
    }
    // Destroying the Sandbox removes its folder and takes back every double set through
    // test_doubles() while it lived, the speaker included.
    void cleanup() { m_box.reset(); }

    void keeping_a_recording_data()
    {
        QTest::addColumn<QByteArray>("recorded");
        QTest::addColumn<int>("change");
        QTest::addColumn<QByteArray>("kept");
        // Two recordings built from different arguments; each row checks which of them ends up in
        // koe/doubutu_3.wav after keep_recording.
        const QByteArray old = pcm_wav(400);
        const QByteArray fresh = pcm_wav(900);
        QTest::newRow("a sound recording replaces the old one")
            << fresh << int(RecordingChange::Done) << fresh;
        // The first 200 bytes of the fresh recording make a file cut off partway; it must come
        // back NotASound with the old bytes left in place.
        QTest::newRow("a cut-off recording keeps the old one")
            << fresh.left(200) << int(RecordingChange::NotASound) << old;
        QTest::newRow("an empty recording keeps the old one")
            << QByteArray() << int(RecordingChange::NotASound) << old;
    }
    // The old recording is written before each row, so the last comparison shows whether
    // keep_recording replaced it (Done) or left it untouched (NotASound).
    void keeping_a_recording()
    {
        QFETCH(QByteArray, recorded);
        QFETCH(int, change);
        QFETCH(QByteArray, kept);
        QDir(m_box->folder()).mkdir(QStringLiteral("koe"));
        m_box->write(QStringLiteral("koe/doubutu_3.wav"), pcm_wav(400));
        m_box->write(QStringLiteral("new.wav"), recorded);
        // keep_recording takes the new file first and the place to keep it second; the result is
        // compared as an int because the data column holds it that way.
        QCOMPARE(int(keep_recording(m_box->path(QStringLiteral("new.wav")),
                                    m_box->path(QStringLiteral("koe/doubutu_3.wav")))),
                 change);
        QCOMPARE(m_box->read(QStringLiteral("koe/doubutu_3.wav")), kept);
    }

    // A lock of the recordings left empty or unreadable once made every recording "busy" for
    // good: it is taken over once old enough. A folder in its place is named to the parent.
    void damaged_lock_data()
    {
        QTest::addColumn<QByteArray>("lockBytes");
        QTest::addColumn<bool>("asFolder");
        QTest::addColumn<int>("change");
        QTest::newRow("empty, left behind") << QByteArray() << false << int(RecordingChange::Done);
        QTest::newRow("garbage, left behind")
            << QByteArray("\xff\xfe?\n") << false << int(RecordingChange::Done);
        // A folder under the lock's name is not taken over like a left-behind file, so both calls
        // must report Blocked and the recording must stay.
        QTest::newRow("a folder") << QByteArray() << true << int(RecordingChange::Blocked);
    }
    void damaged_lock()
    {
        QFETCH(QByteArray, lockBytes);
        QFETCH(bool, asFolder);
        QFETCH(int, change);
        using namespace std::chrono_literals;
        // The wait of 1000 ms is ten times the left-behind age of 100 ms, so a lock written just
        // before the call can reach that age while the call still waits.
        test_doubles().lock_wait = 1000ms;
        test_doubles().lock_left_behind = 100ms;
        QDir(m_box->folder()).mkdir(QStringLiteral("koe"));
        m_box->write(QStringLiteral("koe/doubutu_3.wav"), pcm_wav(400));
        m_box->write(QStringLiteral("new.wav"), pcm_wav(900));
        // The lock goes inside koe/ beside the recording, either as a folder or as a file holding
        // the row's bytes.
        if (asFolder)
            QVERIFY(QDir(m_box->path(QStringLiteral("koe"))).mkdir(kRecordingsLockFile));
        else
            m_box->write(QStringLiteral("koe/") + kRecordingsLockFile, lockBytes);
        // Keeping runs before deleting: once the lock is taken over, delete_recording removes the
        // file keep_recording has just written.
        const RecordingChange kept = keep_recording(m_box->path(QStringLiteral("new.wav")),
                                                    m_box->path(QStringLiteral("koe/doubutu_3.wav")));
        const RecordingChange deleted =
            delete_recording(m_box->path(QStringLiteral("koe/doubutu_3.wav")));
        QCOMPARE(int(kept), change);
        QCOMPARE(int(deleted), change);
        // After a taken-over lock (Done) the recording is gone; when both calls were Blocked it is
        // still there, so its presence must equal asFolder.
        QCOMPARE(QFile::exists(m_box->path(QStringLiteral("koe/doubutu_3.wav"))), asFolder);
    }

    // No koe folder is made here, unlike the other tests, so keep_recording must create it to
    // report Done.
    void first_recording_makes_its_folder()
    {
        m_box->write(QStringLiteral("new.wav"), pcm_wav(500));
        QCOMPARE(keep_recording(m_box->path(QStringLiteral("new.wav")),
                                m_box->path(QStringLiteral("koe/doubutu_0.wav"))),
                 RecordingChange::Done);
        QCOMPARE(m_box->read(QStringLiteral("koe/doubutu_0.wav")), pcm_wav(500));
    }

    void screen_without_a_microphone()
    {
        // With no microphone the record button is disabled and the status label says so, while
        // hearing and deleting still work.
        test_doubles().microphone = false;
        QDir(m_box->folder()).mkdir(QStringLiteral("koe"));
        m_box->write(QStringLiteral("koe/doubutu_1.wav"), pcm_wav(600));
        VoiceRecordingDialog dialog;
        auto *words = dialog.findChild<QListWidget *>("lstkotoba");
        // 48 is the number of words in the doubutu set copied in init(); only doubutu_1.wav
        // exists, so row 1 carries the 録音あり mark and row 0 does not.
        QCOMPARE(words->count(), 48);
        QVERIFY(!dialog.findChild<QPushButton *>("cmdrokuon")->isEnabled());
        QVERIFY(dialog.findChild<QLabel *>("lblstatus")->text().contains(
            QStringLiteral("マイクが見つからない")));
        QVERIFY(words->item(1)->text().contains(QStringLiteral("録音あり")));
        QVERIFY(!words->item(0)->text().contains(QStringLiteral("録音あり")));

        // The recorded word can still be heard and deleted.
        words->setCurrentRow(0);
        // Row 0 has no recording, so its listen button stays disabled.
        QVERIFY(!dialog.findChild<QPushButton *>("cmdkiku")->isEnabled());
        words->setCurrentRow(1);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdkiku"), Qt::LeftButton);
        // The one entry pairs row 1's word with the recording's file name, showing that the click
        // played doubutu_1.wav.
        QCOMPARE(m_speaker.said, QStringList{QStringLiteral("らいおん♪doubutu_1.wav")});
        // The next message box answers No, so the delete is declined and the file stays; the Yes
        // that follows deletes it and clears the row's mark.
        message_test::set_next_answer(MessageAnswer::No);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdkesu"), Qt::LeftButton);
        QVERIFY(QFile::exists(m_box->path(QStringLiteral("koe/doubutu_1.wav"))));
        message_test::set_next_answer(MessageAnswer::Yes);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdkesu"), Qt::LeftButton);
        QVERIFY(!QFile::exists(m_box->path(QStringLiteral("koe/doubutu_1.wav"))));
        QVERIFY(!words->item(1)->text().contains(QStringLiteral("録音あり")));
    }

    // A set the grown-ups made is offered too: only its pictures are listed, each with its
    // own record's word and recording, kept in koe/ beside the set.
    void own_set_on_the_screen()
    {
        test_doubles().microphone = false;
        // The own set にわ fills ten of the 48 cells, each given as cell number and word; the list
        // shows them in cell order.
        QVERIFY(testing::write_own_set(m_box->folder(), QStringLiteral("にわ"),
                                       {{0, QStringLiteral("あり")}, {3, QStringLiteral("いぬ")},
                                        {5, QStringLiteral("うめ")}, {9, QStringLiteral("えだ")},
                                        {12, QStringLiteral("かき")}, {20, QStringLiteral("きく")},
                                        {30, QStringLiteral("くり")}, {40, QStringLiteral("けむし")},
                                        {45, QStringLiteral("こけ")}, {47, QStringLiteral("さくら")}}));
        QDir(m_box->folder()).mkpath(QStringLiteral("jibun/koe"));
        // Recordings of an own set are named by set and cell: cell 3 holds いぬ, the set's second
        // entry, and so list row 1.
        m_box->write(QStringLiteral("jibun/koe/にわ_3.wav"), pcm_wav(600));
        VoiceRecordingDialog dialog;
        auto *sets = dialog.findChild<QComboBox *>("cboset");
        const int own = sets->findData(QStringLiteral("にわ"));
        // findData gives -1 when the set is missing; requiring more than 0 also means the own set
        // is not the first choice.
        QVERIFY(own > 0);
        QVERIFY(sets->itemText(own).contains(QStringLiteral("にわ")));
        sets->setCurrentIndex(own);
        auto *words = dialog.findChild<QListWidget *>("lstkotoba");
        // Only the ten filled cells are listed, not the 48 words of the built-in set; row 9 is the
        // last entry, さくら in cell 47.
        QCOMPARE(words->count(), 10);
        QVERIFY(words->item(1)->text().startsWith(QStringLiteral("いぬ")));
        QVERIFY(words->item(1)->text().contains(QStringLiteral("録音あり")));
        QVERIFY(words->item(9)->text().startsWith(QStringLiteral("さくら")));
        words->setCurrentRow(1);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdkiku"), Qt::LeftButton);
        QCOMPARE(m_speaker.said, QStringList{QStringLiteral("いぬ♪にわ_3.wav")});
        message_test::set_next_answer(MessageAnswer::Yes);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdkesu"), Qt::LeftButton);
        // The delete reaches into jibun/koe, where the own set's recordings are kept.
        QVERIFY(!QFile::exists(m_box->path(QStringLiteral("jibun/koe/にわ_3.wav"))));
    }

    // A recording of a word no longer in the set is shown as left over: it can be heard and
    // deleted, never recorded over, and it is never the recording of the picture now there.
    void left_over_recordings_on_the_screen()
    {
        test_doubles().microphone = false;
        QVERIFY(testing::write_own_set(m_box->folder(), QStringLiteral("にわ"),
                                       {{0, QStringLiteral("あり")}, {3, QStringLiteral("いぬ")},
                                        {5, QStringLiteral("うめ")}, {9, QStringLiteral("えだ")},
                                        {12, QStringLiteral("かき")}, {20, QStringLiteral("きく")},
                                        {30, QStringLiteral("くり")}, {40, QStringLiteral("けむし")},
                                        {45, QStringLiteral("こけ")}, {47, QStringLiteral("さくら")}}));
        QDir(m_box->folder()).mkpath(QStringLiteral("jibun/koe"));
        // Three recordings: one named by a word still in the set (いぬ), one by a word no longer in
        // it (ぞう), one by cell 7, which the set leaves empty.
        m_box->write(QStringLiteral("jibun/koe/にわ_いぬ.wav"), pcm_wav(600));
        m_box->write(QStringLiteral("jibun/koe/にわ_ぞう.wav"), pcm_wav(700));
        m_box->write(QStringLiteral("jibun/koe/にわ_7.wav"), pcm_wav(800)); // an empty cell
        VoiceRecordingDialog dialog;
        auto *sets = dialog.findChild<QComboBox *>("cboset");
        sets->setCurrentIndex(sets->findData(QStringLiteral("にわ")));
        auto *words = dialog.findChild<QListWidget *>("lstkotoba");
        // Twelve rows, the set's ten words followed by two left-over recordings; にわ_いぬ.wav is
        // shown as いぬ's recording and adds no row.
        QCOMPARE(words->count(), 12);
        QVERIFY(words->item(1)->text().startsWith(QStringLiteral("いぬ")));
        QVERIFY(words->item(1)->text().contains(QStringLiteral("録音あり")));
        // The cell-named leftover is shown by its place counted from one, so cell 7 reads as the
        // 8th picture; the word-named one shows its word.
        QCOMPARE(words->item(10)->text(), QStringLiteral("8ばんめの絵\n（のこった録音）"));
        QCOMPARE(words->item(11)->text(), QStringLiteral("ぞう\n（のこった録音）"));

        words->setCurrentRow(11);
        QVERIFY(!dialog.findChild<QPushButton *>("cmdrokuon")->isEnabled());
        // Hearing a left-over row plays its own file, not a recording of the picture now in that
        // place.
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdkiku"), Qt::LeftButton);
        QCOMPARE(m_speaker.said, QStringList{QStringLiteral("ぞう♪にわ_ぞう.wav")});
        message_test::set_next_answer(MessageAnswer::No);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdkesu"), Qt::LeftButton);
        QVERIFY(QFile::exists(m_box->path(QStringLiteral("jibun/koe/にわ_ぞう.wav"))));
        message_test::set_next_answer(MessageAnswer::Yes);
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdkesu"), Qt::LeftButton);
        QVERIFY(!QFile::exists(m_box->path(QStringLiteral("jibun/koe/にわ_ぞう.wav"))));
        // Deleting the left-over file removes its row, while the word-named recording of いぬ stays.
        QCOMPARE(words->count(), 11);
        QVERIFY(QFile::exists(m_box->path(QStringLiteral("jibun/koe/にわ_いぬ.wav"))));
    }

    // Each word reads whole under its picture, a word recorded and a recording left over
    // too, on a 1024 x 768 screen and on a larger one, where the window, its text, its
    // pictures and its buttons grow with the screen.
    void words_read_whole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("grow");
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.0;
        // At 1920x1080 everything grows by the ratio of the screen heights, 1080 / 768 = 1.40625.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1080 / 768.0;
    }
    void words_read_whole()
    {
        QFETCH(QSize, screen);
        QFETCH(double, grow);
        test_doubles().screen_size = screen;
        test_doubles().microphone = false;
        QDir(m_box->folder()).mkdir(QStringLiteral("koe"));
        // One of these two files matches a word of the doubutu set and the other does not, giving
        // 48 words plus one left-over row, 49 in all.
        m_box->write(QStringLiteral("koe/doubutu_ぞう.wav"), pcm_wav(500));
        m_box->write(QStringLiteral("koe/doubutu_かっぱ.wav"), pcm_wav(500));
        VoiceRecordingDialog dialog;
        dialog.show();
        // cut_texts measures the widgets' actual sizes and item places, so the dialog is shown and
        // exposed before it runs.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *words = dialog.findChild<QListWidget *>("lstkotoba");
        QCOMPARE(words->count(), 49);
        QVERIFY(words->item(0)->text().contains(QStringLiteral("録音あり")));
        const QStringList cut = testing::cut_texts(&dialog);
        // On failure the message lists every cut text, one per line, with the room it needs and
        // has.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        QCOMPARE(dialog.size(), grown_up_size({720, 560}, screen));
        // At 1920x1080 the font is 10 × 1.40625 = 14.0625 points; at 1024x768 it stays 10.
        QCOMPARE(dialog.font().pointSizeF(), 10 * grow);
        QCOMPARE(dialog.findChild<QPushButton *>("cmdkiku")->font().pointSizeF(), 10 * grow);
        // 64 × 1.40625 gives 90 x 90 icons; the grid must then be at least qRound(168.75) = 169
        // wide and qRound(140.625) = 141 high.
        QCOMPARE(words->iconSize(), QSize(64, 64) * grow);
        QVERIFY(words->gridSize().width() >= qRound(120 * grow));
        QVERIFY(words->gridSize().height() >= qRound(100 * grow));
    }

private:
    // Held by pointer so init() can build a fresh Sandbox and cleanup() can destroy it around each
    // test.
    std::unique_ptr<testing::Sandbox> m_box;
    // Lives in the test object, so test_doubles().speaker can point at it for the whole test.
    RecordingSpeaker m_speaker;
};

QTEST_MAIN(tst_voice_recording)
#include "tst_voice_recording.moc"
