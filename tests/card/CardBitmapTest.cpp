// The card's own reader of its stored pictures against Qt's general image reader: the same
// pixels for every picture, and a null image (so the card falls back to Qt) for anything
// that is not an intact 8-bit palette bitmap.

#include "CardPictureNames.h"
#include "card/CardBitmap.h"

#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

QByteArray Stored(const QString &name)
{
    QFile file(QStringLiteral(":/cards/%1.bmp").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage Read(const QByteArray &bytes)
{
    return CardBitmap::Read(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}

void Put32(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

} // namespace

class CardBitmapTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryPictureAsQtDoes_data();
    void readsEveryPictureAsQtDoes();
    void refusesWhatIsNotAnIntactPalettePicture_data();
    void refusesWhatIsNotAnIntactPalettePicture();
};

void CardBitmapTest::readsEveryPictureAsQtDoes_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : AllCardPictureNames())
        QTest::newRow(qPrintable(name)) << name;
}

void CardBitmapTest::readsEveryPictureAsQtDoes()
{
    QFETCH(QString, name);
    const QByteArray bytes = Stored(name);
    QVERIFY(!bytes.isEmpty());
    const QImage expected = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!expected.isNull());
    const QImage read = Read(bytes);
    QCOMPARE(read.format(), QImage::Format_RGB32);
    QCOMPARE(read.size(), expected.size());
    QCOMPARE(read, expected);
}

void CardBitmapTest::refusesWhatIsNotAnIntactPalettePicture_data()
{
    const QByteArray good = Stored(QStringLiteral("S10"));
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut off in the pixels") << good.left(good.size() - 1);
    QTest::newRow("cut off in the palette") << good.left(14 + 40 + 100);
    QByteArray notBmp = good;
    notBmp[0] = 'P';
    QTest::newRow("not a bitmap") << notBmp;
    QByteArray deeper = good;
    deeper[28] = 24;
    QTest::newRow("24 bits a pixel") << deeper;
    QByteArray packed = good;
    Put32(packed, 30, 1);   // run-length encoded
    QTest::newRow("compressed") << packed;
    QByteArray topDown = good;
    Put32(topDown, 22, quint32(-96));
    QTest::newRow("rows top-down") << topDown;
    QByteArray fewColours = good;
    Put32(fewColours, 46, 2);   // a palette of two colours, but the pixels use more
    QTest::newRow("index past the palette") << fewColours;
    QByteArray pixelsInPalette = good;
    Put32(pixelsInPalette, 10, 14 + 40);
    QTest::newRow("pixels said to start inside the palette") << pixelsInPalette;
}

void CardBitmapTest::refusesWhatIsNotAnIntactPalettePicture()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(Read(bytes).isNull());
}

QTEST_GUILESS_MAIN(CardBitmapTest)
#include "CardBitmapTest.moc"
