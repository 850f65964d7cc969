// SPDX-License-Identifier: GPL-3.0-or-later
// A whole quiz played with the records table in use: the quiz reaches the records file as
// soon as the score screen is up, and only once however often the table is looked at.
#include "clock.h"
#include "drawing.h"
#include "frmkekka.h"
#include "message_box.h"
#include "records_bytes.h"
#include "screens.h"
#include "shared_state.h"
#include "sound.h"
#include "start_up.h"
#include "test_support.h"
#include "../quiz/quiz_stage.h"
#include "text_file.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace piyo;
using testing::kToday;
using testing::records_bytes;
using testing::sjis;

namespace
{
// A two-digit-year date and a school year of "２年"; the quiz's own record copies that year.
const QStringList kEarlier = {"はなこ", "24/1/2", "２年", "ひらがな", "70点"};

// Given to each QuizStage so the quiz runs without playing any sound.
class SilentSound final : public SoundPlayer
{
public:
    void play(const QString &) override {}
};

QWidget *top_level(const char *name)
{
    // Only visible screens count, so a screen that has been closed but not yet destroyed reads as
    // gone; nullptr when none matches.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

QPushButton *button(QWidget *w, const char *name)
{
    // Searches all descendants; nullptr when there is no such button.
    return w->findChild<QPushButton *>(QLatin1String(name));
}

// Presses a button that opens a modal screen, and runs a step on that screen once it shows.
template <typename Screen>
bool press_and_then(QWidget *w, const char *name, std::function<void(Screen *)> step)
{
    bool ran = false;
    // The click runs the modal screen's own event loop and returns only when it closes, so the
    // step is queued first on a zero-delay timer and runs inside that loop.
    QTimer::singleShot(0, qApp, [&] {
        // Every visible modal Screen under the window gets the step.
        for (Screen *s : w->window()->findChildren<Screen *>()) {
            if (s->isVisible() && s->isModal()) {
                step(s);
                ran = true;
            }
        }
        if (!ran) // leave the modal loop rather than hang the test
            for (Screen *s : w->window()->findChildren<Screen *>())
                s->hide();
    });
    QTest::mouseClick(button(w, name), Qt::LeftButton);
    // Read after the click returns; it is true only if the step ran while a modal screen was up.
    return ran;
}
} // namespace

class tst_records_flow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh stage for each test, reset in cleanup, so no test sees another's files.
        m_box = std::make_unique<testing::QuizStage>(nullptr, &m_sound);
        test_doubles().today = kToday;
        // Records in use, with the shared file holding just the earlier record.
        shared_state().seiseki_siyou = true;
        m_box->write("piyomoji.dat", records_bytes({kEarlier}));
    }

    void cleanup() { m_box.reset(); }

    void quiz_is_stored_once_data()
    {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("OK") << "ok";
        QTest::newRow("close box") << "close";
        QTest::newRow("Escape") << "escape";
    }
    void quiz_is_stored_once()
    {
        QFETCH(QString, leaveBy);
        QWidget *score = play_quiz_to_the_score();
        QVERIFY(score);
        // Stored as soon as the score screen is up, in the earlier record's school year.
        const QStringList quiz{"", kToday, "２年", "カタカナ", "0点"};
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes({kEarlier, quiz}));
        QVERIFY(button(score, "cmdkekka")->isVisible());

        // The table is opened twice, and the file holds two records after each look: the name
        // typed replaces the quiz record's empty one, and the quiz is never added again.
        for (int look = 0; look < 2; ++look) {
            QVERIFY(press_and_then<frmkekka>(score, "cmdkekka", [&](frmkekka *table) {
                QCOMPARE(table->record_count(), 2);
                QCOMPARE(table->cell(2, 5), QStringLiteral("0点"));
                table->findChild<QLineEdit *>("txtnamae")->setText(QStringLiteral("たろう"));
                if (leaveBy == "ok")
                    QTest::mouseClick(button(table, "cmdok"), Qt::LeftButton);
                else if (leaveBy == "close")
                    table->close();
                else
                    QTest::keyClick(table, Qt::Key_Escape);
            }));
            QCOMPARE(m_box->read("piyomoji.dat"),
                     records_bytes({kEarlier, {"たろう", kToday, "２年", "カタカナ", "0点"}}));
        }

        QPointer<frmkekka> table = score->findChild<frmkekka *>();
        QVERIFY(table);
        // Leaving for a new quiz destroys the table and shows the start screen; the score screen
        // goes away only later, so it is polled.
        QTest::mouseClick(button(score, "Command2"), Qt::LeftButton); // ちがうもんだいをする
        QVERIFY(!table);
        QVERIFY(top_level("frmhajime"));
        QTRY_VERIFY(!top_level("frmtokuten"));
        // No message box was shown anywhere along the way.
        QVERIFY(message_test::shown().isEmpty());
    }

    void cleared_table_shows_again_empty()
    {
        QWidget *score = play_quiz_to_the_score();
        QVERIFY(score);
        QVERIFY(press_and_then<frmkekka>(score, "cmdkekka", [](frmkekka *table) {
            message_test::set_next_answer(MessageAnswer::Yes);
            QTest::mouseClick(button(table, "cmdkesu"), Qt::LeftButton);
        }));
        // Answering Yes to clearing leaves only a count of 0 and clears record_pending, so opening
        // the table again adds nothing back.
        QCOMPARE(m_box->read("piyomoji.dat"), QByteArray("0\r\n"));
        QVERIFY(!shared_state().record_pending);
        QVERIFY(press_and_then<frmkekka>(score, "cmdkekka", [](frmkekka *table) {
            QCOMPARE(table->record_count(), 0);
            QTest::mouseClick(button(table, "cmdok"), Qt::LeftButton);
        }));
        QCOMPARE(m_box->read("piyomoji.dat"), QByteArray("0\r\n"));
    }

    void learner_of_their_own()
    {
        // An empty learner list.
        m_box->write("piyosiyou.dat", " 0 \r\n");
        QWidget *start = open_screen(ScreenId::Start);
        // Option3, a name and Command2 on the learners screen make the quiz store into that
        // learner's own file.
        QVERIFY(press_and_then<QDialog>(start, "cmdsiyousya", [](QDialog *learners) {
            QTest::mouseClick(button(learners, "Option3"), Qt::LeftButton);
            learners->findChild<QLineEdit *>("Text1")->setText(QStringLiteral("たろう"));
            QTest::mouseClick(button(learners, "Command2"), Qt::LeftButton);
        }));
        QWidget *score = play_quiz_to_the_score(start);
        QVERIFY(score);
        // With no earlier record in the learner's file, the quiz gets "１年", and the shared file is
        // left as it was.
        QCOMPARE(m_box->read("たろう.dat"),
                 records_bytes({{"たろう", kToday, "１年", "カタカナ", "0点"}}));
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes({kEarlier}));
    }

    void records_not_in_use_store_nothing()
    {
        // With records not in use, no table button shows, no table is made and the file is
        // untouched.
        shared_state().seiseki_siyou = false;
        QWidget *score = play_quiz_to_the_score();
        QVERIFY(score);
        QVERIFY(!button(score, "cmdkekka")->isVisible());
        QVERIFY(!score->findChild<frmkekka *>());
        QCOMPARE(m_box->read("piyomoji.dat"), records_bytes({kEarlier}));
    }

private:
    // Starts a quiz in katakana from the start screen and answers all ten pictures wrong.
    QWidget *play_quiz_to_the_score(QWidget *start = nullptr)
    {
        if (!start)
            start = open_screen(ScreenId::Start);
        QPointer<QWidget> quiz;
        QTest::mouseClick(button(start, "Command1"), Qt::LeftButton); // カタカナ
        // The quiz screen is looked for under the name frmhiragana even though katakana was
        // chosen.
        quiz = top_level("frmhiragana");
        if (!quiz)
            return nullptr;
        // Ten presses of cmdtasikame, stopping early if the quiz screen goes away first.
        for (int q = 0; q < 10 && quiz; ++q)
            QTest::mouseClick(button(quiz, "cmdtasikame"), Qt::LeftButton);
        // Waits up to five seconds for the quiz screen to be destroyed before looking for the
        // score screen.
        if (!QTest::qWaitFor([&] { return !quiz; }, 5000))
            return nullptr;
        return top_level("frmtokuten");
    }

    std::unique_ptr<testing::QuizStage> m_box;
    SilentSound m_sound;
};

QTEST_MAIN(tst_records_flow)
#include "tst_records_flow.moc"
