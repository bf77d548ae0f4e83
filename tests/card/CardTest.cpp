// The card control: its properties and their clamping, which picture it shows, how it tells
// cards apart, how it deals itself a card, and what it paints in its owner's window.

#include "card/Card.h"
#include "card/Random.h"

#include "ScriptedRandom.h"

#include <QAccessible>
#include <QImage>
#include <QPalette>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Counts paints, to show that every write paints at once and only once.
class CountingCard : public TCard
{
public:
    using TCard::TCard;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        TCard::paintEvent(event);
    }
};

bool IsOutside(int x, int y)
{
    return std::min(x, 70 - x) + std::min(y, 95 - y) <= 1;
}

QImage Picture(const QString &name)
{
    return QImage(QStringLiteral(":/cards/%1.bmp").arg(name)).convertToFormat(QImage::Format_RGB32);
}

void SetWindowColour(QWidget &owner, QColor colour)
{
    QPalette palette = owner.palette();
    palette.setColor(QPalette::Window, colour);
    owner.setPalette(palette);
}

} // namespace

Q_DECLARE_METATYPE(TCardSuit)
Q_DECLARE_METATYPE(TDecks)

class CardTest : public QObject
{
    Q_OBJECT

private:
    // A shown owner window with a known background and one card on it.
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<TScriptedRandom> m_random;   // what the card deals from
    CountingCard *m_card = nullptr;

    // Checks a grab of the card against the named picture with its corners in `corner`.
    void CheckPainted(const QString &pictureName, QColor corner);

private slots:
    void init();
    void cleanup();

    void startsAsAceOfHeartsFaceUp();
    void isWindowless();
    void valueIsClamped_data();
    void valueIsClamped();
    void showsNamedPicture_data();
    void showsNamedPicture();
    void backThenFaceAgain();
    void differsFrom_data();
    void differsFrom();
    void differsFromItself();
    void everyWritePaintsOnceAtOnce();
    void paintColoursCornersFromOwner_data();
    void paintColoursCornersFromOwner();
    void ownerColourIsReadAtEveryPaint();
    void paintRestoresSize();
    void dealRandomDrawsSuitThenValue_data();
    void dealRandomDrawsSuitThenValue();
    void dealRandomKeepsBackAndRank();
    void accessibleName_data();
    void accessibleName();
    void placeComesFirst_data();
    void placeComesFirst();
};

void CardTest::init()
{
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(200, 150);
    SetWindowColour(*m_owner, QColor(0, 128, 0));
    m_random = std::make_unique<TScriptedRandom>(1);
    m_card = new CountingCard(m_owner.get(), *m_random);
    m_card->move(20, 20);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
}

void CardTest::cleanup()
{
    m_owner.reset();
    m_card = nullptr;
    m_random.reset();
}

void CardTest::CheckPainted(const QString &pictureName, QColor corner)
{
    const QImage shot = m_card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = Picture(pictureName);
    QVERIFY2(!picture.isNull(), qPrintable(pictureName));
    QCOMPARE(shot.size(), QSize(71, 96));
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 71; ++x) {
            const QRgb got = shot.pixel(x, y) & 0xffffff;
            if (IsOutside(x, y)) {
                if (got != (corner.rgb() & 0xffffff))
                    QFAIL(qPrintable(QStringLiteral("corner pixel (%1, %2) is %3, not the window's %4")
                                         .arg(x).arg(y).arg(got, 6, 16, QLatin1Char('0'))
                                         .arg(corner.rgb() & 0xffffff, 6, 16, QLatin1Char('0'))));
            } else if (got != (picture.pixel(x, y) & 0xffffff)) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs from picture %3").arg(x).arg(y).arg(pictureName)));
            }
        }
    }
    QCOMPARE(shot.pixel(1, 1) & 0xffffff, 0u);
}

