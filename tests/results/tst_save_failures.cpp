// SPDX-License-Identifier: GPL-3.0-or-later
// Saving onto a disk that is full or a folder that is read-only: the old file stays whole and
// the parent is told that the records could not be saved. Real mounts need root; elsewhere
// the tests skip (the size-limit test of the records file covers the failing write itself).
#include "frmkekka.h"
#include "frmsiyousya.h"
#include "learner_list.h"
#include "message_box.h"
#include "program_folder.h"
#include "shared_state.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using namespace piyo;

namespace
{
const QByteArray kOneRecord = "1\r\n\"\"\r\n\"2026/12/01\"\r\n\"\x82\x50\x94\x4e\"\r\n"
                              "\"\x82\xd0\x82\xe7\x82\xaa\x82\xc8\"\r\n\"30\x93\x5f\"\r\n";
const QByteArray kTwoLearners = " 2 \r\n\x82\xbd\x82\xeb\x82\xa4\r\n\x82\xcd\x82\xc8\x82\xb1\r\n";
const QString kFirstLearnerFile = QStringLiteral("たろう.dat");
const QByteArray kNoRecords = " 0 \r\n";

// The game's folder mounted for one test, holding one record and two learners (the first
// with a records file of their own): a tiny tmpfs
// filled to the brim, or a read-only bind of the sandbox.
class Mount
{
public:
    enum Kind { Full, ReadOnly };
    Mount(Kind kind, const testing::Sandbox &box) : m_where(box.path("mounted"))
    {
        const QString &where = m_where;
        QDir().mkpath(where);
        if (kind == ReadOnly) {
            box.write("piyomoji.dat", kOneRecord);
            box.write("piyosiyou.dat", kTwoLearners);
            box.write(kFirstLearnerFile, kNoRecords);
        }
#ifdef Q_OS_LINUX
        const QByteArray path = QFile::encodeName(where);
        m_ok = kind == Full ? mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0
                            : mount(QFile::encodeName(box.folder()).constData(), path.constData(),
                                    nullptr, MS_BIND, nullptr) == 0;
        if (!m_ok)
            return;
        if (kind == Full) {
            put("piyomoji.dat", kOneRecord);
            put("piyosiyou.dat", kTwoLearners);
            put(kFirstLearnerFile, kNoRecords);
            // Fill every last block.
            QFile filler(where + "/filler");
            filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            const QByteArray block(512, 'x');
            while (filler.write(block) == block.size()) {
            }
            filler.write("x", 1);
        } else {
            m_ok = mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                         nullptr) == 0;
        }
        test_doubles().program_folder = where;
#endif
    }
    ~Mount()
    {
#ifdef Q_OS_LINUX
        QDir::setCurrent(QDir::tempPath()); // a folder in use cannot be unmounted
        umount2(QFile::encodeName(m_where).constData(), MNT_DETACH);
#endif
    }
    bool ok() const { return m_ok; }
    QString path(const QString &name) const { return m_where + '/' + name; }
    QByteArray read(const QString &name) const
    {
        QFile f(m_where + '/' + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

private:
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_where + '/' + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QString m_where;
    bool m_ok = false;
};
} // namespace

class tst_save_failures : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
#ifndef Q_OS_LINUX
        QSKIP("the full disk and the read-only folder are Linux mounts");
#endif
    }
    void records_not_saved_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("full disk") << int(Mount::Full);
        QTest::newRow("read-only folder") << int(Mount::ReadOnly);
    }
    void records_not_saved()
    {
        QFETCH(int, kind);
        testing::Sandbox box;
        Mount mounted(Mount::Kind(kind), box);
        if (!mounted.ok())
            QSKIP("mounting needs root");

        // A finished quiz is appended and saved as the records table loads.
        shared_state().seiseki_siyou = true;
        shared_state().record_pending = true;
        shared_state().kana_mode = QStringLiteral("カタカナ");
        shared_state().correct_count = 7;
        {
            frmkekka table;
            QCOMPARE(table.record_count(), 2);
        }
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY2(message_test::shown()[0].text.contains(QStringLiteral("piyomoji.dat")),
                 qPrintable(message_test::shown()[0].text));
        QVERIFY(message_test::shown()[0].text.contains(QStringLiteral("書きこめませんでした")));
        QCOMPARE(mounted.read("piyomoji.dat"), kOneRecord);
    }

    void learner_not_added_data() { records_not_saved_data(); }
    void learner_not_added()
    {
        QFETCH(int, kind);
        testing::Sandbox box;
        Mount mounted(Mount::Kind(kind), box);
        if (!mounted.ok())
            QSKIP("mounting needs root");

        frmsiyousya learners;
        learners.show();
        QTest::mouseClick(learners.findChild<QPushButton *>("Option3"), Qt::LeftButton);
        learners.findChild<QLineEdit *>("Text1")->setText(QStringLiteral("さくら"));
        QTest::mouseClick(learners.findChild<QPushButton *>("Command2"), Qt::LeftButton);

        QVERIFY(!message_test::shown().isEmpty());
        QVERIFY(message_test::shown().last().text.contains(QStringLiteral("書きこめませんでした")));
        QVERIFY(learners.isVisible()); // the screen stays, nothing is chosen
        QCOMPARE(mounted.read("piyosiyou.dat"), kTwoLearners);
        QCOMPARE(mounted.read("さくら.dat"), QByteArray("(missing)"));
    }

    // A learner deleted when the list cannot be written: the screen, the list file and the
    // learner's records file still agree, and nothing of the learner is lost.
    void learner_not_deleted_data() { records_not_saved_data(); }
    void learner_not_deleted()
    {
        QFETCH(int, kind);
        testing::Sandbox box;
        Mount mounted(Mount::Kind(kind), box);
        if (!mounted.ok())
            QSKIP("mounting needs root");

        frmsiyousya learners;
        learners.show();
        QTest::mouseClick(learners.findChild<QPushButton *>("Option2"), Qt::LeftButton);
        auto *list = learners.findChild<QListWidget *>("List1");
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect); // たろう
        message_test::set_next_answer(MessageAnswer::Yes);
        QTest::mouseClick(learners.findChild<QPushButton *>("cmddel"), Qt::LeftButton);

        QVERIFY(message_test::shown().last().text.contains(QStringLiteral("書きこめませんでした")));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        const LearnersRead stored = read_learner_list(mounted.path("piyosiyou.dat"));
        QCOMPARE(shown, stored.names);
        QCOMPARE(mounted.read("piyosiyou.dat"), kTwoLearners);
        QCOMPARE(mounted.read(kFirstLearnerFile), kNoRecords);
    }
};

QTEST_MAIN(tst_save_failures)
#include "tst_save_failures.moc"
