// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen screens under a real X server and window manager: the title bar and the
// close box must be on the screen. The offscreen platform has no frame and cannot show this.
#include "drawing.h"
#include "frmhajime.h"
#include "frmhiragana.h"
#include "frmtokuten.h"
#include "layout.h"
#include "score_layout.h"
#include "shared_state.h"
#include "test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace piyo;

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
        if (screen == QLatin1String("frmhajime"))
            window = new frmhajime;
        else if (screen == QLatin1String("frmhiragana"))
            window = new frmhiragana;
        else
            window = new frmtokuten;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // A window manager frames the window; without a title bar this test proves nothing.
        QTRY_VERIFY_WITH_TIMEOUT(window->windowHandle()->frameMargins().top() > 0, 5000);
        const QRect whole = QGuiApplication::primaryScreen()->geometry();
        // The outer frame, title bar included, is the screen exactly: the client's place and
        // size with the frame around it, as the window manager reports them.
        const auto outer = [&] {
            return window->geometry().marginsAdded(window->windowHandle()->frameMargins());
        };
        QTRY_COMPARE_WITH_TIMEOUT(outer(), whole, 5000);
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
        delete window;
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
};

QTEST_MAIN(tst_window_frames)
#include "tst_window_frames.moc"