void CardTest::startsAsAceOfHeartsFaceUp()
{
    TCard card(m_owner.get(), *m_random);
    QCOMPARE(card.size(), QSize(71, 96));
    QCOMPARE(card.Value(), TCardValue(1));
    QCOMPARE(card.Suit(), TCardSuit::Hearts);
    QCOMPARE(card.DeckType(), TDecks::Standard1);
    QCOMPARE(card.ShowDeck(), false);
    QCOMPARE(card.Rank(), 0);
    QCOMPARE(card.PictureName(), QStringLiteral("H1"));
}

void CardTest::isWindowless()
{
    // The card draws on its owner's surface; a native window of its own would hide the
    // owner's background around its cut corners.
    QVERIFY(!m_card->testAttribute(Qt::WA_NativeWindow));
    QCOMPARE(m_card->internalWinId(), WId(0));
    QVERIFY(!m_card->isWindow());
}

void CardTest::valueIsClamped_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("stored");
    QTest::newRow("0 becomes Ace") << 0 << 1;
    QTest::newRow("1 stays") << 1 << 1;
    QTest::newRow("7 stays") << 7 << 7;
    QTest::newRow("13 stays") << 13 << 13;
    QTest::newRow("14 becomes King") << 14 << 13;
    QTest::newRow("200 becomes King") << 200 << 13;
    QTest::newRow("255 becomes King") << 255 << 13;
}

void CardTest::valueIsClamped()
{
    QFETCH(int, written);
    QFETCH(int, stored);
    m_card->SetSuit(TCardSuit::Spades);
    m_card->SetValue(static_cast<std::uint8_t>(written));
    QCOMPARE(int(m_card->Value()), stored);
    QCOMPARE(m_card->PictureName(), QStringLiteral("S%1").arg(stored));
    CheckPainted(QStringLiteral("S%1").arg(stored), QColor(0, 128, 0));
}

void CardTest::showsNamedPicture_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<TCardSuit>("suit");
    QTest::addColumn<bool>("showDeck");
    QTest::addColumn<TDecks>("deck");
    QTest::addColumn<QString>("picture");

    QTest::newRow("10 of Spades") << 10 << TCardSuit::Spades << false << TDecks::Hand << "S10";
    QTest::newRow("Ace of Clubs") << 1 << TCardSuit::Clubs << false << TDecks::Standard1 << "C1";
    QTest::newRow("Queen of Diamonds") << 12 << TCardSuit::Diamonds << false << TDecks::Robot << "D12";
    QTest::newRow("King of Hearts") << 13 << TCardSuit::Hearts << false << TDecks::Standard1 << "H13";
    // With its back shown, the card's value and suit make no difference.
    QTest::newRow("HAND over Ace of Hearts") << 1 << TCardSuit::Hearts << true << TDecks::Hand << "HAND";
    QTest::newRow("HAND over King of Spades") << 13 << TCardSuit::Spades << true << TDecks::Hand << "HAND";
    const std::pair<TDecks, const char *> backs[] = {
        {TDecks::Standard1, "STD1"}, {TDecks::Standard2, "STD2"}, {TDecks::Fishes1, "FISHES1"},
        {TDecks::Fishes2, "FISHES2"}, {TDecks::Beach, "BEACH"}, {TDecks::Leaves1, "LEAVES1"},
        {TDecks::Leaves2, "LEAVES2"}, {TDecks::Robot, "ROBOT"}, {TDecks::Roses, "ROSES"},
        {TDecks::Shell, "SHELL"}, {TDecks::Castle, "CASTLE"}, {TDecks::Hand, "HAND"}};
    for (const auto &[deck, name] : backs)
        QTest::newRow(qPrintable(QStringLiteral("back %1").arg(QLatin1String(name))))
            << 5 << TCardSuit::Diamonds << true << deck << QString::fromLatin1(name);
}

