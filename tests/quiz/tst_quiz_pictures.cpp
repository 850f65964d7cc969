// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "layout.h"
#include "picture_box.h"
#include "picture_cells.h"
#include "quiz_fakes.h"
#include "screens.h"
#include "shared_state.h"
#include "start_up.h"
#include "test_support.h"
#include "text_file.h"

#include <QFile>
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
        test_doubles().screen_size = QSize(1920, 1080);
        shared_state().layout_scale = 1.85f;
        test_doubles().random = &m_random;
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
        m_box.reset();
    }

    void draws_from_the_large_sheet_data()
    {
        QTest::addColumn<QSize>("large"); // empty: no large sheet
        QTest::addColumn<QString>("cells"); // "", "made from it", "made from another sheet"
        QTest::addColumn<QColor>("seen");
        QTest::newRow("large sheet there") << QSize(3200, 2400) << "" << QColor(Qt::blue);
        QTest::newRow("large sheet and its cells file")
            << QSize(3200, 2400) << "made from it" << QColor(Qt::blue);
        // Cells made from another sheet (a parent changed the picture since) are never shown.
        QTest::newRow("cells file of another sheet")
            << QSize(3200, 2400) << "made from another sheet" << QColor(Qt::blue);
        QTest::newRow("no large sheet") << QSize() << "" << QColor(Qt::red);
        QTest::newRow("large sheet of the wrong size") << QSize(1600, 1200) << "" << QColor(Qt::red);
    }
    void draws_from_the_large_sheet()
    {
        QFETCH(QSize, large);
        QFETCH(QString, cells);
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
            QFile file(m_box->path("doubutu_4x.png"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            SheetStamp stamp = sheet_stamp(file.readAll());
            if (!cells.isEmpty()) {
                // The cells file is all blue: where the picture comes from it, a white cell
                // would show blue.
                QImage blue(large, QImage::Format_RGB32);
                blue.fill(cells == "made from it" ? Qt::blue : Qt::green);
                if (cells != "made from it")
                    stamp.checksum ^= 1;
                m_box->write("doubutu_4x.cells", make_picture_cells(blue, stamp));
            }
        }
        m_random.queue_picture(3, 2);
        shared_state().kana_mode = kHiraganaMode;
        QWidget *quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);
        auto *picmondai = quiz->findChild<PictureBox *>("picmondai");
        auto *picmihon = quiz->findChild<PictureBox *>("picmihon");
        const int side = scale_units(170);
        const QPoint inStrip(scale_units(32) / 2, scale_units(32) / 2);
        // At once, before any event: the small sheet's picture, never an empty box.
        QCOMPARE(QColor(picmondai->image().pixel(side / 2, side / 2)), QColor(Qt::red));
        QCOMPARE(QColor(picmihon->image().pixel(inStrip)), QColor(Qt::red));
        // Then the crisp one, drawn whole to its edges.
        for (const QPoint &p : {QPoint(0, 0), QPoint(side / 2, side / 2), QPoint(side - 1, side - 1)})
            QTRY_COMPARE(QColor(picmondai->image().pixel(p)), seen);
        QTRY_COMPARE(QColor(picmihon->image().pixel(inStrip)), seen);
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
    ScriptedRandom m_random;
};

QTEST_MAIN(tst_quiz_pictures)
#include "tst_quiz_pictures.moc"
