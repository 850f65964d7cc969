// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen screens under a real X server and window manager: the title bar and the
// close box must be on the screen. The offscreen platform has no frame and cannot show this.
#include "adult_gate.h"
#include "chosen_set.h"
#include "drawing.h"
#include "frmhajime.h"
#include "frmhiragana.h"
#include "frmkekka.h"
#include "frmsinchoku.h"
#include "frmsiyousya.h"
#include "frmtokuten.h"
#include "grown_up_window.h"
#include "history_access.h"
#include "history_store.h"
#include "layout.h"
#include "own_set_fixture.h"
#include "picture_set.h"
#include "qt_texts.h"
#include "reading_aloud_dialog.h"
#include "score_layout.h"
#include "set_maker_window.h"
#include "shared_state.h"
#include "start_up.h"
#include "speech/speech_fakes.h"
#include "test_support.h"
#include "voice_recording_dialog.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace piyo;

// A loaded machine can take seconds to map a window and give it its frame.
constexpr int kSettle = 20000;

class tst_window_frames : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        for (const char *name : {"doubutu.bmp", "doubutu.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, m_box->path(name));
    }
    void cleanup()
    {
        testing::delete_top_level_windows();
        close_history();
        m_box.reset();
    }

    void title_bar_on_screen_data()
    {
        QTest::addColumn<QString>("screen");
        // The start screen comes first, as at start-up: the quiz and score screens open
        // after a window has been framed, as they do in play.
        QTest::newRow("start screen, the first window") << "frmhajime";
        QTest::newRow("quiz screen") << "frmhiragana";
        QTest::newRow("score screen") << "frmtokuten";
    }
    void title_bar_on_screen()
    {
        QFETCH(QString, screen);
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "run this test through run_with_window_manager.sh");
        shared_state().kana_mode = QStringLiteral("ひらがな");
        shared_state().correct_count = 10;
        QPointer<QMainWindow> window;
        if (screen == QLatin1String("frmhajime")) {
            // A set of the grown-ups chosen and a learner of their own playing: both named
            // on the screen, clear of its controls.
            QMap<int, QString> names;
            for (int k = 0; k < kMinPictures; ++k)
                names[k] = QStringLiteral("ねこ");
            QVERIFY(testing::write_own_set(m_box->folder(), QStringLiteral("こうえん"), names));
            // Chosen in an earlier run, as the settings keep it.
            QVERIFY(store_chosen_set({0, QStringLiteral("こうえん")}));
            restore_chosen_set();
            shared_state().seiseki_siyou = true;
            shared_state().solo_learner = true;
            shared_state().learner_name = QStringLiteral("たろう");
            window = new frmhajime;
            QVERIFY(window->findChild<QLabel *>("lbljibun")->isVisibleTo(window));
            QVERIFY(window->findChild<QLabel *>("lblnamae")->isVisibleTo(window));
            shared_state().solo_learner = false;
            shared_state().learner_name.clear();
            shared_state().own_set.clear();
        }
        else if (screen == QLatin1String("frmhiragana")) {
            // As in play: the start screen sets the scale the quiz is laid out with.
            delete new frmhajime;
            window = new frmhiragana;
        } else
            window = new frmtokuten;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kSettle));

        // A window manager frames the window; without a title bar this test proves nothing.
        QTRY_VERIFY_WITH_TIMEOUT(window->windowHandle()->frameMargins().top() > 0, kSettle);
        const QRect whole = QGuiApplication::primaryScreen()->geometry();
        // The outer frame, title bar included, is the screen exactly: the client's place and
        // size with the frame around it, as the window manager reports them.
        const auto outer = [&] {
            return window->geometry().marginsAdded(window->windowHandle()->frameMargins());
        };
        QTRY_COMPARE_WITH_TIMEOUT(outer(), whole, kSettle);
        QVERIFY(window->geometry().top() > 0);

        // The controls are scaled from the client area that the frame leaves.
        const QSize client = window->centralWidget()->size();
        if (screen == QLatin1String("frmhajime")) {
            QCOMPARE(shared_state().layout_scale, layout_scale_for(client.height()));
            QCOMPARE(window->findChild<QPushButton *>("Command4")->height(), scale_units(50));
        } else if (screen == QLatin1String("frmtokuten")) {
            const ScoreLayout l = score_layout(client);
            QCOMPARE(window->findChild<QLabel *>("Label1")->geometry(), whole_pixels(l.Label1));
            QCOMPARE(window->findChild<QPushButton *>("Command3")->geometry().right(),
                     client.width() - 1);
        }
        // Stays there: nothing moves it back above the screen a little later.
        QTest::qWait(300);
        QCOMPARE(outer(), whole);
        save_screenshot(screen);
        delete window;
    }

    // The records table and the learner screen, centred over a framed start screen: the
    // whole frame, title bar included, stays on the screen.
    void dialogs_on_screen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("records table") << "frmkekka";
        QTest::newRow("learner screen") << "frmsiyousya";
        // The widest of the grown-ups' screens, with its preview at the quiz's picture size.
        QTest::newRow("set maker") << "SetMakerWindow";
        QTest::newRow("progress") << "frmsinchoku";
        // A child's slips on each board, the katakana one shown.
        QTest::newRow("progress, katakana board") << "frmsinchoku-katakana";
        QTest::newRow("set maker, a set opened") << "SetMakerWindow-opened";
        QTest::newRow("recording") << "VoiceRecordingDialog";
        QTest::newRow("reading aloud") << "ReadingAloudDialog";
        QTest::newRow("gate question") << "dlgotona";
        // Qt's own dialog, in Japanese as the game loads it.
        QTest::newRow("file dialog") << "QFileDialog";
        // The same, as the progress screen opens it for its export.
        QTest::newRow("export file dialog") << "frmsinchoku-export";
    }
    void dialogs_on_screen()
    {
        QFETCH(QString, screen);
        m_box->write("piyomoji.dat", "1\r\n\"\"\r\n\"2026/12/13\"\r\n\"\x82\x50\x94\x4e\"\r\n"
                                     "\"\x82\xd0\x82\xe7\x82\xaa\x82\xc8\"\r\n\"100\x93\x5f\"\r\n");
        m_box->write("piyosiyou.dat", " 0 \r\n");
        auto *start = new frmhajime;
        start->show();
        QVERIFY(QTest::qWaitForWindowExposed(start, kSettle));
        QTRY_VERIFY_WITH_TIMEOUT(start->windowHandle()->frameMargins().top() > 0, kSettle);
        std::unique_ptr<frmsinchoku> progress; // the export dialog's parent, kept longer
        std::unique_ptr<QDialog> dialog;
        if (screen == QLatin1String("frmkekka")) {
            dialog = std::make_unique<frmkekka>(start);
        } else if (screen == QLatin1String("SetMakerWindow")) {
            dialog = std::make_unique<SetMakerWindow>(start);
        } else if (screen == QLatin1String("SetMakerWindow-opened")) {
            QMap<int, QString> names;
            const QStringList words{"あり", "いか", "うし", "えび", "かに", "くま",
                                    "さる", "しか", "たこ", "とり", "ねこ", "へび"};
            for (int k = 0; k < words.size(); ++k)
                names.insert(k, words[k]);
            QVERIFY(testing::write_own_set(m_box->folder(), QStringLiteral("きょうしつ"), names));
            dialog = std::make_unique<SetMakerWindow>(start);
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdhiraku"), Qt::LeftButton);
        } else if (screen == QLatin1String("frmsinchoku-export")) {
            install_qt_translations();
            fill_class_history();
            progress = std::make_unique<frmsinchoku>(QStringLiteral("たろう"), start);
            std::unique_ptr<QFileDialog> files(progress->make_export_dialog());
            files->setOption(QFileDialog::DontUseNativeDialog);
            dialog = std::move(files);
        } else if (screen.startsWith(QLatin1String("frmsinchoku"))) {
            fill_class_history();
            add_slips();
            dialog = std::make_unique<frmsinchoku>(QStringLiteral("たろう"), start);
            if (screen.endsWith(QLatin1String("katakana")))
                dialog->findChild<QPushButton *>("opkatakana")->click();
        } else if (screen == QLatin1String("dlgotona")) {
            dialog.reset(make_gate_dialog(GateQuestion{27, 4}, start));
        } else if (screen == QLatin1String("ReadingAloudDialog")) {
            dialog = std::make_unique<ReadingAloudDialog>(start);
        } else if (screen == QLatin1String("QFileDialog")) {
            install_qt_translations();
            auto files =
                make_file_dialog(start, QStringLiteral("CSVファイルの保存"),
                                 m_box->path(QStringLiteral("ぴよもじ-クイズ.csv")),
                                 QStringLiteral("CSVファイル (*.csv)"), QFileDialog::AcceptSave);
            files->setOption(QFileDialog::DontUseNativeDialog);
            dialog = std::move(files);
        } else if (screen == QLatin1String("VoiceRecordingDialog")) {
            // A word with its recording and one left over from a word no longer in the set,
            // the last shown chosen.
            QDir(m_box->folder()).mkdir(QStringLiteral("koe"));
            m_box->write(QStringLiteral("koe/doubutu_ぞう.wav"), testing::pcm_wav(500));
            m_box->write(QStringLiteral("koe/doubutu_かっぱ.wav"), testing::pcm_wav(500));
            dialog = std::make_unique<VoiceRecordingDialog>(start);
            auto *words = dialog->findChild<QListWidget *>(QStringLiteral("lstkotoba"));
            words->setCurrentRow(words->count() - 1);
        } else {
            dialog = std::make_unique<frmsiyousya>(start);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get(), kSettle));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->windowHandle()->frameMargins().top() > 0, kSettle);
        const QRect whole = QGuiApplication::primaryScreen()->geometry();
        const auto outer = [&dialog] {
            return dialog->geometry().marginsAdded(dialog->windowHandle()->frameMargins());
        };
        // Read while the window manager is still placing the frame, the geometry can be a
        // passing one; what counts is where the window settles.
        QTRY_VERIFY2_WITH_TIMEOUT(whole.contains(outer()),
                                  qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                 .arg(outer().x())
                                                 .arg(outer().y())
                                                 .arg(outer().width())
                                                 .arg(outer().height())),
                                  kSettle);
        save_screenshot(screen);
        if (auto *tabs = dialog->findChild<QTabWidget *>("tabsinchoku")) {
            tabs->setCurrentIndex(1);
            save_screenshot(screen + QStringLiteral("-class"));
        }
    }

