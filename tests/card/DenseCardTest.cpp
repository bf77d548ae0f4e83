// The card on a dense screen (run with QT_SCALE_FACTOR set): it paints the picture drawn for
// the screen's density pixel for pixel, its cut corners in the owner's colour at that
// resolution, and stays 71 x 96 in logical pixels.

#include "card/Card.h"
#include "card/PictureDensity.h"
#include "card/Random.h"

#include <QImage>
#include <QPalette>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(TCardSuit)
Q_DECLARE_METATYPE(TDecks)

class DenseCardTest : public QObject
{
    Q_OBJECT

private slots:
    void densityForRatio_data();
    void densityForRatio();
    void paintsDensePicture_data();
    void paintsDensePicture();
};

void DenseCardTest::densityForRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("density");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("ordinary") << 1.0 << 1.0 << QString();
    QTest::newRow("just below 1.25") << 1.24 << 1.0 << QString();
    QTest::newRow("1.25 takes the denser") << 1.25 << 1.5 << QStringLiteral("@1.5x");
    QTest::newRow("1.5") << 1.5 << 1.5 << QStringLiteral("@1.5x");
    QTest::newRow("1.75 takes the denser") << 1.75 << 2.0 << QStringLiteral("@2x");
    QTest::newRow("2") << 2.0 << 2.0 << QStringLiteral("@2x");
    QTest::newRow("3 takes the densest") << 3.0 << 2.0 << QStringLiteral("@2x");
    QTest::newRow("below 1") << 0.5 << 1.0 << QString();
    QTest::newRow("not a number") << qQNaN() << 1.0 << QString();
}

void DenseCardTest::densityForRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(qreal, density);
    QFETCH(QString, suffix);
    QCOMPARE(PictureDensity::For(ratio), density);
    QCOMPARE(PictureDensity::Suffix(PictureDensity::For(ratio)), suffix);
}

void DenseCardTest::paintsDensePicture_data()
{
    QTest::addColumn<bool>("showDeck");
    QTest::addColumn<TCardSuit>("suit");
    QTest::addColumn<int>("value");
    QTest::addColumn<TDecks>("deck");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("owner");
    QTest::addColumn<QPoint>("at");

    const QColor felt(0, 128, 0), blue(20, 40, 200);
    QTest::newRow("Ace of Hearts on felt") << false << TCardSuit::Hearts << 1 << TDecks::Standard1 << "H1" << felt << QPoint(20, 20);
    QTest::newRow("King of Spades on blue") << false << TCardSuit::Spades << 13 << TDecks::Standard1 << "S13" << blue << QPoint(20, 20);
    QTest::newRow("10 of Diamonds at odd place") << false << TCardSuit::Diamonds << 10 << TDecks::Standard1 << "D10" << felt << QPoint(221, 33);
    QTest::newRow("back HAND") << true << TCardSuit::Clubs << 5 << TDecks::Hand << "HAND" << felt << QPoint(23, 80);
    QTest::newRow("back STD1 on blue") << true << TCardSuit::Clubs << 5 << TDecks::Standard1 << "STD1" << blue << QPoint(263, 80);
}

void DenseCardTest::paintsDensePicture()
{
    QFETCH(bool, showDeck);
    QFETCH(TCardSuit, suit);
    QFETCH(int, value);
    QFETCH(TDecks, deck);
    QFETCH(QString, picture);
    QFETCH(QColor, owner);
    QFETCH(QPoint, at);

    TRandomSource random(1);   // the card never deals
    QWidget window;
    window.resize(400, 250);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, owner);
    window.setPalette(palette);
    auto *card = new TCard(&window, random);
    card->move(at);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    card->SetSuit(suit);
    card->SetValue(std::uint8_t(value));
    card->SetDeckType(deck);
    card->SetShowDeck(showDeck);

    const qreal ratio = card->devicePixelRatioF();
    const qreal density = PictureDensity::For(ratio);
    QVERIFY2(density > 1.0, "run this test with QT_SCALE_FACTOR of 1.5 or 2");
    QCOMPARE(card->size(), QSize(71, 96));

    // What the card must show: the dense picture, its corners outside the outline in the
    // owner's colour.
    QImage expected(QStringLiteral(":/cards%1/%2.png").arg(PictureDensity::Suffix(density), picture));
    QVERIFY(!expected.isNull());
    expected = expected.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(expected.size(), QSize(qCeil(71 * density), qCeil(96 * density)));

    const QImage shot = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.devicePixelRatio(), ratio);
    // The grab covers the card's 71 x 96 at this ratio; a fraction of a pixel may be cut off.
    QVERIFY(std::abs(shot.width() - 71 * ratio) < 1.0 && std::abs(shot.height() - 96 * ratio) < 1.0);

    const int cut = qRound(2 * density);  // corner pixels whose edge distances add up to less lie outside
    const int w = expected.width(), h = expected.height();
    int compared = 0;
    for (int y = 0; y < std::min(h, shot.height()); ++y) {
        for (int x = 0; x < std::min(w, shot.width()); ++x) {
            const int ex = std::min(x, w - 1 - x), ey = std::min(y, h - 1 - y);
            const QRgb want = ex + ey < cut ? owner.rgb() : expected.pixel(x, y);
            if ((shot.pixel(x, y) & 0xffffff) != (want & 0xffffff))
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is %3, expected %4")
                                     .arg(x).arg(y).arg(shot.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                                     .arg(want & 0xffffff, 6, 16, QLatin1Char('0'))));
            ++compared;
        }
    }
    QVERIFY(compared >= (w - 1) * (h - 1));
    // The top-left corner spelled out: owner's colour outside, the outline black just inside.
    QCOMPARE(shot.pixel(0, 0) & 0xffffff, owner.rgb() & 0xffffff);
    QCOMPARE(shot.pixel(cut - 1, 0) & 0xffffff, owner.rgb() & 0xffffff);
    QCOMPARE(shot.pixel(cut, 0) & 0xffffff, 0u);
    QCOMPARE(shot.pixel(0, cut) & 0xffffff, 0u);
}

QTEST_MAIN(DenseCardTest)
#include "DenseCardTest.moc"