void CardTest::showsNamedPicture()
{
    QFETCH(int, value);
    QFETCH(TCardSuit, suit);
    QFETCH(bool, showDeck);
    QFETCH(TDecks, deck);
    QFETCH(QString, picture);
    m_card->SetValue(static_cast<std::uint8_t>(value));
    m_card->SetSuit(suit);
    m_card->SetDeckType(deck);
    m_card->SetShowDeck(showDeck);
    QCOMPARE(m_card->PictureName(), picture);
    CheckPainted(picture, QColor(0, 128, 0));
}

void CardTest::backThenFaceAgain()
{
    m_card->SetValue(10);
    m_card->SetSuit(TCardSuit::Spades);
    m_card->SetDeckType(TDecks::Hand);
    m_card->SetShowDeck(true);
    QCOMPARE(m_card->PictureName(), QStringLiteral("HAND"));
    m_card->SetShowDeck(false);
    QCOMPARE(m_card->PictureName(), QStringLiteral("S10"));
    CheckPainted(QStringLiteral("S10"), QColor(0, 128, 0));
}

void CardTest::differsFrom_data()
{
    QTest::addColumn<TCardSuit>("suitA");
    QTest::addColumn<int>("valueA");
    QTest::addColumn<TCardSuit>("suitB");
    QTest::addColumn<int>("valueB");
    QTest::addColumn<bool>("backOnB");  // B shows a back of another design and has a rank
    QTest::addColumn<bool>("differs");

    QTest::newRow("same card") << TCardSuit::Hearts << 5 << TCardSuit::Hearts << 5 << false << false;
    QTest::newRow("same value, other suit") << TCardSuit::Hearts << 5 << TCardSuit::Spades << 5 << false << true;
    QTest::newRow("same suit, other value") << TCardSuit::Clubs << 10 << TCardSuit::Clubs << 11 << false << true;
    QTest::newRow("both differ") << TCardSuit::Clubs << 1 << TCardSuit::Diamonds << 13 << false << true;
    QTest::newRow("only ShowDeck, DeckType and Rank differ")
        << TCardSuit::Diamonds << 12 << TCardSuit::Diamonds << 12 << true << false;
    QTest::newRow("face-down but another card") << TCardSuit::Diamonds << 12 << TCardSuit::Diamonds << 2 << true << true;
}

void CardTest::differsFrom()
{
    QFETCH(TCardSuit, suitA);
    QFETCH(int, valueA);
    QFETCH(TCardSuit, suitB);
    QFETCH(int, valueB);
    QFETCH(bool, backOnB);
    QFETCH(bool, differs);
    m_card->SetSuit(suitA);
    m_card->SetValue(static_cast<std::uint8_t>(valueA));
    TCard other(m_owner.get(), *m_random);
    other.SetSuit(suitB);
    other.SetValue(static_cast<std::uint8_t>(valueB));
    if (backOnB) {
        other.SetShowDeck(true);
        other.SetDeckType(TDecks::Castle);
        other.SetRank(42);
    }
    QCOMPARE(m_card->DiffersFrom(&other), differs);
    QCOMPARE(other.DiffersFrom(m_card), differs);
}

void CardTest::differsFromItself()
{
    m_card->SetSuit(TCardSuit::Clubs);
    m_card->SetValue(9);
    QCOMPARE(m_card->DiffersFrom(m_card), false);
}

void CardTest::everyWritePaintsOnceAtOnce()
{
    // A write paints before it returns, and writing the value already stored paints too.
    const auto paintsFor = [this](const std::function<void()> &write) {
        const int before = m_card->paints;
        write();
        return m_card->paints - before;
    };
    QCOMPARE(paintsFor([this] { m_card->SetValue(1); }), 1);
    QCOMPARE(paintsFor([this] { m_card->SetValue(1); }), 1);
    QCOMPARE(paintsFor([this] { m_card->SetSuit(TCardSuit::Hearts); }), 1);
    QCOMPARE(paintsFor([this] { m_card->SetShowDeck(false); }), 1);
    QCOMPARE(paintsFor([this] { m_card->SetDeckType(TDecks::Standard1); }), 1);
    QCOMPARE(paintsFor([this] { m_card->SetRank(0); }), 1);
    m_random->Script({0, 0});
    QCOMPARE(paintsFor([this] { m_card->DealRandom(); }), 1);
}

