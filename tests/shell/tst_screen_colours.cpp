// SPDX-License-Identifier: GPL-3.0-or-later
// The colours a child sees on the start, quiz and score screens' main controls, read from
// what the controls paint, against the game's colour table. A style sheet or palette that
// stops applying shows up here even when every property still reads right.
#include "drawing.h"
#include "frmhajime.h"
#include "frmhiragana.h"
#include "frmtokuten.h"
#include "shared_state.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QFile>
#include <QHash>
#include <QTest>

using namespace piyo;

namespace
{
// Sums the red, green and blue gaps, so the result runs from 0 for equal colours to 765 for black
// against white.
int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// The two colours one control shows, as picked out of its own grabbed image by painted().
struct Painted {
    QColor back; // the colour most of the face shows
    QColor text; // the colour most of the strokes away from it show
};

// Reads a control's colours from its own painting, leaving out the border.
Painted painted(QWidget *control)
{
    // Converting to RGB32 makes every pixel an opaque QRgb, so equal colours count as one key.
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A 4-pixel margin is skipped on every side so the frame and focus ring do not count; a
    // control 8 pixels or less across leaves this empty, and both colours then come out black.
    QHash<QRgb, int> counts;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            ++counts[image.pixel(x, y)];
    // The most common colour wins; on a tie the one met first in the hash's order stays, since
    // only a strictly larger count replaces it.
    QRgb back = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(back))
            back = it.key();
    // If nothing is far enough from the face, the text colour is the face colour itself.
    QRgb text = back;
    int textCount = 0;
    // The 120 cut leaves out anti-aliased edge pixels that blend into the face: black strokes on a
    // yellow face are 510 away and count, a pale grey edge does not.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (distance(it.key(), back) > 120 && it.value() > textCount)
            text = it.key(), textCount = it.value();
    return {QColor(back), QColor(text)};
}
} // namespace

// Each data row builds one screen, finds one control by object name and compares what it paints
// with the expected pair.
class tst_screen_colours : public QObject
{
    Q_OBJECT
private slots:
    // The sandbox gets the animal picture set, and the shared state is set before colours() builds
    // any screen.
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        for (const char *name : {"doubutu.bmp", "doubutu.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, m_box->path(name));
        test_doubles().screen_size = QSize(1024, 768);
        shared_state().seiseki_siyou = true;
        shared_state().layout_scale = 1.25f;
        shared_state().kana_mode = QStringLiteral("ひらがなとカタカナ");
        shared_state().correct_count = 10;
    }
    // Windows go before the sandbox, so no screen outlives the folder it was built in.
    void cleanup()
    {
        testing::delete_top_level_windows();
        m_box.reset();
    }

    void colours_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        // In this order 0x0000FFFF is BB 00, GG FF, RR FF, so yellow; 0x00FFFF00 is cyan.
        QTest::addColumn<quint32>("back"); // &H00BBGGRR&; 0xFFFFFFFF: shows the picture behind
        QTest::addColumn<quint32>("text"); // 0: the system's button text, black
        // Its top byte is set, so no real colour in the BBGGRR form equals it, not even white at
        // 0x00FFFFFF.
        const quint32 picture = 0xFFFFFFFF;
        QTest::newRow("start ひらがな") << "frmhajime"
                                        << "Command4" << 0x00FFFF00u << 0u;
        QTest::newRow("start カタカナ") << "frmhajime"
                                        << "Command1" << 0x0000FF00u << 0u;
        QTest::newRow("start ひらがなとカタカナ") << "frmhajime"
                                                  << "Command2" << 0x0000FFFFu << 0u;
        QTest::newRow("start つかうひと") << "frmhajime"
                                          << "cmdsiyousya" << 0x00FFFFFFu << 0u;
        QTest::newRow("start せいせきをみる") << "frmhajime"
                                              << "cmdseiseki" << 0x00FF80FFu << 0u;
        QTest::newRow("start もんだい") << "frmhajime"
                                        << "Label1" << 0x00FFFF00u << 0u;
        // どうぶつ is selected, and so pressed in; the other two show their own face.
        QTest::newRow("start たべもの") << "frmhajime"
                                        << "Option2" << 0x000080FFu << 0x000000FFu;
        QTest::newRow("start そのほか") << "frmhajime"
                                        << "Option3" << 0x000080FFu << 0u;
        QTest::newRow("quiz たしかめる") << "frmhiragana"
                                         << "cmdtasikame" << 0x00C0C000u << 0u;
        QTest::newRow("quiz けす") << "frmhiragana"
                                   << "cmdkesu" << 0x008080FFu << 0u;
        QTest::newRow("quiz カタカナ") << "frmhiragana"
                                       << "cmdkatakana" << 0x0000FF00u << 0u;
        QTest::newRow("quiz ひらがな") << "frmhiragana"
                                       << "cmdhiragana" << 0x0000FFFFu << 0u;
        QTest::newRow("quiz hint") << "frmhiragana"
                                   << "lblhinto" << 0x0080FFFFu << 0x00FF00FFu;
        QTest::newRow("quiz question number") << "frmhiragana"
                                              << "lblkai" << 0x0080FFFFu << 0x00FF0000u;
        QTest::newRow("score title") << "frmtokuten"
                                     << "Label1" << picture << 0x00FF0000u;
        QTest::newRow("score digits") << "frmtokuten"
                                      << "Label2" << picture << 0x000000FFu;
        QTest::newRow("score てん") << "frmtokuten"
                                    << "Label3" << picture << 0x0000FF00u;
        QTest::newRow("score せいせきを見る") << "frmtokuten"
                                              << "cmdkekka" << 0x00FFFF00u << 0u;
        QTest::newRow("score もういちどする") << "frmtokuten"
                                              << "Command1" << 0x0000FFFFu << 0u;
        QTest::newRow("score ちがうもんだいをする") << "frmtokuten"
                                                    << "Command2" << 0x0000FF00u << 0u;
        QTest::newRow("score おわりにする") << "frmtokuten"
                                            << "Command3" << 0x00FF00FFu << 0u;
    }
    void colours()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(quint32, back);
        QFETCH(quint32, text);
        std::unique_ptr<QWidget> window;
        if (screen == QLatin1String("frmhajime"))
            window = std::make_unique<frmhajime>();
        else if (screen == QLatin1String("frmhiragana"))
            window = std::make_unique<frmhiragana>();
        else
            window = std::make_unique<frmtokuten>();
        // With delete-on-close off, closing never frees the window, and the unique_ptr stays its
        // only owner.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Grabbing before the window is exposed could read a control that has not painted yet.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget *w = window->findChild<QWidget *>(control);
        // A missing or hidden control fails here instead of being read from an empty grab.
        QVERIFY(w && w->isVisible());
        const Painted p = painted(w);
        // Score labels stand over the picture, so only their text colour is checked.
        if (back != 0xFFFFFFFF)
            QCOMPARE(p.back, bgr(back));
        QCOMPARE(p.text, bgr(text));
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
};

// QTEST_MAIN makes the QApplication the widgets need before the slots run.
QTEST_MAIN(tst_screen_colours)
#include "tst_screen_colours.moc"
