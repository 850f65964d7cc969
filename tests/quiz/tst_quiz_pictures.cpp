// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "layout.h"
#include "picture_box.h"
#include "quiz_fakes.h"
#include "screens.h"
#include "shared_state.h"
#include "start_up.h"
#include "test_support.h"
#include "text_file.h"

#include <QTest>

using namespace piyo;
using piyo::testing::ScriptedRandom;

// Where a set has a large sheet, the quiz draws its big picture and its strip from it,
// smoothly; the small sheet is used alone where there is nothing else.
class tst_quiz_pictures : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_box = std::make_unique<testing::Sandbox>();
        set_screen_size_for_tests({1920, 1080});
        shared_state().layout_scale = 1.85f;
        set_random_source(&m_random);
        register_screens();
        QImage sheet(800, 600, QImage::Format_RGB32);
        sheet.fill(Qt::red);
        QVERIFY(sheet.save(m_box->path("doubutu.bmp"), "BMP"));
        QStringList records;
        for (int k = 0; k < 48; ++k)
            records << QStringLiteral("0,ねこ,ネコ");
        m_box->write("doubutu.txt", cp932_lines(records).value());
    }
    void cleanup()
    {
        testing::delete_top_level_windows();
        set_random_source(nullptr);
        m_box.reset();
    }

    void draws_from_the_large_sheet_data()
    {
        QTest::addColumn<QSize>("large"); // empty: no large sheet
        QTest::addColumn<QColor>("seen");
        QTest::newRow("large sheet there") << QSize(3200, 2400) << QColor(Qt::blue);
        QTest::newRow("no large sheet") << QSize() << QColor(Qt::red);
        QTest::newRow("large sheet of the wrong size") << QSize(1600, 1200) << QColor(Qt::red);
    }
    void draws_from_the_large_sheet()
    {
        QFETCH(QSize, large);
        QFETCH(QColor, seen);
        if (large.isValid()) {
            // Cell (3, 2) blue among white ones: smoothing must not blend a neighbour into
            // the picture's edge.
            QImage sheet(large, QImage::Format_RGB32);
            sheet.fill(Qt::white);
            const int cell = large.width() / 8;
            for (int y = 2 * cell; y < 3 * cell; ++y)
                for (int x = 3 * cell; x < 4 * cell; ++x)
                    sheet.setPixel(x, y, QColor(Qt::blue).rgb());
            QVERIFY(sheet.save(m_box->path("doubutu_4x.png"), "PNG"));
        }
        m_random.queue_picture(3, 2);
        shared_state().kana_mode = kHiraganaMode;
        QWidget *quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);
        const QImage big = quiz->findChild<PictureBox *>("picmondai")->image();
        const QImage strip = quiz->findChild<PictureBox *>("picmihon")->image();
        const int side = scale_units(170);
        for (const QPoint &p : {QPoint(0, 0), QPoint(side / 2, side / 2), QPoint(side - 1, side - 1)})
            QCOMPARE(QColor(big.pixel(p)), seen);
        QCOMPARE(QColor(strip.pixel(scale_units(32) / 2, scale_units(32) / 2)), seen);
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
    ScriptedRandom m_random;
};

QTEST_MAIN(tst_quiz_pictures)
#include "tst_quiz_pictures.moc"
