// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' background pictures come out the same at any size whichever way they are
// drawn: the SVG rendered through Qt's SVG plugin, or (a Windows build whose Qt lacks SVG)
// the build's 96-dpi drawing scaled. Each is held against the drawing the build made, scaled
// smoothly to the same size.
#include "backdrop.h"
#include "drawn_pixels.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

using namespace piyo;

namespace
{
// The mean difference of the colour channels, 0 to 255.
double mean_difference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                   std::abs(qBlue(pa[x]) - qBlue(pb[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}
} // namespace

class tst_vector_picture : public QObject
{
    Q_OBJECT
private slots:
    void drawn_at_any_size_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("svg");
        QTest::addColumn<double>("scale");
        for (const char *picture : {"start_background", "score_background"}) {
            for (const double scale : {1.0, 1.5, 2.0}) {
                QTest::addRow("%s from SVG at %g dpi", picture, 96 * scale) << picture << true << scale;
                QTest::addRow("%s from the drawing alone at %g dpi", picture, 96 * scale)
                    << picture << false << scale;
            }
        }
    }
    void drawn_at_any_size()
    {
        QFETCH(QString, picture);
        QFETCH(bool, svg);
        QFETCH(double, scale);
        const QString built = QStringLiteral(":/images/%1").arg(picture);
        const QImage drawing = read_drawn_pixels(built + QStringLiteral(".pixels"));
        QVERIFY2(!drawing.isNull(), "the build drew no picture");
        // Without an SVG to read, as where Qt has no SVG plugin: only the drawing is there.
        QTemporaryDir alone;
        QVERIFY(QFile::copy(built + QStringLiteral(".pixels"),
                            alone.filePath(picture + QStringLiteral(".pixels"))));
        const QString path = svg ? built + QStringLiteral(".svg") : alone.filePath(picture + QStringLiteral(".svg"));

        // A picture of another size would sit wrongly on the screen.
        QCOMPARE(vector_picture_size(path), drawing.size());

        const QSize size = (QSizeF(drawing.size()) * scale).toSize();
        const QImage picture_image = vector_picture(path, size);
        QCOMPARE(picture_image.size(), size);
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter(&drawn).drawImage(QPoint(0, 0), picture_image);

        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(
            QPoint(0, 0), drawing.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Anti-aliased edges differ a little between rendering and scaling; a picture drawn
        // at its natural size in a corner of a larger frame, or not at all, differs a lot.
        QVERIFY2(mean_difference(drawn, expected) < 6.0,
                 qPrintable(QString::number(mean_difference(drawn, expected))));
    }
};

QTEST_MAIN(tst_vector_picture)
#include "tst_vector_picture.moc"
