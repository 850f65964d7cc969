// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' background pictures come out the same at any size whichever form the build
// has: the SVG rendered, or (a Windows build whose Qt lacks SVG) the build's 96-dpi drawing
// scaled. Each is held against the drawing the build made, scaled smoothly to the same size.
#include "vector_picture.h"

#include <QPainter>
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
        QTest::addColumn<QString>("svg");
        QTest::addColumn<double>("scale");
        for (const char *picture : {"start_background", "score_background"}) {
            const QString svg = QStringLiteral(":/images/%1.svg").arg(QLatin1String(picture));
            QTest::addRow("%s at 96 dpi", picture) << svg << 1.0;
            QTest::addRow("%s at 144 dpi", picture) << svg << 1.5;
            QTest::addRow("%s at 192 dpi", picture) << svg << 2.0;
        }
    }
    void drawn_at_any_size()
    {
        QFETCH(QString, svg);
        QFETCH(double, scale);
        const QImage drawing(VectorPicture::drawing_path(svg));
        QVERIFY2(!drawing.isNull(), "the build drew no picture");

        const VectorPicture picture(svg);
        QVERIFY(picture.isValid());
        // A picture of another size would sit wrongly on the screen.
        QCOMPARE(picture.natural_size().toSize(), drawing.size());

        const QSize size = (picture.natural_size() * scale).toSize();
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();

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
