#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

using TCardValue = std::uint8_t;  // 1 Ace, 2..10, 11 Jack, 12 Queen, 13 King

enum class TCardSuit : std::uint8_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

enum class TDecks : std::uint8_t {
    Standard1, Standard2, Fishes1, Fishes2, Beach, Leaves1, Leaves2, Robot, Roses, Shell, Castle, Hand
};

// A windowless playing card, always 71 x 96. It paints itself from the named card pictures
// carried in the program's resources, and colours its cut corners in its owning window's
// background colour. Every property write repaints at once.
class TRandomSource;

class TCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CardWidth = 71;
    static constexpr int CardHeight = 96;

    // `random` is what DealRandom() draws from; it must outlive the card.
    TCard(QWidget *owner, TRandomSource &random);
    ~TCard() override;

    TCardValue Value() const { return m_value; }
    void SetValue(std::uint8_t value);  // clamped into 1..13
    TCardSuit Suit() const { return m_suit; }
    void SetSuit(TCardSuit suit);
    bool ShowDeck() const { return m_showDeck; }
    void SetShowDeck(bool showDeck);
    TDecks DeckType() const { return m_deckType; }
    void SetDeckType(TDecks deckType);
    std::int32_t Rank() const { return m_rank; }
    void SetRank(std::int32_t rank);

    void DealRandom();
    bool DiffersFrom(const TCard *other) const;

    // Every write shows itself at once: the card repaints and takes its new name. Between
    // Hold() and Release() writes are only kept (a deal trying hands until one suits it);
    // Release() gives the card the name of the last and turns updates back on (if they were
    // on before), and the caller repaints.
    void Hold();
    void Release();

    // The picture the card shows now: "H1", "S13", "STD1", "HAND" ...
    QString PictureName() const;
    // The card's own name: "Ace of Hearts", "Face-down card" ...
    QString CardName() const;
    // Whose card it is, put before the card's name in what it says to assistive technology
    // ("Dealer's upcard: Ace of Hearts"); empty: the card's name alone.
    void SetPlace(const QString &place);
    QString Place() const { return m_place; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Changed();
    void UpdateOpaque();
    // The picture for PictureName() drawn for `density` (1, 1.5 or 2), its device pixel ratio
    // set; the 71 x 96 one when that is missing; a null image when neither loads.
    QImage LoadPicture(qreal density) const;
    QString AccessibleText() const;

    TCardValue m_value = 1;
    TCardSuit m_suit = TCardSuit::Hearts;
    bool m_showDeck = false;
    TDecks m_deckType = TDecks::Standard1;
    std::int32_t m_rank = 0;
    QString m_place;
    bool m_held = false;
    bool m_updatingBeforeHold = true;
    TRandomSource &m_random;
};