private:
    // Three learners and the games played without a name, over two weeks, with a few
    // kana missed: enough for every part of the progress screen to show something.
    static void fill_class_history()
    {
        HistoryStore *store = history_store();
        QVERIFY(store);
        const QString learners[] = {QStringLiteral("たろう"), QStringLiteral("はなこ"),
                                    QStringLiteral("けんた"), QString()};
        // The first pictures of the animals, each missed in its own way now and then.
        const PictureSetLoad set = load_picture_set(QStringLiteral(PIYO_DATA_DIR),
                                                    {"doubutu.bmp", "doubutu.txt"});
        QVERIFY(set.set);
        const WordTable &table = set.set->words;
        const QDateTime now = QDateTime::currentDateTime();
        std::vector<AnswerRow> answers;
        for (int l = 0; l < 4; ++l) {
            for (int q = 0; q < 8 - l; ++q) {
                QuizRow quiz;
                quiz.learner = learners[l];
                quiz.started = now.addDays(-(q + l) / 2).addSecs(-3600 * q);
                quiz.ended = quiz.started.addSecs(120);
                quiz.set_name = QStringLiteral("doubutu");
                quiz.kana_mode = q % 3 ? QStringLiteral("ひらがな") : QStringLiteral("カタカナ");
                quiz.score = 40 + (q * 17 + l * 9) % 7 * 10;
                QVERIFY(store->add_quiz(quiz));
                for (int k = 0; k < 4; ++k) {
                    AnswerRow a;
                    a.learner = learners[l];
                    a.at = quiz.started.addSecs(k * 10);
                    a.set_name = quiz.set_name;
                    a.column = k;
                    a.hiragana = table.hiragana_words[k][0];
                    a.katakana = table.katakana_words[k][0];
                    a.board = QStringLiteral("ひらがな");
                    const QString wrong[] = {a.hiragana.mid(1), a.hiragana.left(1) + QStringLiteral("め"),
                                             QStringLiteral("つ") + a.hiragana.mid(1)};
                    a.spelled = (q + k + l) % 3 ? a.hiragana : wrong[(q + l) % 3];
                    a.right = a.spelled == a.hiragana;
                    a.seconds = 3 + k + l;
                    a.hint = (q + k) % 5 == 0;
                    answers.push_back(a);
                }
            }
        }
        QVERIFY(store->add_answers(answers));
    }

    // たろう missed とまと on the hiragana board once and トマト on the katakana board twice;
    // today he also played twice in each of two scripts and scored 70 in all four, so that
    // the chart shows two points of one score on one day.
    static void add_slips()
    {
        for (const char *mode : {"ひらがな", "ひらがなとカタカナ"}) {
            QuizRow twice;
            twice.learner = QStringLiteral("たろう");
            twice.started = QDateTime::currentDateTimeUtc().addSecs(-1200);
            twice.ended = twice.started.addSecs(120);
            twice.set_name = QStringLiteral("tabemono");
            twice.kana_mode = QString::fromUtf8(mode);
            twice.score = 70;
            history_store()->add_quiz(twice);
        }
        const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(-600);
        QuizRow quiz;
        quiz.learner = QStringLiteral("たろう");
        quiz.started = at;
        quiz.ended = at.addSecs(120);
        quiz.set_name = QStringLiteral("tabemono");
        quiz.kana_mode = QStringLiteral("ひらがなとカタカナ");
        quiz.score = 70;
        history_store()->add_quiz(quiz);
        const std::pair<const char *, const char *> slips[] = {
            {"ひらがな", "どまと"}, {"カタカナ", "ドマト"}, {"カタカナ", "トマド"}, {"カタカナ", "トマト"}};
        int n = 0;
        for (const auto &[board, spelled] : slips) {
            AnswerRow a;
            a.learner = QStringLiteral("たろう");
            a.at = at.addSecs(++n * 10);
            a.set_name = QStringLiteral("tabemono");
            a.hiragana = QStringLiteral("とまと");
            a.katakana = QStringLiteral("トマト");
            a.board = QString::fromUtf8(board);
            a.spelled = QString::fromUtf8(spelled);
            a.right = a.spelled == a.katakana;
            history_store()->add_answer(a);
        }
    }

    // With PIYO_SCREENSHOTS naming a folder, the whole screen is saved there for a person to
    // look at.
    static void save_screenshot(const QString &screen)
    {
        const QString folder = qEnvironmentVariable("PIYO_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(200); // let the last paint reach the screen
        const QSize size = QGuiApplication::primaryScreen()->size();
        QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1/%2-%3x%4.png")
                                                                 .arg(folder, screen,
                                                                      QString::number(size.width()),
                                                                      QString::number(size.height())));
    }

    std::unique_ptr<testing::Sandbox> m_box;
};

QTEST_MAIN(tst_window_frames)
#include "tst_window_frames.moc"
