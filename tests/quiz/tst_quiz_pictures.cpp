// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "large_pictures.h"
#include "layout.h"
#include "picture_box.h"
#include "message_box.h"
#include "picture_cells.h"
#include "quiz_fakes.h"
#include "screens.h"
#include "shared_state.h"
#include "start_up.h"
#include "../small_disk.h"
#include "test_support.h"
#include "text_file.h"

#include <QBuffer>
#include <QDir>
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
        QTest::addColumn<bool>("decoded"); // the whole large sheet, once
        QTest::newRow("large sheet there") << QSize(3200, 2400) << "" << QColor(Qt::blue) << true;
        QTest::newRow("large sheet and its cells file")
            << QSize(3200, 2400) << "made from it" << QColor(Qt::blue) << false;
        // Cells made from another sheet (a parent changed the picture since) are never shown.
        QTest::newRow("cells file of another sheet")
            << QSize(3200, 2400) << "made from another sheet" << QColor(Qt::blue) << true;
        // Cells that do not read are as good as none: the sheet is decoded once and the file
        // made again, never kept to be decoded whole at every quiz.
        QTest::newRow("cells file of cells too large")
            << QSize(3200, 2400) << "too large" << QColor(Qt::blue) << true;
        QTest::newRow("cells file of damaged cells")
            << QSize(3200, 2400) << "damaged" << QColor(Qt::blue) << true;
        QTest::newRow("no large sheet") << QSize() << "" << QColor(Qt::red) << false;
        QTest::newRow("large sheet of the wrong size")
            << QSize(1600, 1200) << "" << QColor(Qt::red) << false;
    }
    void draws_from_the_large_sheet()
    {
        QFETCH(QSize, large);
        QFETCH(QString, cells);
        QFETCH(QColor, seen);
        QFETCH(bool, decoded);
        if (large.isValid()) {
            put_large_sheet(m_box->folder(), large);
            SheetStamp stamp = sheet_stamp(m_box->read("doubutu_4x.png"));
            if (!cells.isEmpty()) {
                // The cells file is all blue: where the picture comes from it, a white cell
                // would show blue.
                QImage blue(large, QImage::Format_RGB32);
                blue.fill(cells == "made from it" ? Qt::blue : Qt::green);
                if (cells == "made from another sheet")
                    stamp.checksum ^= 1;
                QList<QByteArray> pngs = picture_cell_pngs(blue);
                if (cells == "too large" || cells == "damaged") {
                    // A header that fits its sheet, and cells that do not.
                    QImage big(800, 800, QImage::Format_RGB32);
                    big.fill(Qt::green);
                    QBuffer png;
                    png.open(QIODevice::WriteOnly);
                    QVERIFY(big.save(&png, "PNG"));
                    for (QByteArray &cell : pngs)
                        cell = cells == "too large" ? png.data() : cell.left(cell.size() / 2);
                }
                m_box->write("doubutu_4x.cells", picture_cells_bytes(pngs, stamp));
            }
        }
        const int decodes = large_sheet_decodes();
        QWidget *quiz = open_quiz();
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
        QCOMPARE(large_sheet_decodes() - decodes, decoded ? 1 : 0);
        if (large != QSize(3200, 2400)) {
            QVERIFY(!QFile::exists(m_box->path("doubutu_4x.cells")));
            return;
        }

        // A sheet decoded whole gets its cells file, made from it, and no lock is left behind;
        // the next quiz reads its picture from there.
        const auto madeAgain = [this] {
            const std::optional<PictureCells> cells =
                PictureCells::of_sheet(m_box->path("doubutu_4x.png"));
            return cells && cells->whole() && QColor(cells->cell(3, 2).pixel(0, 0)) == Qt::blue;
        };
        QTRY_VERIFY(madeAgain());
        QCOMPARE(QDir(m_box->folder()).entryList({"*.lock"}, QDir::Files | QDir::Hidden),
                 QStringList());
        testing::delete_top_level_windows();
        const int again = large_sheet_decodes();
        quiz = open_quiz();
        QVERIFY(quiz);
        picmondai = quiz->findChild<PictureBox *>("picmondai");
        QTRY_COMPARE(QColor(picmondai->image().pixel(side / 2, side / 2)), seen);
        QCOMPARE(large_sheet_decodes(), again);
    }

    // A folder that cannot be written (a read-only share, an installed game) plays its crisp
    // pictures as before, without a word about them and without leaving anything there.
    void read_only_folder_plays_its_large_sheet()
    {
        testing::SmallDisk disk(m_box->path("disk"), "4m");
        if (!disk.ok())
            QSKIP(testing::SmallDisk::why_not());
        for (const char *name : {"doubutu.bmp", "doubutu.txt"})
            disk.put(name, m_box->read(name));
        put_large_sheet(m_box->path("disk"), QSize(3200, 2400));
        QVERIFY(disk.make_read_only());
        test_doubles().program_folder = m_box->path("disk");

        QWidget *quiz = open_quiz();
        QVERIFY(quiz);
        auto *picmondai = quiz->findChild<PictureBox *>("picmondai");
        const int side = scale_units(170);
        QTRY_COMPARE(QColor(picmondai->image().pixel(side / 2, side / 2)), QColor(Qt::blue));
        // A picture asked for now comes after the cells file was tried.
        auto *large = quiz->findChild<LargePictures *>();
        QVERIFY(large);
        QTRY_VERIFY(!large->picture({0, 0}).isNull());
        QCOMPARE(disk.files(), (QStringList{"doubutu.bmp", "doubutu.txt", "doubutu_4x.png"}));
        // The answers' history tells the parent it cannot keep them there, as it always has;
        // nothing is said of the pictures.
        for (const ShownMessage &shown : message_test::shown())
            QVERIFY2(shown.text.contains("piyorireki.db"), qPrintable(shown.text));
        testing::delete_top_level_windows();
    }

private:
    // A large sheet of the given size in `folder`: cell (3, 2) blue among white ones, so that
    // smoothing that blends a neighbour into the picture's edge shows.
    static void put_large_sheet(const QString &folder, QSize large)
    {
        QImage sheet(large, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        const int cell = large.width() / 8;
        for (int y = 2 * cell; y < 3 * cell; ++y)
            for (int x = 3 * cell; x < 4 * cell; ++x)
                sheet.setPixel(x, y, QColor(Qt::blue).rgb());
        QVERIFY(sheet.save(QDir(folder).filePath("doubutu_4x.png"), "PNG"));
    }

    // A quiz whose first picture is cell (3, 2).
    QWidget *open_quiz()
    {
        m_random.queue_picture(3, 2);
        shared_state().kana_mode = kHiraganaMode;
        return open_screen(ScreenId::Quiz);
    }

    std::unique_ptr<testing::Sandbox> m_box;
    ScriptedRandom m_random;
};

QTEST_MAIN(tst_quiz_pictures)
#include "tst_quiz_pictures.moc"
