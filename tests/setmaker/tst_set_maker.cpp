// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"
#include "drawing.h"
#include "folder_lock.h"
#include "frmhajime.h"
#include "kana_board.h"
#include "large_pictures.h"
#include "message_box.h"
#include "own_sets.h"
#include "picture_cells.h"
#include "picture_cropper.h"
#include "picture_import.h"
#include "screens.h"
#include "set_draft.h"
#include "set_maker_window.h"
#include "shared_state.h"
#include "sound.h"
#include "spelling.h"
#include "start_up.h"
#include "test_support.h"
#include "../quiz/quiz_stage.h"
#include "text_file.h"
#include "../quiz/quiz_fakes.h"
#include "../results/file_size_limit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

using namespace piyo;
using piyo::testing::RecordingSound;
using piyo::testing::ScriptedRandom;

namespace
{
// Twelve names a child can spell on either board, each its own answer.
const QStringList kNames = {"いぬ", "ねこ", "うま", "とり", "さる", "くま",
                            "ぶた", "うし", "かめ", "へび", "わに", "かに"};

QColor colour_of(int k)
{
    return QColor::fromHsv(k * 29 % 360, 200, 90 + k * 13 % 160);
}

template <typename T = QWidget> T *child(QWidget *w, const QString &name)
{
    T *found = w->findChild<T *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

void click(QWidget *w, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(w, QLatin1String(name)), Qt::LeftButton);
}

bool close_to(QRgb a, const QColor &b)
{
    return std::abs(qRed(a) - b.red()) <= 2 && std::abs(qGreen(a) - b.green()) <= 2 &&
           std::abs(qBlue(a) - b.blue()) <= 2;
}

quint32 png_crc(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG of the given size whose pixels are all zero, built by hand: a picture too large to
// make as an image in a test, and too large for a careless reader to decode.
QByteArray blank_png(quint32 width, quint32 height)
{
    const auto chunk = [](const char *type, const QByteArray &data) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        const QByteArray body = QByteArray(type) + data;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(png_crc(body), crc.data());
        return out + body + crc;
    };
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 1; // one bit a pixel, grey
    // Each row: a filter byte and width / 8 zero bytes, compressed as one stream.
    const QByteArray rows(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    const QByteArray packed = qCompress(rows).mid(4); // without Qt's length in front
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", packed) +
           chunk("IEND", {});
}
} // namespace

class tst_set_maker : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_random = ScriptedRandom();
        m_box = std::make_unique<testing::QuizStage>(&m_random, &m_sound,
                                                     std::initializer_list<const char *>{});
        for (int k = 0; k < kNames.size(); ++k) {
            // Not square, so the crop has something to cut.
            QImage picture(300, 200, QImage::Format_RGB32);
            picture.fill(colour_of(k));
            QVERIFY(picture.save(m_box->path(QStringLiteral("e%1.png").arg(k))));
        }
    }
    void cleanup() { m_box.reset(); }

    void set_made_in_the_window_is_played_to_the_score()
    {
        SetMakerWindow maker;
        make_twelve(maker, QStringLiteral("きょうのことば"));
        click(&maker, "cmdhozon");
        QVERIFY2(message_test::shown().isEmpty(), qPrintable(message_test::shown().value(0).text));

        // The files a reader of picture sets knows, in their place.
        const PictureSetLoad load = load_own_set(m_box->folder(), QStringLiteral("きょうのことば"));
        QVERIFY2(load.set, qPrintable(load.error));
        QCOMPARE(picture_count(load.set->words), 12);
        QVERIFY(!load.set->large_sheet_path.isEmpty());

        // Played like a shipped set, to the score screen.
        shared_state().own_set = QStringLiteral("きょうのことば");
        shared_state().kana_mode = kHiraganaMode;
        // A set this small asks each picture once: each draw picks among those not yet
        // asked, in the sheet's order.
        const int asked[] = {0, 11, 5, 4, 3, 7, 1, 10, 2, 9};
        QList<int> left;
        for (int k = 0; k < 12; ++k)
            left << k;
        for (int k : asked) {
            m_random.values.enqueue((left.indexOf(k) + 0.5) / left.size());
            left.removeOne(k);
        }
        const int decodes = large_sheet_decodes();
        QPointer<QWidget> quiz = open_screen(ScreenId::Quiz);
        QVERIFY(quiz);
        // Its large pictures come one by one from the cells file saved with it: no whole large
        // sheet is decoded.
        auto *large = quiz->findChild<LargePictures *>();
        QVERIFY(large);
        QTRY_VERIFY(!large->picture({0, 0}).isNull());
        QCOMPARE(large_sheet_decodes(), decodes);
        for (int k : asked) {
            spell(quiz, k == 0 ? QStringLiteral("ぱんだ") : kNames.at(k));
            click(quiz, "cmdtasikame");
        }
        QTRY_VERIFY(!quiz);
        QWidget *score = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmtokuten" && w->isVisible())
                score = w;
        QVERIFY(score);
        QCOMPARE(child<QLabel>(score, "Label2")->text(), QStringLiteral("100"));
    }

    void saved_files_byte_for_byte()
    {
        SetMakerWindow maker;
        make_twelve(maker, QStringLiteral("ためし"));
        click(&maker, "cmdhozon");
        QVERIFY(message_test::shown().isEmpty());
        const QDir dir(own_sets_folder(m_box->folder()));

        // 48 records in code page 932 with CR LF; cell 0 was typed in katakana first. The
        // bytes of ぱんだ and パンダ are spelt out, so a wrong encoder cannot agree with itself.
        QByteArray expected("1,\x82\xCF\x82\xF1\x82\xBE,\x83\x70\x83\x93\x83\x5F\r\n");
        for (int k = 1; k < 48; ++k) {
            expected += k < 12 ? encode_cp932(QStringLiteral("0,%1,%2\r\n")
                                                  .arg(kNames.at(k), to_katakana(kNames.at(k))))
                                     .value()
                               : QByteArray("0,,\r\n");
        }
        QCOMPARE(m_box->read("jibun/ためし.txt"), expected);

        // The sheet: a 24-bit BMP 800 x 600, picture k in column k / 6, row k % 6.
        QFile sheetFile(dir.filePath(QStringLiteral("ためし.bmp")));
        QVERIFY(sheetFile.open(QIODevice::ReadOnly));
        const QByteArray bmp = sheetFile.readAll();
        QVERIFY(bmp.startsWith("BM"));
        QCOMPARE(qFromLittleEndian<qint32>(bmp.constData() + 18), 800);
        QCOMPARE(qFromLittleEndian<qint32>(bmp.constData() + 22), 600);
        QCOMPARE(qFromLittleEndian<quint16>(bmp.constData() + 28), quint16(24));
        QCOMPARE(qFromLittleEndian<quint32>(bmp.constData() + 30), quint32(0));
        const QImage sheet = QImage::fromData(bmp, "BMP");
        const QImage large(dir.filePath(QStringLiteral("ためし_4x.png")));
        QCOMPARE(large.size(), QSize(3200, 2400));
        for (int k = 0; k < 48; ++k) {
            const int c = k / 6, r = k % 6;
            const QColor want = k < 12 ? colour_of(k) : QColor(255, 252, 242);
            for (const QPoint &p : {QPoint(1, 1), QPoint(50, 50), QPoint(98, 98)}) {
                QVERIFY2(close_to(sheet.pixel(c * 100 + p.x(), r * 100 + p.y()), want),
                         qPrintable(QString::number(k)));
                QVERIFY2(close_to(large.pixel(c * 400 + p.x() * 4, r * 400 + p.y() * 4), want),
                         qPrintable(QString::number(k)));
            }
        }
        // Its cells file fits it and holds the very same pictures.
        const std::optional<PictureCells> cells =
            PictureCells::of_sheet(dir.filePath(QStringLiteral("ためし_4x.png")));
        QVERIFY(cells);
        const QImage largeCells = large.convertToFormat(QImage::Format_RGB32);
        for (int k = 0; k < 48; ++k) {
            QVERIFY2(cells->cell(k / 6, k % 6) == largeCells.copy(k / 6 * 400, k % 6 * 400, 400, 400),
                     qPrintable(QString::number(k)));
        }

        // Other names: one line per record, the second picture's names joined by commas.
        QByteArray others = "\r\n" + encode_cp932(QStringLiteral("にゃんこ,ネコチャン")).value();
        for (int k = 1; k < 48; ++k)
            others += "\r\n";
        QCOMPARE(m_box->read("jibun/ためし_hoka.txt"), others);
    }

    void names_are_checked_as_they_are_typed_data()
    {
        QTest::addColumn<QString>("hiragana");
        QTest::addColumn<QString>("katakana"); // empty: filled in from the hiragana
        QTest::addColumn<QString>("others");
        QTest::addColumn<QString>("told");     // part of the mark; empty: no mark
        QTest::newRow("fine") << "ぞう" << "" << "" << "";
        QTest::newRow("long-vowel mark on the hiragana board") << "けーき" << "" << "" << "ー";
        QTest::newRow("small ぁ") << "ぁ" << "" << "" << "ぁ";
        QTest::newRow("ゔ") << "ゔ" << "" << "" << "ゔ";
        QTest::newRow("small ゎ") << "ゎに" << "" << "" << "ゎ";
        QTest::newRow("ケーキ is fine with けえき") << "けえき" << "ケーキ" << "" << "";
        QTest::newRow("the same name as another picture") << "ねこ" << "" << "" << "ねこ";
        QTest::newRow("another picture's other name") << "にゃんこ" << "" << "" << "にゃんこ";
        QTest::newRow("another picture's other name, in the other script")
            << "ねこちゃん" << "" << "" << "ねこちゃん";
        QTest::newRow("an other name no board has") << "ぞう" << "" << "ふぁんた" << "ぁ";
        QTest::newRow("a name left empty") << "" << "" << "" << "名前";
    }
    void names_are_checked_as_they_are_typed()
    {
        QFETCH(QString, hiragana);
        QFETCH(QString, katakana);
        QFETCH(QString, others);
        QFETCH(QString, told);
        SetMakerWindow maker;
        make_twelve(maker, QStringLiteral("ためし"));
        maker.select_cell(12);
        maker.add_picture_files({m_box->path("e0.png")});
        type(maker, "txthiragana", hiragana);
        if (!katakana.isEmpty()) {
            child<QLineEdit>(&maker, "txtkatakana")->clear();
            type(maker, "txtkatakana", katakana);
        }
        type(maker, "txthoka", others);
        auto *cell = child<QToolButton>(&maker, "cell(12)");
        QCOMPARE(cell->property("problem").toBool(), !told.isEmpty());
        const QString mark = child<QLabel>(&maker, "lblmondai")->text();
        QVERIFY2(mark.contains(told), qPrintable(mark));

        click(&maker, "cmdhozon");
        const bool saved = QFile::exists(own_sets_folder(m_box->folder()) + "/ためし.txt");
        QCOMPARE(saved, told.isEmpty());
        QCOMPARE(message_test::shown().size(), told.isEmpty() ? 0 : 1);
    }

    void one_script_fills_the_other()
    {
        SetMakerWindow maker;
        maker.add_picture_files({m_box->path("e0.png")});
        auto *hira = child<QLineEdit>(&maker, "txthiragana");
        auto *kata = child<QLineEdit>(&maker, "txtkatakana");
        auto *kind = child<QCheckBox>(&maker, "chkkatakana");
        type(maker, "txthiragana", "りんご");
        QCOMPARE(kata->text(), QStringLiteral("リンゴ"));
        QVERIFY(!kind->isChecked());

        // A name typed in katakana first suggests a word written in katakana.
        maker.select_cell(1);
        maker.add_picture_files({m_box->path("e1.png")});
        kata->setFocus();
        click(&maker, "cmdbkatakana");
        for (int cell : {2, 7, 4}) // パ ン ダ on the board
            click(&maker, qPrintable(QStringLiteral("kana(%1)").arg(cell)));
        QCOMPARE(kata->text(), QStringLiteral("パンダ"));
        QCOMPARE(hira->text(), QStringLiteral("ぱんだ"));
        QVERIFY(kind->isChecked());
        QCOMPARE(maker.draft().cells[1].kind, qint16(1));

        // Once typed by hand, a name no longer follows the other.
        hira->setText(QStringLiteral("ぱんださん"));
        kata->setText(QStringLiteral("パンダー"));
        QCOMPARE(hira->text(), QStringLiteral("ぱんださん"));
    }

    void set_opened_changed_and_deleted()
    {
        {
            SetMakerWindow maker;
            make_twelve(maker, QStringLiteral("あき"));
            click(&maker, "cmdhozon");
        }
        SetMakerWindow maker;
        auto *sets = child<QComboBox>(&maker, "cmbsets");
        QCOMPARE(sets->count(), 1);
        const int decodes = large_sheet_decodes();
        click(&maker, "cmdhiraku");
        QVERIFY2(message_test::shown().isEmpty(), qPrintable(message_test::shown().value(0).text));
        QCOMPARE(maker.draft().picture_count(), 12);
        QCOMPARE(maker.draft().cells[3].hiragana, QStringLiteral("とり"));
        QCOMPARE(maker.draft().cells[1].others, (QStringList{"にゃんこ", "ネコチャン"}));
        // The picture comes back at the size it was kept, from the cells file: the large
        // sheet is not decoded whole.
        QCOMPARE(maker.draft().cells[3].picture.width(), kSourcePicture);
        QVERIFY(close_to(maker.draft().cells[3].picture.pixel(200, 200), colour_of(3)));
        QCOMPARE(large_sheet_decodes(), decodes);
        // Every cell shows its own small picture, not only the selected one; a new set shows
        // none of them.
        const auto thumbs = [&maker] {
            QString shown;
            for (int k = 0; k < kSetWords; ++k)
                shown += child<QToolButton>(&maker, QStringLiteral("cell(%1)").arg(k))
                                 ->icon()
                                 .isNull()
                             ? u'.'
                             : u'o';
            return shown;
        };
        QCOMPARE(thumbs(), QString(12, u'o') + QString(kSetWords - 12, u'.'));
        click(&maker, "cmdatarasiku");
        QCOMPARE(thumbs(), QString(kSetWords, u'.'));
        click(&maker, "cmdhiraku");

        maker.select_cell(3);
        child<QLineEdit>(&maker, "txthiragana")->setText(QStringLiteral("からす"));
        click(&maker, "cmdhozon");
        QVERIFY(message_test::shown().isEmpty());
        QCOMPARE(load_own_set(m_box->folder(), "あき").set->words.katakana_words[0][3],
                 QStringLiteral("カラス"));
        QVERIFY(PictureCells::of_sheet(own_sets_folder(m_box->folder()) + "/あき_4x.png"));

        message_test::set_next_answer(MessageAnswer::Yes);
        click(&maker, "cmdsakujo");
        QCOMPARE(sets->count(), 0);
        QCOMPARE(QDir(own_sets_folder(m_box->folder())).entryList(QDir::Files), QStringList());
    }

    void bad_picture_files_are_told_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        QTest::newRow("not a picture") << QByteArray("just some words") << "読み込めません";
        QTest::newRow("a picture cut off") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)
                                           << "読み込めません";
        QTest::newRow("20000 x 20000") << blank_png(20000, 20000) << "大きすぎて";
    }
    void bad_picture_files_are_told()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        m_box->write("bad.png", bytes);
        SetMakerWindow maker;
        maker.add_picture_files({m_box->path("bad.png"), m_box->path("e5.png")});
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY2(message_test::shown().at(0).text.contains(told),
                 qPrintable(message_test::shown().at(0).text));
        // The good file after it still comes in, into the first cell.
        QVERIFY(!maker.draft().cells[0].picture.isNull());
        QVERIFY(maker.draft().cells[1].picture.isNull());
    }

    void large_photo_is_read_small()
    {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QVERIFY(photo.save(m_box->path("photo.jpg"), "JPEG", 50));
        const ImportedPicture imported = import_picture(m_box->path("photo.jpg"));
        QVERIFY(imported.refusal.isEmpty());
        QCOMPARE(imported.image.size(), QSize(kImportedSide, kImportedSide * 3 / 4));
    }

    void crop_stays_inside_the_picture_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<QRectF>("square");
        QTest::newRow("whole height, centred") << 1.0 << QPointF(150, 100) << QRectF(50, 0, 200, 200);
        QTest::newRow("pushed past the left edge") << 1.0 << QPointF(-80, 100)
                                                    << QRectF(0, 0, 200, 200);
        QTest::newRow("zoomed into the corner") << 4.0 << QPointF(300, 200)
                                                 << QRectF(250, 150, 50, 50);
        // Below 1 the square grows past the shorter side, the picture centred across it,
        // down to the whole picture; never further.
        QTest::newRow("between fill and whole") << 0.8 << QPointF(150, 100)
                                                << QRectF(25, -25, 250, 250);
        QTest::newRow("between, pushed left") << 0.8 << QPointF(0, 0) << QRectF(0, -25, 250, 250);
        QTest::newRow("whole picture") << 2.0 / 3 << QPointF(0, 0) << QRectF(0, -50, 300, 300);
        QTest::newRow("below the whole picture is the whole") << 0.2 << QPointF(150, 100)
                                                               << QRectF(0, -50, 300, 300);
    }
    void crop_stays_inside_the_picture()
    {
        QFETCH(double, zoom);
        QFETCH(QPointF, centre);
        QFETCH(QRectF, square);
        QCOMPARE(crop_square(QSize(300, 200), zoom, centre), square);
    }

    // The zoom goes down to the whole of a wide picture, and the piece kept then shows it
    // whole, the empty room above and below it left clear.
    void wide_picture_kept_whole()
    {
        QImage wide(300, 100, QImage::Format_ARGB32_Premultiplied);
        wide.fill(Qt::blue);
        PictureCropper cropper;
        cropper.set_source(wide);
        cropper.zoom_to(0.01);
        QCOMPARE(cropper.zoom(), 1.0 / 3);
        const QImage kept = cropper.picture();
        QCOMPARE(kept.size(), QSize(300, 300));
        QCOMPARE(kept.pixelColor(0, 150), QColor(Qt::blue));
        QCOMPARE(kept.pixelColor(299, 150), QColor(Qt::blue));
        QCOMPARE(qAlpha(kept.pixel(150, 10)), 0);
        SetMakerWindow maker;
        maker.add_picture_files({m_box->path("e0.png")});
        QVERIFY(child<QSlider>(&maker, "sldzoom")->minimum() <= 100);
    }

    // The window as drawn for a 1024 x 768 screen, and the same grown on a larger one: its
    // text, its cells, its kana keys and the window, which the cells and keys fill as on the
    // smaller screen; nothing cut at either size. So is the chooser of the game's pictures.
    void window_grows_with_the_screen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1000, 708);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1406, 996);
    }
    void window_grows_with_the_screen()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        test_doubles().screen_size = screen;
        const double grow = screen.height() / 768.0;
        for (const char *name : {"doubutu.bmp", "doubutu.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, m_box->path(name));
        SetMakerWindow maker;
        make_twelve(maker, QStringLiteral("おおきさ"));
        maker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&maker));
        QStringList cut = testing::cut_texts(&maker);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        QCOMPARE(maker.size(), window);
        QCOMPARE(maker.font().pointSizeF(), 11 * grow);
        auto *cell = child<QToolButton>(&maker, "cell(0)");
        QCOMPARE(cell->iconSize(), QSize(40, 40) * grow);
        auto *key = child<QPushButton>(&maker, "kana(17)"); // あ
        QCOMPARE(key->size(), QSize(30, 30) * grow);
        QCOMPARE(key->font().pointSizeF(), KanaBoard::font_points(17, 0.5f * float(grow)));
        // The cells and the board take the share of the window they take on the smaller
        // screen, not a corner of a large empty one.
        QVERIFY2(cell->parentWidget()->width() * 100 >= maker.width() * 36,
                 qPrintable(QString::number(cell->parentWidget()->width())));
        QVERIFY2(key->parentWidget()->width() * 100 >= maker.width() * 54,
                 qPrintable(QString::number(key->parentWidget()->width())));

        // The game's pictures to choose from, each named whole under its picture.
        QTimer::singleShot(0, this, [&cut, grow] {
            auto *chooser = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            const bool shown = QTest::qWaitForWindowExposed(chooser);
            cut = testing::cut_texts(chooser);
            if (!shown)
                cut << QStringLiteral("chooser not shown");
            auto *pictures = chooser->findChild<QListWidget *>(QStringLiteral("lstgame"));
            if (pictures->iconSize() != QSize(64, 64) * grow)
                cut << QStringLiteral("pictures %1 wide").arg(pictures->iconSize().width());
            if (chooser->font().pointSizeF() != QApplication::font().pointSizeF() * grow)
                cut << QStringLiteral("text of %1 points").arg(chooser->font().pointSizeF());
            chooser->reject();
        });
        cut = {QStringLiteral("no chooser")};
        click(&maker, "cmdgame");
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The chosen cell's frame shows even when the cell has a problem; the problem then
    // shows as the cell's colour.
    void chosen_frame_over_a_problem()
    {
        SetMakerWindow maker;
        make_twelve(maker, QStringLiteral("わく"));
        maker.select_cell(3);
        child<QLineEdit>(&maker, "txthiragana")->clear();
        auto *cell = child<QToolButton>(&maker, "cell(3)");
        QVERIFY(cell->property("problem").toBool());
        QVERIFY2(cell->styleSheet().contains("#3060ff"), qPrintable(cell->styleSheet()));
        QVERIFY(cell->styleSheet().contains("#ffc8c8"));
        maker.select_cell(4);
        QVERIFY(cell->styleSheet().contains("red"));
        QVERIFY(child<QToolButton>(&maker, "cell(4)")->styleSheet().contains("#3060ff"));
    }

    // Several game pictures chosen at once all come in: the first into the chosen cell,
    // the others into the empty cells after it, each with its names.
    void several_game_pictures_at_once()
    {
        for (const char *name : {"doubutu.bmp", "doubutu.txt"})
            QFile::copy(QStringLiteral(PIYO_DATA_DIR "/") + name, m_box->path(name));
        // A white large sheet whose cells file is blue: a blue picture came from the cells.
        QImage white(3200, 2400, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(white.save(m_box->path("doubutu_4x.png"), "PNG"));
        QImage blue(white.size(), QImage::Format_RGB32);
        blue.fill(Qt::blue);
        m_box->write("doubutu_4x.cells",
                     make_picture_cells(blue, sheet_stamp(m_box->read("doubutu_4x.png"))));
        const int decodes = large_sheet_decodes();
        SetMakerWindow maker;
        maker.select_cell(1);
        maker.add_picture_files({m_box->path("e0.png")}); // cell 1 is taken
        maker.select_cell(0);
        maker.take_shipped_pictures({{"doubutu", 0}, {"doubutu", 7}, {"doubutu", 9}});
        const PictureSetLoad load = load_picture_set(m_box->folder(), {"doubutu.bmp", "doubutu.txt"});
        QVERIFY(load.set);
        QCOMPARE(maker.draft().picture_count(), 4);
        const int cells[] = {0, 2, 3};
        const int taken[] = {0, 7, 9};
        for (int i = 0; i < 3; ++i) {
            const DraftCell &cell = maker.draft().cells[size_t(cells[i])];
            QCOMPARE(cell.hiragana,
                     load.set->words.hiragana_words[taken[i] / kSetRows][taken[i] % kSetRows]);
            QCOMPARE(cell.picture.width(), kSourcePicture);
            QCOMPARE(QColor(cell.picture.pixel(200, 200)), QColor(Qt::blue));
        }
        QCOMPARE(large_sheet_decodes(), decodes);
    }

    // Closing asks about unsaved changes after every change the adult made to a cell, and
    // never after only looking at cells: showing a cell must not count as changing it.
    void closing_asks_only_after_a_change_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asked");
        QTest::newRow("cells only looked at") << "" << false;
        QTest::newRow("a name typed") << "name" << true;
        QTest::newRow("katakana ticked") << "kind" << true;
        QTest::newRow("picture zoomed") << "zoom" << true;
        QTest::newRow("picture taken away") << "remove" << true;
        QTest::newRow("the set renamed") << "set name" << true;
        QTest::newRow("a name typed, then saved") << "name, saved" << false;
    }
    void closing_asks_only_after_a_change()
    {
        QFETCH(QString, change);
        QFETCH(bool, asked);
        {
            SetMakerWindow maker;
            make_twelve(maker, QStringLiteral("あき"));
            click(&maker, "cmdhozon");
        }
        SetMakerWindow maker;
        click(&maker, "cmdhiraku");
        for (int k : {3, 0, 20, 1})
            maker.select_cell(k);
        if (change.startsWith("name"))
            type(maker, "txthiragana", QStringLiteral("さん"));
        else if (change == "kind")
            child<QCheckBox>(&maker, "chkkatakana")->click();
        else if (change == "zoom")
            child<QSlider>(&maker, "sldzoom")->setValue(200);
        else if (change == "remove")
            click(&maker, "cmdhazusu");
        else if (change == "set name")
            child<QLineEdit>(&maker, "txtsetname")->setText(QStringLiteral("ふゆ"));
        if (change.endsWith("saved"))
            click(&maker, "cmdhozon");
        QVERIFY2(message_test::shown().isEmpty(), qPrintable(message_test::shown().value(0).text));
        click(&maker, "cmdtojiru");
        QCOMPARE(message_test::shown().size(), asked ? 1 : 0);
    }

    void set_names_that_are_not_file_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a device") << "CON";
        QTest::newRow("a device with a dot") << "nul.txt";
        QTest::newRow("up a folder") << "../soto";
        QTest::newRow("into a folder") << "a/b";
        QTest::newRow("a drive") << "C:\\soto";
        QTest::newRow("another set's side file") << "ためし_hoka";
        // The history would take its answers for the shipped set's, or the practice's.
        QTest::newRow("a set the game ships") << "doubutu";
        QTest::newRow("a set the game ships, in capitals") << "Sonota1";
        QTest::newRow("the practice") << "にがてなことば";
        QTest::newRow("nothing") << "";
    }
    void set_names_that_are_not_file_names()
    {
        QFETCH(QString, name);
        SetMakerWindow maker;
        make_twelve(maker, name);
        click(&maker, "cmdhozon");
        QCOMPARE(message_test::shown().size(), 1);
        // Nothing was written, in the sets' folder or beside it.
        QCOMPARE(QDir(own_sets_folder(m_box->folder())).entryList(QDir::Files), QStringList());
        QVERIFY(!QFile::exists(m_box->path("soto.txt")));
        QVERIFY(!QFile::exists(m_box->path("soto.bmp")));
    }

    // A lock of the sets left empty by a power cut once refused every save for good.
    void damaged_sets_lock_data()
    {
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("empty, left behind") << false;
        QTest::newRow("a folder") << true;
    }
    void damaged_sets_lock()
    {
        QFETCH(bool, asFolder);
        using namespace std::chrono_literals;
        const QDir dir(own_sets_folder(m_box->folder()));
        QVERIFY(QDir().mkpath(dir.path()));
        if (asFolder)
            QVERIFY(QDir(dir.path()).mkdir(kSetsLockFile));
        else
            m_box->write("jibun/" + kSetsLockFile, QByteArray());
        test_doubles().lock_wait = 1000ms;
        test_doubles().lock_left_behind = 100ms;
        SetMakerWindow maker;
        make_twelve(maker, QStringLiteral("あき"));
        click(&maker, "cmdhozon");
        QCOMPARE(dir.exists(QStringLiteral("あき.txt")), !asFolder);
        if (asFolder) {
            QCOMPARE(message_test::shown().size(), 1);
            const QString text = message_test::shown().at(0).text;
            QVERIFY2(text.contains(QStringLiteral("「.jibun.lock」")), qPrintable(text));
        }
    }

    void full_disk_leaves_the_saved_set_whole()
    {
        if (testing::FileSizeLimit::unavailable)
            QSKIP(testing::FileSizeLimit::unavailable);
        SetMakerWindow maker;
        make_twelve(maker, QStringLiteral("あき"));
        click(&maker, "cmdhozon");
        const QDir dir(own_sets_folder(m_box->folder()));
        QHash<QString, QByteArray> before;
        for (const QString &file : dir.entryList(QDir::Files))
            before.insert(file, m_box->read("jibun/" + file));
        QCOMPARE(before.size(), 5);

        maker.select_cell(0);
        child<QLineEdit>(&maker, "txthiragana")->setText(QStringLiteral("からす"));
        {
            testing::FileSizeLimit full(20000);
            click(&maker, "cmdhozon");
        }
        QCOMPARE(message_test::shown().size(), 1);
        QVERIFY(message_test::shown().at(0).text.contains("保存できませんでした"));
        for (const QString &file : dir.entryList(QDir::Files))
            QVERIFY2(before.value(file) == m_box->read("jibun/" + file), qPrintable(file));
        QCOMPARE(dir.entryList(QDir::Files).size(), 5); // no half-written file left behind
    }

    void start_screen_offers_the_sets()
    {
        {
            SetMakerWindow maker;
            make_twelve(maker, QStringLiteral("あき"));
            click(&maker, "cmdhozon");
        }
        // A set of nine pictures, made by hand: listed, but not to be chosen.
        const QDir dir(own_sets_folder(m_box->folder()));
        QFile::copy(dir.filePath("あき.bmp"), dir.filePath("すこし.bmp"));
        QByteArray nine;
        for (int k = 0; k < 48; ++k)
            nine += k < 9 ? QStringLiteral("0,%1,%2\r\n").arg(kNames.at(k), to_katakana(kNames.at(k))).toLocal8Bit()
                          : QByteArray("0,,\r\n");
        m_box->write("jibun/すこし.txt", nine);

        QWidget *start = open_screen(ScreenId::Start);
        QVERIFY(start);
        auto *menu = child<QMenu>(start, "mnujibun");
        // Read when the menu opens, not while the start screen is being drawn.
        QVERIFY(menu->actions().isEmpty());
        emit menu->aboutToShow();
        auto *aki = child<QAction>(start, "mnujibun:あき");
        auto *few = child<QAction>(start, "mnujibun:すこし");
        QVERIFY(aki && few);
        QVERIFY(aki->isEnabled());
        QVERIFY(!few->isEnabled());

        aki->trigger();
        QCOMPARE(shared_state().own_set, QStringLiteral("あき"));
        QVERIFY(!child<QPushButton>(start, "Option1")->isChecked());
        // A category chosen again plays the category.
        click(start, "Option2");
        QCOMPARE(shared_state().own_set, QString());
        QCOMPARE(shared_state().category_no, qint16(1));
    }

    // The chosen set stays chosen when the start screen opens again after a quiz, and its
    // name shows in the category panel; a set gone meanwhile is forgotten.
    void chosen_set_is_kept_and_named()
    {
        {
            SetMakerWindow maker;
            make_twelve(maker, QStringLiteral("あき"));
            click(&maker, "cmdhozon");
        }
        QWidget *start = open_screen(ScreenId::Start);
        QVERIFY(start);
        auto *shown = child<QLabel>(start, "lbljibun");
        QVERIFY(!shown->isVisibleTo(start));
        emit child<QMenu>(start, "mnujibun")->aboutToShow();
        child<QAction>(start, "mnujibun:あき")->trigger();
        QCOMPARE(shown->text(), QStringLiteral("じぶんのもんだい：あき"));
        QVERIFY(shown->isVisibleTo(start));
        delete start;

        start = open_screen(ScreenId::Start); // back from the quiz
        QCOMPARE(shared_state().own_set, QStringLiteral("あき"));
        shown = child<QLabel>(start, "lbljibun");
        QVERIFY(shown->isVisibleTo(start));
        for (const char *option : {"Option1", "Option2", "Option3"})
            QVERIFY(!child<QPushButton>(start, option)->isChecked());
        // Inside the category panel, below its options.
        QVERIFY(shown->geometry().top() >= child<QPushButton>(start, "Option3")->geometry().bottom());
        QVERIFY(shown->parentWidget()->rect().contains(shown->geometry()));
        click(start, "Option2");
        QVERIFY(!shown->isVisibleTo(start));
        emit child<QMenu>(start, "mnujibun")->aboutToShow();
        child<QAction>(start, "mnujibun:あき")->trigger();
        delete start;

        QVERIFY(QFile::remove(QDir(own_sets_folder(m_box->folder())).filePath("あき.txt")));
        start = open_screen(ScreenId::Start);
        QCOMPARE(shared_state().own_set, QString());
        QVERIFY(child<QPushButton>(start, "Option1")->isChecked());
        QVERIFY(!child<QLabel>(start, "lbljibun")->isVisibleTo(start));
        delete start;
    }

