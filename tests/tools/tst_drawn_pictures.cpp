// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures drawn at build time: the installed icons' PNG, written unfiltered, read back as
// Qt's own writer's; the pictures the program carries, read as their pixels where they lie.
#include "drawn_pixels.h"
#include "plain_png.h"

#include <QBuffer>
#include <QDirIterator>
#include <QResource>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace piyo;

namespace
{
// The filter type of every row of an 8-bit RGBA PNG, in the order of the rows; empty when the
// file is not one.
QList<int> row_filters(const QByteArray &png)
{
    QByteArray deflated;
    int width = 0, height = 0;
    // The walk skips the eight-byte PNG signature and reads one chunk at a time: a big-endian
    // length, a four-letter type, the data and a four-byte CRC, so the next chunk starts 12 +
    // length bytes on.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        if (type == "IHDR") {
            width = int(qFromBigEndian<quint32>(data.constData()));
            height = int(qFromBigEndian<quint32>(data.constData() + 4));
            // Byte 8 of IHDR is the bit depth and byte 9 the colour type; 8 and 6 mean eight bits
            // per channel RGBA, the only kind whose rows this walk measures.
            if (data.at(8) != 8 || data.at(9) != 6)
                return {};
        } else if (type == "IDAT") {
            // The image data may be split across several IDAT chunks that together form one zlib
            // stream.
            deflated += data;
        }
        at += 12 + length;
    }
    // Each row is one filter byte then four bytes per pixel: a picture 5 pixels wide has rows of
    // 21 bytes.
    const qsizetype stride = qsizetype(width) * 4 + 1;
    QByteArray sized(4, '\0');
    qToBigEndian(quint32(stride * height), sized.data());
    // qUncompress takes the expected length as four big-endian bytes before the zlib stream, so
    // that length is put in front; 5 x 3 pixels expect 63 bytes.
    const QByteArray rows = qUncompress(sized + deflated);
    QList<int> filters;
    // Stops early when the unpacked data runs short, so a damaged file gives fewer filters than
    // rows.
    for (int y = 0; y < height && (y + 1) * stride <= rows.size(); ++y)
        filters.append(rows.at(y * stride));
    return filters;
}
} // namespace

class tst_drawn_pictures : public QObject
{
    Q_OBJECT

private slots:
    void read_back_as_written_by_qt_data()
    {
        QTest::addColumn<QImage>("picture");
        const auto filled = [](int w, int h, QColor colour) {
            QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
            image.fill(colour);
            return image;
        };
        QTest::newRow("opaque") << filled(5, 3, QColor(10, 200, 30));
        QTest::newRow("transparent") << filled(4, 4, Qt::transparent);
        QTest::newRow("one pixel, half seen") << filled(1, 1, QColor(250, 120, 7, 128));
        QImage drawn(37, 21, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                drawn.setPixelColor(x, y, QColor((x * 7) % 256, (y * 13) % 256, (x * y) % 256,
                                                 (x + y * 5) % 256));
        // 3780 dots per metre is about 96 dots per inch (3780 × 0.0254 ≈ 96.01), the resolution
        // the row's name gives.
        drawn.setDotsPerMeterX(3780);
        drawn.setDotsPerMeterY(3780);
        QTest::newRow("a drawing with edges, 96 dpi") << drawn;
    }
    void read_back_as_written_by_qt()
    {
        QFETCH(QImage, picture);
        QTemporaryDir dir;
        // The same picture is written once by write_plain_png and once by Qt's own writer, then
        // both are read back and compared.
        QVERIFY(write_plain_png(picture, dir.filePath("plain.png")));
        QVERIFY(picture.save(dir.filePath("qt.png")));
        const QImage plain(dir.filePath("plain.png"));
        const QImage qt(dir.filePath("qt.png"));
        QVERIFY(!plain.isNull());
        QCOMPARE(plain.format(), qt.format());
        QCOMPARE(plain, qt);
        QCOMPARE(plain.dotsPerMeterX(), qt.dotsPerMeterX());
        QFile file(dir.filePath("plain.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<int> filters = row_filters(file.readAll());
        QCOMPARE(filters.size(), picture.height());
        // There must be one filter per row, all 0, so a file the walk can't parse or that ends
        // early fails on the count.
        QCOMPARE(filters.count(0), picture.height());
    }

    // The same four pictures also test the pixel format.
    void pixels_read_back_data() { read_back_as_written_by_qt_data(); }
    void pixels_read_back()
    {
        QFETCH(QImage, picture);
        QTemporaryDir dir;
        QFile file(dir.filePath("picture.pixels"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(drawn_pixels_bytes(picture));
        file.close();
        const QImage read = read_drawn_pixels(file.fileName());
        QCOMPARE(read.format(), QImage::Format_ARGB32_Premultiplied);
        // The read picture comes back as premultiplied ARGB32, so the original is converted before
        // the pixels are compared.
        QCOMPARE(read, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void not_pixels_are_refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The byte form of a 3 x 2 picture, from which the short, long and altered rows are made.
        QByteArray good = drawn_pixels_bytes(QImage(3, 2, QImage::Format_ARGB32_Premultiplied));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a png") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000");
        QTest::newRow("one byte short") << good.chopped(1);
        QTest::newRow("one byte over") << good + 'x';
        QByteArray huge = good;
        // This row keeps good's length exactly and changes only four bytes at offset 8, so a check
        // of length alone would accept it.
        qToLittleEndian(quint32(70000), huge.data() + 8);
        QTest::newRow("sizes not its own") << huge;
    }
    void not_pixels_are_refused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QFile file(dir.filePath("picture.pixels"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QVERIFY(read_drawn_pixels(file.fileName()).isNull());
        // A file that does not exist must give a null image too, checked on every row.
        QVERIFY(read_drawn_pixels(dir.filePath("absent.pixels")).isNull());
    }

    // What the start shows (the backdrops and the window icon drawn at build time) it reads
    // where the program carries it, decoding nothing, and as the SVG draws it.
    void built_pictures_are_read_in_place()
    {
        const struct {
            const char *path;
            QSize size;
        } pictures[] = {
            {":/images/start_background.pixels", {378, 271}},
            {":/images/score_background.pixels", {}},
            {":/images/icon/16/icon.pixels", {16, 16}},
            {":/images/icon/24/icon.pixels", {24, 24}},
            {":/images/icon/32/icon.pixels", {32, 32}},
            {":/images/icon/48/icon.pixels", {48, 48}},
            {":/images/icon/64/icon.pixels", {64, 64}},
        };
        for (const auto &picture : pictures) {
            const QString path = QString::fromLatin1(picture.path);
            const QImage read = read_drawn_pixels(path);
            QVERIFY2(!read.isNull(), picture.path);
            // The score backdrop is given an invalid QSize, so only its reading and its place are
            // checked.
            if (picture.size.isValid())
                QCOMPARE(read.size(), picture.size);
            const QResource resource(path);
            // The resource must be stored uncompressed, since compressed bytes could not serve as
            // pixels where they lie.
            QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
            // The image's pixels must start 16 bytes into the resource's own data, showing that
            // the image wraps the carried bytes rather than copying or decoding them.
            QVERIFY2(read.constBits() == resource.data() + 16, picture.path);
        }
        // The pixel backdrop must match the size Qt gives the SVG when it draws it by default.
        const QImage svg = QImage(QStringLiteral(":/images/start_background.svg"));
        QCOMPARE(read_drawn_pixels(QStringLiteral(":/images/start_background.pixels")).size(),
                 svg.size());
    }

};

QTEST_GUILESS_MAIN(tst_drawn_pictures)
#include "tst_drawn_pictures.moc"