void CardTest::paintColoursCornersFromOwner_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<TCardSuit>("suit");
    QTest::addColumn<bool>("showDeck");
    QTest::addColumn<TDecks>("deck");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("window");
    QTest::newRow("H1 on table green") << 1 << TCardSuit::Hearts << false << TDecks::Standard1 << "H1"
                                       << QColor(0, 128, 0);
    QTest::newRow("S13 on grey") << 13 << TCardSuit::Spades << false << TDecks::Standard1 << "S13"
                                 << QColor(212, 208, 200);
    QTest::newRow("STD1 on magenta") << 1 << TCardSuit::Hearts << true << TDecks::Standard1 << "STD1"
                                     << QColor(200, 30, 150);
    // White equals the pictures' own corner colour, black equals the outline's: the fill
    // must still stop at the outline and cover exactly the three corner pixels.
    QTest::newRow("D7 on white") << 7 << TCardSuit::Diamonds << false << TDecks::Standard1 << "D7"
                                 << QColor(255, 255, 255);
    QTest::newRow("CASTLE on black") << 3 << TCardSuit::Clubs << true << TDecks::Castle << "CASTLE"
                                     << QColor(0, 0, 0);
}

void CardTest::paintColoursCornersFromOwner()
{
    QFETCH(int, value);
    QFETCH(TCardSuit, suit);
    QFETCH(bool, showDeck);
    QFETCH(TDecks, deck);
    QFETCH(QString, picture);
    QFETCH(QColor, window);
    SetWindowColour(*m_owner, window);
    m_card->SetValue(static_cast<std::uint8_t>(value));
    m_card->SetSuit(suit);
    m_card->SetDeckType(deck);
    m_card->SetShowDeck(showDeck);
    QCOMPARE(m_card->PictureName(), picture);
    CheckPainted(picture, window);
}

void CardTest::ownerColourIsReadAtEveryPaint()
{
    CheckPainted(QStringLiteral("H1"), QColor(0, 128, 0));
    SetWindowColour(*m_owner, QColor(10, 20, 200));
    CheckPainted(QStringLiteral("H1"), QColor(10, 20, 200));
}

void CardTest::paintRestoresSize()
{
    m_card->resize(100, 50);
    QCOMPARE(m_card->size(), QSize(100, 50));  // the owner may set another size...
    m_card->repaint();
    QCOMPARE(m_card->size(), QSize(71, 96));   // ...but the next paint undoes it
}

void CardTest::dealRandomDrawsSuitThenValue_data()
{
    QTest::addColumn<int>("suitDraw");
    QTest::addColumn<int>("valueDraw");
    QTest::addColumn<TCardSuit>("suit");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Ace of Hearts") << 2 << 0 << TCardSuit::Hearts << 1 << "H1";
    QTest::newRow("King of Spades") << 3 << 12 << TCardSuit::Spades << 13 << "S13";
    QTest::newRow("10 of Clubs") << 0 << 9 << TCardSuit::Clubs << 10 << "C10";
    QTest::newRow("2 of Diamonds") << 1 << 1 << TCardSuit::Diamonds << 2 << "D2";
}

void CardTest::dealRandomDrawsSuitThenValue()
{
    QFETCH(int, suitDraw);
    QFETCH(int, valueDraw);
    QFETCH(TCardSuit, suit);
    QFETCH(int, value);
    QFETCH(QString, picture);
    m_random->Script({suitDraw, valueDraw});
    m_card->DealRandom();
    QCOMPARE(m_card->Suit(), suit);
    QCOMPARE(int(m_card->Value()), value);
    CheckPainted(picture, QColor(0, 128, 0));
}

