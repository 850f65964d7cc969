// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the game writes, on a disk with less room than the file needs: the writer says
// it failed and the old file stays whole. A plain QSaveFile::commit() reports success there
// and leaves the file cut short. Real mounts need root; elsewhere the tests skip.
#include "atomic_save.h"
#include "forgotten_learners.h"
#include "frmsinchoku.h"
#include "history_access.h"
#include "history_store.h"
#include "program_folder.h"
#include "recording_store.h"
#include "set_draft.h"
#include "small_disk.h"
#include "speech_fakes.h"
#include "test_support.h"
#include "text_file.h"

#include <QTest>
#include <functional>

using namespace piyo;

namespace
{
const QByteArray kOld(100, 'o');
// Room left on the disk: less than any of the writers below needs, but enough for a lock.
constexpr qint64 kRoom = 8192;

// Fills the disk, then frees kRoom bytes.
void leave_room(const testing::SmallDisk &disk)
{
    disk.fill();
    QFile filler(disk.path(QStringLiteral("filler")));
    filler.resize(filler.size() - kRoom);
}

SetDraft ten_pictures(const QString &name)
{
    SetDraft draft;
    draft.name = name;
    const QStringList names{"あめ", "いす", "うし", "えき", "おに", "かさ", "きく", "くつ", "けむし", "こま"};
    for (int k = 0; k < names.size(); ++k) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(k * 30, 200, 200));
        draft.cells[k].picture = picture;
        draft.cells[k].hiragana = names[k];
        draft.cells[k].katakana = names[k];
    }
    return draft;
}

// A writer of the game: writes onto the disk, and says whether it reported success.
struct Writer {
    QString file; // the file it replaces, relative to the disk
    std::function<bool(const testing::Sandbox &, const testing::SmallDisk &)> write;
    QByteArray old = kOld; // what the file holds before
};

Writer writer(const QString &name)
{
    if (name == "records file") {
        return {QStringLiteral("piyomoji.dat"), [](auto &, auto &disk) {
                    return save_cp932_lines(disk.path("piyomoji.dat"),
                                            QStringList(1800, QStringLiteral("\"30点\""))) ==
                           SaveStatus::Ok;
                }};
    }
    if (name == "CSV export") {
        return {QStringLiteral("out.csv"), [](auto &, auto &disk) {
                    for (int i = 0; i < 100; ++i) {
                        QuizRow q;
                        q.learner = QStringLiteral("たろう");
                        q.started = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(i * 60);
                        q.ended = q.started.addSecs(90);
                        q.set_name = QStringLiteral("doubutu");
                        q.kana_mode = QStringLiteral("ひらがな");
                        q.score = 70;
                        history_store()->add_quiz(q);
                    }
                    // The export holds what is shown: all of たろう's quizzes.
                    frmsinchoku screen{QStringLiteral("たろう")};
                    screen.show_period(Period::Everything);
                    return screen.export_csv(disk.path("out.csv"));
                }};
    }
    if (name == "recording") {
        return {QStringLiteral("koe/doubutu_3.wav"), [](auto &box, auto &disk) {
                    box.write(QStringLiteral("new.wav"), testing::pcm_wav(600));
                    return keep_recording(box.path("new.wav"), disk.path("koe/doubutu_3.wav")) ==
                           RecordingChange::Done;
                }};
    }
    if (name == "own set") {
        return {QStringLiteral("jibun/なつ.txt"), [](auto &, auto &disk) {
                    return save_own_set(disk.path("jibun"), ten_pictures(QStringLiteral("なつ")),
                                        QStringLiteral("なつ"))
                        .saved;
                }};
    }
    if (name == "forgotten learners") {
        // The history's side file, read back and written whole: the new one needs more room
        // than is left, yet fits Qt's write buffer, where commit() alone goes wrong.
        QByteArray old;
        for (int i = 0; i < 300; ++i)
            old += (QStringLiteral("せいと%1\t").arg(i) +
                    history_time_text(QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(i)))
                       .toUtf8() +
                   "\r\n";
        return {kForgottenFile,
                [](auto &, auto &disk) {
                    return add_to_forgotten_file(disk.path(kForgottenFile), QStringLiteral("たろう"),
                                                 QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
                },
                old};
    }
    // A shipped picture set brought into the game's folder at start.
    return {QStringLiteral("doubutu.txt"), [](auto &box, auto &disk) {
                QDir().mkpath(box.path("shipped"));
                box.write(QStringLiteral("shipped/doubutu.txt"), QByteArray(12000, 'n'));
                return bring_shipped_files(box.path("shipped"), disk.path("."));
            }};
}
} // namespace

