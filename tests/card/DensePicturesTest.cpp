// The card pictures drawn for dense screens: every name the card can ask for is there at 1.5x
// and 2x, at its size, with the outline and cut corners the card's corner fills rely on drawn
// on its own pixel grid, and drawn again from the shapes rather than enlarged from the
// 71 x 96 picture.

#include "CardPictureNames.h"
#include <QFile>
#include <QImage>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// The card's shape at one density: an outline `line` pixels thick along the edges; at each
// corner the pixels whose distances to the two nearest edges add up to less than `cut` lie
// outside it, and `diagonal` diagonals of black close the cut.
struct Shape
{
    int width, height, line, cut, diagonal;

    int EdgeX(int x) const { return std::min(x, width - 1 - x); }
    int EdgeY(int y) const { return std::min(y, height - 1 - y); }
    bool IsOutside(int x, int y) const { return EdgeX(x) + EdgeY(y) < cut; }
    bool IsOutline(int x, int y) const
    {
        const int ex = EdgeX(x), ey = EdgeY(y);
        return ex + ey >= cut && (ex < line || ey < line || ex + ey < cut + diagonal);
    }
};

bool IsBlack(QRgb c)
{
    return (c & 0xffffff) == 0;
}

// The pixels a four-way fill from (x, y) reaches without crossing black, as the card paints.
QSet<QPoint> Reached(const QImage &image, QPoint start)
{
    QSet<QPoint> seen{start};
    QList<QPoint> pending{start};
    while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        for (const QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
            if (image.rect().contains(n) && !seen.contains(n) && !IsBlack(image.pixel(n))) {
                seen.insert(n);
                pending.append(n);
            }
        }
    }
    return seen;
}

int ColourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Ink of a suit's colour: strong red for hearts and diamonds, near black for clubs and spades.
bool IsRedInk(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }
bool IsBlackInk(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }

QImage Load(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(Shape)

class DensePicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
};

void DensePicturesTest::picture_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("name");
    const struct { const char *folder; qreal ratio; Shape shape; } densities[] = {
        {":/cards@1.5x", 1.5, {107, 144, 2, 3, 2}},
        {":/cards@2x", 2.0, {142, 192, 2, 4, 3}},
    };
    for (const auto &d : densities) {
        for (const QString &name : AllCardPictureNames())
            QTest::addRow("%s %s", d.folder + 8, qPrintable(name))
                << QString::fromLatin1(d.folder) << d.ratio << d.shape << name;
    }
}

void DensePicturesTest::picture()
{
    QFETCH(QString, folder);
    QFETCH(qreal, ratio);
    QFETCH(Shape, shape);
    QFETCH(QString, name);

    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    QVERIFY2(QFile::exists(path), "picture missing from the resources");
    const QImage dense = Load(path);
    QVERIFY2(!dense.isNull(), "picture does not load");
    QCOMPARE(dense.size(), QSize(shape.width, shape.height));
    // It covers the 71 x 96 card at this density, to within the last part-pixel.
    QVERIFY(std::abs(dense.width() - 71 * ratio) < 1.0 && std::abs(dense.height() - 96 * ratio) < 1.0);

    // The outline, black all round, and nothing black outside it.
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            if (shape.IsOutline(x, y) && !IsBlack(dense.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("outline pixel (%1, %2) not black").arg(x).arg(y)));
            if (shape.IsOutside(x, y) && IsBlack(dense.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("outside pixel (%1, %2) is black").arg(x).arg(y)));
        }
    }
    // What the card's fill from each corner reaches is exactly the cut triangle there.
    const int right = shape.width - 1, bottom = shape.height - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        const QSet<QPoint> reached = Reached(dense, corner);
        QCOMPARE(reached.size(), shape.cut * (shape.cut + 1) / 2);
        for (const QPoint p : reached)
            QVERIFY2(shape.IsOutside(p.x(), p.y()), qPrintable(QStringLiteral("fill leaks to (%1, %2)").arg(p.x()).arg(p.y())));
    }

    // Drawn for this density, not enlarged: against the 71 x 96 picture blown up, pixel for
    // pixel or smoothly, many of the drawn pixels differ, while the picture's colours agree.
    const QImage normal = Load(QStringLiteral(":/cards/%1.bmp").arg(name));
    QCOMPARE(normal.size(), QSize(71, 96));
    for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const QImage blownUp = normal.scaled(dense.size(), Qt::IgnoreAspectRatio, mode);
        int differing = 0, drawn = 0;
        double sumDense[3] = {}, sumBlownUp[3] = {};
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                const QRgb a = dense.pixel(x, y), b = blownUp.pixel(x, y);
                differing += ColourDistance(a, b) > 24;
                // Plain white paper says nothing about how a picture was made.
                drawn += ColourDistance(a, qRgb(255, 255, 255)) > 24 || ColourDistance(b, qRgb(255, 255, 255)) > 24;
                sumDense[0] += qRed(a), sumDense[1] += qGreen(a), sumDense[2] += qBlue(a);
                sumBlownUp[0] += qRed(b), sumBlownUp[1] += qGreen(b), sumBlownUp[2] += qBlue(b);
            }
        }
        QVERIFY2(differing * 100 >= drawn * 4,
                 qPrintable(QStringLiteral("only %1 of %2 drawn pixels differ from the enlarged 71 x 96 picture")
                                .arg(differing).arg(drawn)));
        const int pixels = shape.width * shape.height;
        for (int channel = 0; channel < 3; ++channel) {
            const double meanDense = sumDense[channel] / pixels, meanBlownUp = sumBlownUp[channel] / pixels;
            QVERIFY2(std::abs(meanDense - meanBlownUp) < 10.0,
                     qPrintable(QStringLiteral("mean of colour channel %1: %2 against %3")
                                    .arg(channel).arg(meanDense).arg(meanBlownUp)));
        }
    }

    // A face's corner index is in its suit's colour at both densities: red ink and no black
    // for hearts and diamonds, black ink and no red for clubs and spades.
    const QChar suit = name.at(0);
    if (name.size() <= 3 && QStringLiteral("CDHS").contains(suit)) {
        const bool red = suit == QLatin1Char('D') || suit == QLatin1Char('H');
        for (const auto &[image, scale] : {std::pair{dense, ratio}, std::pair{normal, 1.0}}) {
            // The index sits in the top-left 14 x 24 corner, inside the outline.
            const QRect index(qRound(2 * scale), qRound(2 * scale), qRound(12 * scale), qRound(22 * scale));
            int suitInk = 0, otherInk = 0;
            for (int y = index.top(); y <= index.bottom(); ++y) {
                for (int x = index.left(); x <= index.right(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    suitInk += red ? IsRedInk(c) : IsBlackInk(c);
                    otherInk += red ? IsBlackInk(c) : IsRedInk(c);
                }
            }
            QVERIFY2(suitInk >= qRound(20 * scale * scale), qPrintable(QStringLiteral("%1 pixels of the suit's ink at %2x").arg(suitInk).arg(scale)));
            QCOMPARE(otherInk, 0);
        }
    }
}

QTEST_GUILESS_MAIN(DensePicturesTest)
#include "DensePicturesTest.moc"