private:
    // Twelve pictures from files, the first named on the kana board in katakana, the rest
    // typed; the second has other names.
    void make_twelve(SetMakerWindow &maker, const QString &name)
    {
        child<QLineEdit>(&maker, "txtsetname")->setText(name);
        QStringList files;
        for (int k = 0; k < kNames.size(); ++k)
            files << m_box->path(QStringLiteral("e%1.png").arg(k));
        maker.select_cell(0);
        maker.add_picture_files(files);
        QCOMPARE(maker.draft().picture_count(), 12);
        for (int k = 0; k < kNames.size(); ++k) {
            maker.select_cell(k);
            if (k == 0) {
                child<QLineEdit>(&maker, "txtkatakana")->setFocus();
                click(&maker, "cmdbkatakana");
                for (int cell : {2, 7, 4}) // パ ン ダ
                    click(&maker, qPrintable(QStringLiteral("kana(%1)").arg(cell)));
                continue;
            }
            type(maker, "txthiragana", kNames.at(k));
        }
        maker.select_cell(1);
        type(maker, "txthoka", QStringLiteral("にゃんこ、ネコチャン"));
    }
    void type(SetMakerWindow &maker, const char *edit, const QString &text)
    {
        auto *field = child<QLineEdit>(&maker, QLatin1String(edit));
        field->setFocus();
        // Key presses carrying kana, as a keyboard with an input method sends them.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    }
    void spell(QWidget *quiz, const QString &word)
    {
        for (const QChar c : word) {
            QPushButton *found = nullptr;
            for (int i = 0; i < 90 && !found; ++i) {
                auto *cell = child<QPushButton>(quiz, QStringLiteral("lbl1(%1)").arg(i));
                if (cell->text() == c)
                    found = cell;
            }
            QVERIFY(found);
            QTest::mouseClick(found, Qt::LeftButton);
        }
    }

    std::unique_ptr<testing::QuizStage> m_box;
    ScriptedRandom m_random;
    RecordingSound m_sound;
};

QTEST_MAIN(tst_set_maker)
#include "tst_set_maker.moc"