class tst_atomic_save : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { close_history(); }

    void helper_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("saved");
        QTest::newRow("room enough") << "room" << 5000 << true;
        // Held in Qt's buffer until commit: the case commit() alone gets wrong.
        QTest::newRow("full disk, fits the write buffer") << "full" << 5000 << false;
        QTest::newRow("full disk, past the write buffer") << "full" << 40000 << false;
        QTest::newRow("some room, not enough") << "some room" << 12000 << false;
        QTest::newRow("read-only disk") << "read-only" << 10 << false;
    }
    void helper()
    {
        QFETCH(QString, disk);
        QFETCH(int, size);
        QFETCH(bool, saved);
        testing::Sandbox box;
        testing::SmallDisk small(box.path("disk"));
        if (!small.ok())
            QSKIP(testing::SmallDisk::why_not());
        small.put("file.dat", kOld);
        if (disk == "full")
            small.fill();
        else if (disk == "some room")
            leave_room(small);
        else if (disk == "read-only")
            QVERIFY(small.make_read_only());

        const QByteArray fresh(size, 'n');
        QCOMPARE(save_file_atomically(small.path("file.dat"), fresh), saved);
        QCOMPARE(small.read("file.dat"), saved ? fresh : kOld);
        QCOMPARE(small.files(), QStringList{"file.dat"}); // no copy left behind
    }

    void writers_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"records file", "CSV export", "recording", "own set",
                                 "forgotten learners", "shipped file"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void writers()
    {
        QFETCH(QString, name);
        testing::Sandbox box;
        testing::SmallDisk disk(box.path("disk"));
        if (!disk.ok())
            QSKIP(testing::SmallDisk::why_not());
        const Writer w = writer(name);
        const bool wasThere = name != "shipped file";
        if (wasThere)
            disk.put(w.file, w.old);
        const QStringList before = disk.files();
        leave_room(disk);

        QVERIFY(!w.write(box, disk));
        QCOMPARE(disk.read(w.file), wasThere ? w.old : QByteArray("(missing)"));
        QCOMPARE(disk.files(), before);
    }

    // The export's two files, on a disk with room for the quizzes file but not for the
    // answers beside it: neither is replaced, so the old pair still belongs together.
    void export_pair_on_a_full_disk()
    {
        testing::Sandbox box;
        testing::SmallDisk disk(box.path("disk"));
        if (!disk.ok())
            QSKIP(testing::SmallDisk::why_not());
        QuizRow q;
        q.started = QDateTime::currentDateTime().addSecs(-600);
        q.ended = q.started.addSecs(90);
        q.set_name = QStringLiteral("doubutu");
        q.kana_mode = QStringLiteral("ひらがな");
        q.score = 70;
        QVERIFY(history_store()->add_quiz(q));
        std::vector<AnswerRow> answers;
        for (int i = 0; i < 200; ++i) {
            AnswerRow a;
            a.at = q.started.addSecs(i);
            a.set_name = q.set_name;
            a.hiragana = QStringLiteral("きりん");
            a.katakana = QStringLiteral("キリン");
            a.board = QStringLiteral("ひらがな");
            a.spelled = QStringLiteral("きりり");
            answers.push_back(a);
        }
        QVERIFY(history_store()->add_answers(answers));
        disk.put("out.csv", "old quizzes");
        disk.put("out-こたえ.csv", "old answers");
        const QStringList before = disk.files();
        leave_room(disk);

        frmsinchoku screen{QString()};
        QVERIFY(!screen.export_csv(disk.path("out.csv")));
        QCOMPARE(disk.read("out.csv"), QByteArray("old quizzes"));
        QCOMPARE(disk.read("out-こたえ.csv"), QByteArray("old answers"));
        QCOMPARE(disk.files(), before);
    }
};

QTEST_MAIN(tst_atomic_save)
#include "tst_atomic_save.moc"
