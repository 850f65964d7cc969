// SPDX-License-Identifier: GPL-3.0-or-later
// The build's pictures, written unfiltered for a quick start, read back as Qt's own writer's.
#include "plain_png.h"

#include <QBuffer>
#include <QDirIterator>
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
    // The same chunk walk: past the 8-byte signature, each chunk takes a length, a type, its data
    // and a CRC, 12 + length bytes in all.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        if (type == "IHDR") {
            width = int(qFromBigEndian<quint32>(data.constData()));
            height = int(qFromBigEndian<quint32>(data.constData() + 4));
            // Bit depth 8 and colour type 6 (RGBA) are required; anything else gives an empty
            // list, which the tests count as a failure.
            if (data.at(8) != 8 || data.at(9) != 6)
                return {};
        } else if (type == "IDAT") {
            deflated += data;
        }
        at += 12 + length;
    }
    // One filter byte plus 4 bytes per pixel: 37 pixels wide gives rows of 149 bytes.
    const qsizetype stride = qsizetype(width) * 4 + 1;
    QByteArray sized(4, '\0');
    qToBigEndian(quint32(stride * height), sized.data());
    // The four big-endian bytes tell qUncompress how much to expect, e.g. 149 × 21 = 3129 bytes
    // for the 37 x 21 drawing.
    const QByteArray rows = qUncompress(sized + deflated);
    QList<int> filters;
    for (int y = 0; y < height && (y + 1) * stride <= rows.size(); ++y)
        filters.append(rows.at(y * stride));
    return filters;
}
} // namespace

class tst_plain_png : public QObject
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
        // 3780 per metre is about 96 per inch, as the row's name says.
        drawn.setDotsPerMeterX(3780);
        drawn.setDotsPerMeterY(3780);
        QTest::newRow("a drawing with edges, 96 dpi") << drawn;
    }
    void read_back_as_written_by_qt()
    {
        QFETCH(QImage, picture);
        QTemporaryDir dir;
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
        // Every row must be stored with filter 0, not only most of them.
        QCOMPARE(filters.count(0), picture.height());
    }

    // What the start reads (the backdrops and the window icon drawn at build time) is unfiltered.
    void built_pictures_are_unfiltered()
    {
        int seen = 0;
        // Walks every PNG under :/images, in subfolders too, among the resources built into the
        // test.
        QDirIterator it(QStringLiteral(":/images"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QList<int> filters = row_filters(file.readAll());
            // An empty list means the file is not an 8-bit RGBA PNG, which fails here before the
            // filters are counted.
            QVERIFY2(!filters.isEmpty(), qPrintable(path));
            QVERIFY2(filters.count(0) == filters.size(), qPrintable(path));
            ++seen;
        }
        QCOMPARE(seen, 7); // two backdrops, the icon at five sizes
    }
};

QTEST_GUILESS_MAIN(tst_plain_png)
#include "tst_plain_png.moc"
