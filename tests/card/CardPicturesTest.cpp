// The card pictures carried in the resources: every name the card can ask for is there, in
// the stated format, with the exact outline the card's corner fills rely on.

#include "CardPictureNames.h"
#include <QFile>
#include <QImage>
#include <QSet>
#include <QtTest>

#include <algorithm>

namespace {

quint32 Read32(const QByteArray &b, int at)
{
    return static_cast<quint32>(static_cast<quint8>(b[at])) | static_cast<quint32>(static_cast<quint8>(b[at + 1])) << 8 |
           static_cast<quint32>(static_cast<quint8>(b[at + 2])) << 16 |
           static_cast<quint32>(static_cast<quint8>(b[at + 3])) << 24;
}

quint16 Read16(const QByteArray &b, int at)
{
    return static_cast<quint16>(static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8);
}

// Pixel colours decoded straight from the file's bytes, independent of any image loader.
struct DecodedBmp
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0xffffffff;
    int paletteEntries = 0;
    QList<QRgb> pixels;  // row-major, top row first

    QRgb At(int x, int y) const { return pixels[y * width + x]; }
};

bool IsBlack(QRgb c)
{
    return (c & 0xffffff) == 0;
}

// Outline and outside pixels of a 71 x 96 card, mirrored at all four corners.
bool IsOutline(int x, int y)
{
    const int ex = std::min(x, 70 - x);
    const int ey = std::min(y, 95 - y);
    return (ex == 0 && ey >= 2) || (ey == 0 && ex >= 2) || (ex == 1 && ey == 1);
}

bool IsOutside(int x, int y)
{
    return std::min(x, 70 - x) + std::min(y, 95 - y) <= 1;
}

} // namespace

class CardPicturesTest : public QObject
{
    Q_OBJECT

private:
    // Parses the file with QCOMPARE/QVERIFY on each header field; fills `out` when sound.
    void Decode(const QByteArray &bytes, DecodedBmp &out);

private slots:
    void picture_data();
    void picture();
    void picturesAreAllDifferent();
};

void CardPicturesTest::Decode(const QByteArray &bytes, DecodedBmp &out)
{
    QVERIFY2(bytes.size() >= 54, "shorter than the two headers");
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(Read32(bytes, 2), static_cast<quint32>(bytes.size()));
    const quint32 pixelOffset = Read32(bytes, 10);
    const quint32 infoSize = Read32(bytes, 14);
    QCOMPARE(infoSize, 40u);  // BITMAPINFOHEADER
    out.width = static_cast<int>(Read32(bytes, 18));
    const auto signedHeight = static_cast<qint32>(Read32(bytes, 22));
    QVERIFY2(signedHeight > 0, "rows are stored bottom-up");
    out.height = signedHeight;
    QCOMPARE(Read16(bytes, 26), quint16(1));
    out.bitsPerPixel = Read16(bytes, 28);
    out.compression = Read32(bytes, 30);
    const quint32 used = Read32(bytes, 46);
    out.paletteEntries = used == 0 ? 256 : static_cast<int>(used);

    QCOMPARE(out.width, 71);
    QCOMPARE(out.height, 96);
    QCOMPARE(out.bitsPerPixel, 8);
    QCOMPARE(out.compression, 0u);  // BI_RGB, uncompressed
    QVERIFY(out.paletteEntries >= 1 && out.paletteEntries <= 256);
    QVERIFY2(pixelOffset >= 14 + 40 + 4u * out.paletteEntries, "palette missing");

    const int stride = (out.width + 3) / 4 * 4;
    QVERIFY2(static_cast<qint64>(pixelOffset) + stride * out.height <= bytes.size(), "pixel rows cut short");

    QList<QRgb> palette;
    for (int i = 0; i < out.paletteEntries; ++i) {
        const int at = 54 + 4 * i;
        palette << qRgb(static_cast<quint8>(bytes[at + 2]), static_cast<quint8>(bytes[at + 1]),
                        static_cast<quint8>(bytes[at]));
    }
    out.pixels.resize(out.width * out.height);
    for (int y = 0; y < out.height; ++y) {
        const int row = static_cast<int>(pixelOffset) + (out.height - 1 - y) * stride;
        for (int x = 0; x < out.width; ++x) {
            const int index = static_cast<quint8>(bytes[row + x]);
            QVERIFY2(index < palette.size(), "pixel index beyond the palette");
            out.pixels[y * out.width + x] = palette[index];
        }
    }
}

void CardPicturesTest::picture_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : AllCardPictureNames())
        QTest::newRow(qPrintable(name)) << name;
}

void CardPicturesTest::picture()
{
    QFETCH(QString, name);
    QFile file(QStringLiteral(":/cards/%1.bmp").arg(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), "picture missing from the resources");
    const QByteArray bytes = file.readAll();

    DecodedBmp bmp;
    Decode(bytes, bmp);
    if (QTest::currentTestFailed())
        return;

    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            if (IsOutline(x, y))
                QVERIFY2(IsBlack(bmp.At(x, y)), qPrintable(QStringLiteral("outline pixel (%1, %2) not black").arg(x).arg(y)));
            else if (IsOutside(x, y))
                QVERIFY2(!IsBlack(bmp.At(x, y)), qPrintable(QStringLiteral("outside pixel (%1, %2) is black").arg(x).arg(y)));
        }
    }
    // The named corner pixels once more, spelled out: three outside, three on the outline.
    QVERIFY(!IsBlack(bmp.At(0, 0)) && !IsBlack(bmp.At(1, 0)) && !IsBlack(bmp.At(0, 1)));
    QVERIFY(IsBlack(bmp.At(2, 0)) && IsBlack(bmp.At(1, 1)) && IsBlack(bmp.At(0, 2)));
    QVERIFY(!IsBlack(bmp.At(70, 95)) && !IsBlack(bmp.At(69, 95)) && !IsBlack(bmp.At(70, 94)));
    QVERIFY(IsBlack(bmp.At(68, 95)) && IsBlack(bmp.At(69, 94)) && IsBlack(bmp.At(70, 93)));

    // The card paints what the toolkit's loader makes of the file; it must agree with the bytes.
    const QImage loaded = QImage(file.fileName()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(loaded.size(), QSize(71, 96));
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            if ((loaded.pixel(x, y) & 0xffffff) != (bmp.At(x, y) & 0xffffff))
                QFAIL(qPrintable(QStringLiteral("loader disagrees at (%1, %2)").arg(x).arg(y)));
        }
    }
}

void CardPicturesTest::picturesAreAllDifferent()
{
    // A generator slip that writes one drawing under two names would pass every format check.
    QSet<QByteArray> seen;
    for (const QString &name : AllCardPictureNames()) {
        QFile file(QStringLiteral(":/cards/%1.bmp").arg(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QImage image = QImage::fromData(file.readAll(), "BMP").convertToFormat(QImage::Format_RGB32);
        const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        QVERIFY2(!seen.contains(pixels), qPrintable(name + QStringLiteral(" repeats another picture")));
        seen.insert(pixels);
    }
}

QTEST_GUILESS_MAIN(CardPicturesTest)
#include "CardPicturesTest.moc"
