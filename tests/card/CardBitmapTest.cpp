// The card's own reader of its stored pictures against Qt's general image reader: the same
// pixels for every picture, and a null image (so the card falls back to Qt) for anything
// that is not an intact 8-bit palette bitmap. And how the pictures are stored: the ordinary
// ones packed and side by side, unpacked to the very bytes drawn, the last few kept.

#include "CardPictureNames.h"
#include "card/CardBitmap.h"

#include <QFile>
#include <QImage>
#include <QResource>
#include <QtTest>

#include <algorithm>

namespace {

QByteArray Stored(const QString &name)
{
    QFile file(QStringLiteral(":/cards/%1.bmp").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Ordinary(const QString &name)
{
    return QStringLiteral(":/cards/%1.bmp").arg(name);
}

QByteArray Kept(const QString &name)
{
    return CardBitmap::Stored(QResource(Ordinary(name)));
}

// Where an array's bytes lie (compared as addresses, not as text).
const void *Where(const QByteArray &bytes)
{
    return bytes.constData();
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
    void storedBytesAreThePicture_data();
    void storedBytesAreThePicture();
    void ordinaryPicturesLiePackedTogether();
    void keepsTheLastPicturesInflated();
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

void CardBitmapTest::storedBytesAreThePicture_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &name : AllCardPictureNames()) {
        QTest::newRow(qPrintable(name)) << Ordinary(name);
        QTest::newRow(qPrintable(name + QStringLiteral("@2x"))) << QStringLiteral(":/cards@2x/%1.png").arg(name);
    }
    QTest::newRow("no such picture") << QStringLiteral(":/cards/X1.bmp");
}

void CardBitmapTest::storedBytesAreThePicture()
{
    // What the card draws from is what the picture file holds, packed or not.
    QFETCH(QString, path);
    QFile file(path);
    const QByteArray expected = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QResource resource(path);
    const QByteArray bytes = CardBitmap::Stored(resource);
    QCOMPARE(bytes, expected);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        QCOMPARE(Where(bytes), static_cast<const void *>(resource.data()));
}

void CardBitmapTest::ordinaryPicturesLiePackedTogether()
{
    // The few cards a start paints bring in only the pieces of the program their bytes lie
    // in: the 64 ordinary pictures are packed and lie side by side, no dense one among them.
    quintptr first = ~quintptr(0);
    quintptr end = 0;
    qint64 packed = 0;
    for (const QString &name : AllCardPictureNames()) {
        const QResource resource(Ordinary(name));
        QVERIFY2(resource.isValid(), qPrintable(name));
        QVERIFY2(resource.compressionAlgorithm() != QResource::NoCompression, qPrintable(name));
        const auto at = reinterpret_cast<quintptr>(resource.data());
        first = std::min(first, at);
        end = std::max(end, at + quintptr(resource.size()));
        packed += resource.size();
    }
    QVERIFY2(packed < 128 * 1024, qPrintable(QString::number(packed)));
    // The pictures' own bytes and a size word before each.
    QVERIFY2(end - first <= quintptr(packed) + 4 * quintptr(AllCardPictureNames().size()),
             qPrintable(QString::number(end - first)));
    for (const QString &name : AllCardPictureNames()) {
        for (const QString &ratio : {QStringLiteral("@1.5x"), QStringLiteral("@2x")}) {
            const QResource dense(QStringLiteral(":/cards%1/%2.png").arg(ratio, name));
            QVERIFY(dense.isValid());
            const auto at = reinterpret_cast<quintptr>(dense.data());
            QVERIFY2(at + quintptr(dense.size()) <= first || at >= end, qPrintable(dense.fileName()));
        }
    }
}

void CardBitmapTest::keepsTheLastPicturesInflated()
{
    const QStringList names = AllCardPictureNames();
    QVERIFY(names.size() > 2 * CardBitmap::KeptPictures);
    const QString card = QStringLiteral("S10");
    QStringList others;
    for (const QString &name : names) {
        if (name != card && others.size() < 2 * CardBitmap::KeptPictures)
            others << name;
    }
    // Holding on to what was handed out: a picture inflated again lands somewhere else.
    const QByteArray first = Kept(card);
    QVERIFY(!first.isEmpty());
    QCOMPARE(Where(Kept(card)), Where(first));

    // Kept while fewer others than KeptPictures were asked for since it was last asked for.
    for (int i = 0; i < CardBitmap::KeptPictures - 1; ++i)
        QCOMPARE(Kept(others[i]).isEmpty(), false);
    QCOMPARE(Where(Kept(card)), Where(first));
    for (int i = CardBitmap::KeptPictures - 1; i < 2 * CardBitmap::KeptPictures - 2; ++i)
        QCOMPARE(Kept(others[i]).isEmpty(), false);
    QCOMPARE(Where(Kept(card)), Where(first));

    // One more, and it makes way.
    for (int i = 0; i < CardBitmap::KeptPictures; ++i)
        QCOMPARE(Kept(others[i]).isEmpty(), false);
    const QByteArray again = Kept(card);
    QVERIFY(Where(again) != Where(first));
    QCOMPARE(again, first);
}

QTEST_GUILESS_MAIN(CardBitmapTest)
#include "CardBitmapTest.moc"