void CardTest::dealRandomKeepsBackAndRank()
{
    m_card->SetDeckType(TDecks::Robot);
    m_card->SetShowDeck(true);
    m_card->SetRank(-7);
    m_random->Script({3, 4});
    m_card->DealRandom();
    QCOMPARE(m_card->Suit(), TCardSuit::Spades);
    QCOMPARE(int(m_card->Value()), 5);
    QCOMPARE(m_card->ShowDeck(), true);
    QCOMPARE(m_card->DeckType(), TDecks::Robot);
    QCOMPARE(m_card->Rank(), -7);
    QCOMPARE(m_card->PictureName(), QStringLiteral("ROBOT"));
    CheckPainted(QStringLiteral("ROBOT"), QColor(0, 128, 0));
}

void CardTest::accessibleName_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<TCardSuit>("suit");
    QTest::addColumn<bool>("showDeck");
    QTest::addColumn<QString>("name");
    QTest::newRow("Ace") << 1 << TCardSuit::Hearts << false << "Ace of Hearts";
    QTest::newRow("10") << 10 << TCardSuit::Spades << false << "10 of Spades";
    QTest::newRow("Jack") << 11 << TCardSuit::Diamonds << false << "Jack of Diamonds";
    QTest::newRow("Queen") << 12 << TCardSuit::Clubs << false << "Queen of Clubs";
    QTest::newRow("King") << 13 << TCardSuit::Hearts << false << "King of Hearts";
    QTest::newRow("2") << 2 << TCardSuit::Diamonds << false << "2 of Diamonds";
    QTest::newRow("back") << 2 << TCardSuit::Diamonds << true << "Face-down card";
}

void CardTest::accessibleName()
{
    QFETCH(int, value);
    QFETCH(TCardSuit, suit);
    QFETCH(bool, showDeck);
    QFETCH(QString, name);
    m_card->SetValue(static_cast<std::uint8_t>(value));
    m_card->SetSuit(suit);
    m_card->SetShowDeck(showDeck);
    QCOMPARE(m_card->CardName(), name);
    QCOMPARE(m_card->accessibleName(), name);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_card);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);

    // A dealt card announces itself too.
    m_card->SetShowDeck(false);
    m_random->Script({0, 11});
    m_card->DealRandom();
    QCOMPARE(m_card->accessibleName(), QStringLiteral("Queen of Clubs"));
}

void CardTest::placeComesFirst_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("showDeck");
    QTest::addColumn<QString>("name");
    QTest::newRow("upcard") << "Dealer's upcard" << false << "Dealer's upcard: 7 of Spades";
    QTest::newRow("first card") << "Your first card" << false << "Your first card: 7 of Spades";
    QTest::newRow("placed, face down") << "Dealer's card" << true << "Dealer's card: Face-down card";
    QTest::newRow("no place") << "" << false << "7 of Spades";
}

void CardTest::placeComesFirst()
{
    QFETCH(QString, place);
    QFETCH(bool, showDeck);
    QFETCH(QString, name);
    m_card->SetValue(7);
    m_card->SetSuit(TCardSuit::Spades);
    m_card->SetShowDeck(showDeck);
    m_card->SetPlace(place);
    QCOMPARE(QAccessible::queryAccessibleInterface(m_card)->text(QAccessible::Name), name);
    // The card's own name stays without it, and a new card keeps its place.
    QCOMPARE(m_card->CardName(), showDeck ? QStringLiteral("Face-down card") : QStringLiteral("7 of Spades"));
    m_random->Script({0, 11});
    m_card->DealRandom();
    const QString dealt = showDeck ? QStringLiteral("Face-down card") : QStringLiteral("Queen of Clubs");
    QCOMPARE(m_card->accessibleName(), place.isEmpty() ? dealt : place + QStringLiteral(": ") + dealt);
}

QTEST_MAIN(CardTest)
#include "CardTest.moc"
