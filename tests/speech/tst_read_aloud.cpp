// SPDX-License-Identifier: GPL-3.0-or-later
// What the quiz and score screens say, in order, through a speaker that only writes it down.
#include "../quiz/quiz_fakes.h"
#include "clock.h"
#include "deferred_speaker.h"
#include "drawing.h"
#include "layout.h"
#include "picture_set.h"
#include "quiz_run.h"
#include "reading_aloud_dialog.h"
#include "reading_aloud_missing.h"
#include "screens.h"
#include "shared_state.h"
#include "speech_fakes.h"
#include "speech_engine.h"
#include "speech_switches.h"
#include "start_up.h"
#include "test_support.h"
#include "../quiz/quiz_stage.h"
#include "text_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace piyo;
using piyo::testing::pcm_wav;
using piyo::testing::RecordingSound;
using piyo::testing::RecordingSpeaker;
using piyo::testing::ScriptedRandom;

class tst_read_aloud : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_random = ScriptedRandom();
        m_sound = RecordingSound();
        m_speaker = RecordingSpeaker();
        m_box = std::make_unique<testing::QuizStage>(
            &m_random, &m_sound,
            std::initializer_list<const char *>{"doubutu.bmp", "doubutu.txt", "seikai.wav",
                                                "matigai.wav"});
        test_doubles().speaker = &m_speaker;
        QStringList readings(48);
        readings[0] = QStringLiteral("ぞお"); // ぞう, said with its long vowel
        QCOMPARE(save_cp932_lines(m_box->path(QStringLiteral("doubutu_yomi.txt")), readings),
                 SaveStatus::Ok);
    }

    void cleanup()
    {
        testing::delete_top_level_windows();
        speech_switches() = SpeechSwitches{};
        m_box.reset();
    }

    // A whole quiz: a hint, a right answer, a wrong one, a correction, eight empty answers,
    // and the score, each said once, after the chime or buzz, in the board's script.
    void whole_quiz_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("reading");
        QTest::addColumn<bool>("taps");
        QTest::addColumn<bool>("recorded"); // a parent's recording of ぞう
        QTest::addColumn<QStringList>("said");
        const QString zou = QStringLiteral("ぞお@600");
        const QString zouRecorded = QStringLiteral("ぞお♪doubutu_0.wav@600");
        const QStringList tora(8, QStringLiteral("とら@500"));
        const QStringList hiragana = QStringList{"ぞ", zou, "らいおん@500", "らいおん"} + tora +
                                     QStringList{"じってん…"};
        QTest::newRow("reading aloud") << "ひらがな" << true << false << false << hiragana;
        QStringList tapped = hiragana;
        tapped.insert(1, "ぞ");
        tapped.insert(2, "う");
        for (const char *kana : {"ら", "い", "お", "ん"})
            tapped.insert(tapped.indexOf("らいおん"), kana);
        QTest::newRow("and the tapped kana") << "ひらがな" << true << true << false << tapped;
        QTest::newRow("tapped kana alone stay quiet")
            << "ひらがな" << false << true << false << QStringList{};
        QTest::newRow("off") << "ひらがな" << false << false << true << QStringList{};
        QStringList recorded = hiragana;
        recorded[1] = zouRecorded;
        QTest::newRow("a parent's recording") << "ひらがな" << true << false << true << recorded;
        QTest::newRow("katakana board")
            << "カタカナ" << true << false << false
            << QStringList{"ゾ", zou, "ライオン@500", "ライオン"} +
                   QStringList(8, QStringLiteral("トラ@500")) + QStringList{"じってん…"};
    }
    void whole_quiz()
    {
        QFETCH(QString, mode);
        QFETCH(bool, reading);
        QFETCH(bool, taps);
        QFETCH(bool, recorded);
        QFETCH(QStringList, said);
        speech_switches() = {reading, taps, {}};
        if (recorded) {
            QDir(m_box->folder()).mkdir(QStringLiteral("koe"));
            m_box->write(QStringLiteral("koe/doubutu_0.wav"), pcm_wav(700));
        }
        m_random.queue_picture(0, 0); // ぞう
        m_random.queue_picture(0, 1); // らいおん
        for (int i = 0; i < 9; ++i)
            m_random.queue_picture(0, 2); // とら
        shared_state().kana_mode = mode;
        QPointer<QWidget> quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);
        const bool katakana = mode == QStringLiteral("カタカナ");

        QTest::mouseClick(quiz->findChild<QLabel *>("lblhinto"), Qt::LeftButton);
        spell(quiz, katakana ? QStringLiteral("ゾウ") : QStringLiteral("ぞう"));
        click(quiz, "cmdtasikame");
        click(quiz, "cmdtasikame"); // らいおん, left empty
        click(quiz, "cmdmodoru");
        spell(quiz, katakana ? QStringLiteral("ライオン") : QStringLiteral("らいおん"));
        click(quiz, "cmdtasikame");
        for (int q = 2; q < QuizRun::kQuestions; ++q)
            click(quiz, "cmdtasikame");
        QTRY_VERIFY(!quiz);
        QCOMPARE(m_speaker.said, said);
    }

    // With no Japanese voice the switches cannot be used, and the grown-up is told what to
    // install; while the engine starts they wait for it.
    // Kana typed on the keyboard are said as tapped ones are: romaji once its syllable is whole,
    // a kana key at once.
    void typed_kana_are_said()
    {
        speech_switches() = {true, true, {}};
        m_random.queue_picture(0, 0); // ぞう
        shared_state().kana_mode = kHiraganaMode;
        QPointer<QWidget> quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);
        testing::type_keys(quiz, QStringLiteral("z"));
        QCOMPARE(m_speaker.said, QStringList{});
        testing::type_keys(quiz, QStringLiteral("oう"));
        QCOMPARE(m_speaker.said, (QStringList{QStringLiteral("ぞ"), QStringLiteral("う")}));
    }

    // Each cause named with its own fix, none pointing at the source tree's set-up script.
    void dialog_without_a_voice_data()
    {
        QTest::addColumn<QStringList>("voices");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("trouble"); // -1: what the voices say
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("notice");
        // A build without a speech engine says that instead of what to install.
        const auto hint = [](SpeechTrouble trouble) {
            const QString missing = reading_aloud_missing();
            return missing.isEmpty() ? speech_trouble_hint(trouble) : missing;
        };
        const QStringList two{"Japanese", "Japanese+Annie"};
        QTest::newRow("voices") << two << true << -1 << true << true << QString();
        QTest::newRow("no Japanese voice")
            << QStringList{} << true << -1 << true << false
            << hint(SpeechTrouble::NoJapaneseVoice);
        QTest::newRow("no speech service")
            << QStringList{} << true << int(SpeechTrouble::NoService) << true << false
            << hint(SpeechTrouble::NoService);
        QTest::newRow("no engine for the service")
            << QStringList{} << true << int(SpeechTrouble::NoEngine) << true << false
            << hint(SpeechTrouble::NoEngine);
        // The switches can still be set; the notice says why nothing is heard.
        QTest::newRow("no sound device") << two << true << -1 << false << true
                                         << speech_trouble_hint(SpeechTrouble::NoSoundDevice);
        QTest::newRow("engine starting")
            << QStringList{} << false << -1 << true << false
            << QStringLiteral("声を用意しています。しばらくお待ちください。");
    }
    void dialog_without_a_voice()
    {
        QFETCH(QStringList, voices);
        QFETCH(bool, known);
        QFETCH(int, trouble);
        QFETCH(bool, sound);
        QFETCH(bool, usable);
        QFETCH(QString, notice);
        m_speaker.voices = voices;
        m_speaker.known = known;
        if (trouble >= 0)
            m_speaker.problem = SpeechTrouble(trouble);
        test_doubles().sound_output = sound;
        ReadingAloudDialog dialog;
        auto *reading = dialog.findChild<QCheckBox *>("chkyomiage");
        QCOMPARE(reading->isEnabled(), usable);
        QCOMPARE(reading->toolTip(), usable ? QString() : notice);
        QCOMPARE(dialog.findChild<QComboBox *>("cbokoe")->count(), int(voices.size()));
        QCOMPARE(dialog.findChild<QLabel *>("lblnotice")->text(), notice);
        QVERIFY(!notice.contains(QStringLiteral("deps.sh")));
        if (!known) {
            // The engine answers while the dialog is open.
            m_speaker.voices = {"Japanese"};
            m_speaker.known = true;
            QTRY_VERIFY(reading->isEnabled());
        }
    }

    // The hints differ from each other: a parent can tell the causes apart.
    void trouble_hints_are_distinct()
    {
        // A missing engine can only be told where the game asks for a named one (Linux's
        // speech-dispatcher, Windows' SAPI); the system's own engine (macOS) is always there.
        QList<SpeechTrouble> troubles = {SpeechTrouble::NoService, SpeechTrouble::NoJapaneseVoice,
                                         SpeechTrouble::NoSoundDevice};
        if (!speech_engine_name().isEmpty())
            troubles.append(SpeechTrouble::NoEngine);
        QSet<QString> hints;
        for (SpeechTrouble t : troubles) {
            QVERIFY(!speech_trouble_hint(t).isEmpty());
            hints.insert(speech_trouble_hint(t));
        }
        QCOMPARE(hints.size(), troubles.size());
        QVERIFY(speech_trouble_hint(SpeechTrouble::None).isEmpty());
    }

    // The switches read whole at 1024 x 768 and on a larger screen, where the dialog grows:
    // with voices to choose from, and with a long notice instead.
    void dialog_grows_with_the_screen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("grow");
        QTest::addColumn<QStringList>("voices");
        const QStringList two{"Japanese", "Japanese+Annie"};
        for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
            const double grow = screen.height() / 768.0;
            QTest::addRow("%s, voices", qPrintable(size)) << screen << grow << two;
            QTest::addRow("%s, no voice", qPrintable(size)) << screen << grow << QStringList{};
        }
    }
    void dialog_grows_with_the_screen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, grow);
        QFETCH(QStringList, voices);
        test_doubles().screen_size = screen;
        m_speaker.voices = voices;
        ReadingAloudDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList cut = testing::cut_texts(&dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QCOMPARE(dialog.font().pointSizeF(), 10 * grow);
        for (auto *button : dialog.findChildren<QAbstractButton *>())
            QCOMPARE(button->font().pointSizeF(), 10 * grow);
        const int icon = dialog.style()->pixelMetric(QStyle::PM_ButtonIconSize);
        for (auto *button : dialog.findChildren<QPushButton *>()) {
            if (!button->icon().isNull())
                QCOMPARE(button->iconSize(), QSize(icon, icon) * grow);
        }
    }

    void dialog_stores_the_switches()
    {
        speech_switches() = {true, false, {}};
        ReadingAloudDialog dialog;
        dialog.findChild<QCheckBox *>("chkmoji")->setChecked(true);
        dialog.findChild<QComboBox *>("cbokoe")->setCurrentIndex(1);
        dialog.accept();
        const SpeechSwitches stored = load_speech_switches();
        QVERIFY(stored.reading);
        QVERIFY(stored.kana_taps);
        QCOMPARE(stored.voice, QStringLiteral("Japanese+Annie"));
        QCOMPARE(speech_switches().voice, stored.voice);
        QCOMPARE(m_speaker.voice, stored.voice);

        // Turning reading aloud off leaves nothing said, and the tapped-kana switch with it.
        ReadingAloudDialog again;
        auto *reading = again.findChild<QCheckBox *>("chkyomiage");
        reading->setChecked(false);
        QVERIFY(!again.findChild<QCheckBox *>("chkmoji")->isEnabled());
        again.accept();
        QVERIFY(!load_speech_switches().reading);
    }

    // The engine is made neither at start-up nor for the start screen's first frame (it costs
    // seconds of processor time), but once a quiz is on the screen; a quiz opened at once
    // still has its first word said.
    void engine_started_after_the_first_frame_data()
    {
        QTest::addColumn<bool>("reading");
        QTest::newRow("reading aloud") << true;
        // Nothing to say: no engine, and no seconds of its start on the first question.
        QTest::newRow("reading aloud off") << false;
    }
    void engine_started_after_the_first_frame()
    {
        QFETCH(bool, reading);
        int made = 0;
        DeferredSpeaker deferred([&] {
            ++made;
            return &m_speaker;
        });
        test_doubles().speaker = &deferred;
        speech_switches() = {reading, false, {}};
        QPointer<QWidget> start = open_screen(ScreenId::Start);
        QVERIFY(start);
        QVERIFY(QTest::qWaitForWindowExposed(start));
        QTest::qWait(50);
        QCOMPARE(made, 0);

        m_random.queue_picture(0, 0); // ぞう
        shared_state().kana_mode = kHiraganaMode;
        QPointer<QWidget> quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);
        QCOMPARE(made, 0); // not while the quiz is being built
        QVERIFY(QTest::qWaitForWindowExposed(quiz));
        if (reading)
            QTRY_COMPARE(made, 1);
        else
            QTest::qWait(100);
        spell(quiz, QStringLiteral("ぞう"));
        click(quiz, "cmdtasikame");
        QCOMPARE(m_speaker.said.value(0), reading ? QStringLiteral("ぞお@600") : QString());
        QCOMPARE(made, reading ? 1 : 0);
    }

private:
    void click(QWidget *quiz, const char *name)
    {
        QTest::mouseClick(quiz->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    void spell(QWidget *quiz, const QString &word)
    {
        for (const QChar c : word) {
            QPushButton *found = nullptr;
            for (int i = 0; i < 90 && !found; ++i) {
                auto *cell = quiz->findChild<QPushButton *>(QStringLiteral("lbl1(%1)").arg(i));
                if (cell->text() == c)
                    found = cell;
            }
            QVERIFY2(found, qPrintable(QStringLiteral("%1 is not on the board").arg(c)));
            QTest::mouseClick(found, Qt::LeftButton);
        }
    }

    std::unique_ptr<testing::QuizStage> m_box;
    ScriptedRandom m_random;
    RecordingSound m_sound;
    RecordingSpeaker m_speaker;
};

QTEST_MAIN(tst_read_aloud)
#include "tst_read_aloud.moc"
