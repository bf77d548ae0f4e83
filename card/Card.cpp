#include "card/Card.h"

#include "card/CardBitmap.h"
#include "card/PictureDensity.h"
#include "card/PictureLogging.h"
#include "card/Random.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QResource>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr std::array<const char *, 12> BackNames = {
    "STD1", "STD2", "FISHES1", "FISHES2", "BEACH", "LEAVES1",
    "LEAVES2", "ROBOT", "ROSES", "SHELL", "CASTLE", "HAND"};

constexpr std::array<char, 4> SuitLetters = {'C', 'D', 'H', 'S'};

constexpr std::array<const char *, 4> SuitWords = {"Clubs", "Diamonds", "Hearts", "Spades"};

QString ValueWord(int value)
{
    switch (value) {
    case 1: return QStringLiteral("Ace");
    case 11: return QStringLiteral("Jack");
    case 12: return QStringLiteral("Queen");
    case 13: return QStringLiteral("King");
    default: return QString::number(value);
    }
}

// "Ace of Hearts" ... made once for the 52 cards: a card's name follows every draw, and a
// lesson may draw dozens of hands for each one it keeps.
const QString &FaceName(TCardValue value, TCardSuit suit)
{
    static const std::array<QString, 52> names = [] {
        std::array<QString, 52> made;
        for (int v = 1; v <= 13; ++v) {
            for (std::size_t s = 0; s < SuitWords.size(); ++s)
                made[std::size_t(v - 1) * 4 + s] = ValueWord(v) + QStringLiteral(" of ") + QString::fromLatin1(SuitWords[s]);
        }
        return made;
    }();
    return names[std::size_t(qBound(1, int(value), 13) - 1) * 4 + (static_cast<std::size_t>(suit) & 3u)];
}

// Paints every pixel reachable from (x, y) through horizontal and vertical neighbours
// without crossing a pure black pixel. Visited pixels are tracked separately so that a
// fill colour that happens to be black, or equal to the start colour, still terminates.
// The image is 32 bits a pixel (the card converts its picture before the fills); its
// pixels are walked in place, as this runs four times at every paint.
void BorderFill(QImage &image, int x, int y, QRgb fill)
{
    Q_ASSERT(image.depth() == 32);
    const int width = image.width();
    const int height = image.height();
    if (x < 0 || y < 0 || x >= width || y >= height || image.depth() != 32)
        return;
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto pixelAt = [&](int px, int py) -> QRgb & {
        return reinterpret_cast<QRgb *>(bits + py * stride)[px];
    };
    constexpr QRgb Border = 0x000000;
    auto isBorder = [&](int px, int py) { return (pixelAt(px, py) & 0xffffff) == Border; };
    if (isBorder(x, y))
        return;

    std::vector<bool> seen(std::size_t(width) * std::size_t(height), false);
    std::vector<QPoint> pending;
    pending.reserve(16);
    pending.push_back(QPoint(x, y));
    seen[std::size_t(y) * std::size_t(width) + std::size_t(x)] = true;
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        pixelAt(p.x(), p.y()) = fill;
        const std::array<QPoint, 4> next = {QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()),
                                            QPoint(p.x(), p.y() + 1), QPoint(p.x(), p.y() - 1)};
        for (const QPoint &n : next) {
            if (n.x() < 0 || n.y() < 0 || n.x() >= width || n.y() >= height)
                continue;
            const std::size_t index = std::size_t(n.y()) * std::size_t(width) + std::size_t(n.x());
            if (seen[index])
                continue;
            seen[index] = true;
            if (!isBorder(n.x(), n.y()))
                pending.push_back(n);
        }
    }
}

} // namespace

TCard::TCard(QWidget *owner, TRandomSource &random)
    : QWidget(owner)
    , m_random(random)
{
    // The properties start at their member initialisers; nothing is painted here.
    resize(CardWidth, CardHeight);
    setAccessibleName(AccessibleText());
    m_random.Randomize();
    UpdateOpaque();
}

TCard::~TCard() = default;

void TCard::SetValue(std::uint8_t value)
{
    m_value = static_cast<TCardValue>(qBound<int>(1, value, 13));
    Changed();
}

void TCard::SetSuit(TCardSuit suit)
{
    m_suit = suit;
    Changed();
}

void TCard::SetShowDeck(bool showDeck)
{
    m_showDeck = showDeck;
    Changed();
}

void TCard::SetDeckType(TDecks deckType)
{
    m_deckType = deckType;
    Changed();
}

void TCard::SetRank(std::int32_t rank)
{
    m_rank = rank;
    Changed();
}

void TCard::DealRandom()
{
    // Suit first, then value: a scripted source relies on this order.
    const int suit = m_random.Random(4);
    const int value = m_random.Random(13) + 1;
    m_suit = static_cast<TCardSuit>(suit);
    m_value = static_cast<TCardValue>(value);
    Changed();
}

bool TCard::DiffersFrom(const TCard *other) const
{
    if (other == nullptr)
        return true;
    return other->m_suit != m_suit || other->m_value != m_value;
}

QString TCard::PictureName() const
{
    if (m_showDeck) {
        const auto index = static_cast<std::size_t>(m_deckType);
        return index < BackNames.size() ? QString::fromLatin1(BackNames[index]) : QString::fromLatin1(BackNames[0]);
    }
    const auto suit = static_cast<std::size_t>(m_suit) & 3u;
    return QLatin1Char(SuitLetters[suit]) + QString::number(m_value);
}

QString TCard::CardName() const
{
    if (m_showDeck)
        return QStringLiteral("Face-down card");
    return FaceName(m_value, m_suit);
}

void TCard::SetPlace(const QString &place)
{
    m_place = place;
    setAccessibleName(AccessibleText());
}

QString TCard::AccessibleText() const
{
    return m_place.isEmpty() ? CardName() : m_place + QStringLiteral(": ") + CardName();
}

void TCard::Hold()
{
    m_updatingBeforeHold = updatesEnabled();
    m_held = true;
    setUpdatesEnabled(false);
}

void TCard::Release()
{
    m_held = false;
    if (m_updatingBeforeHold)
        setUpdatesEnabled(true);
    setAccessibleName(AccessibleText());
}

void TCard::Changed()
{
    if (m_held)
        return;
    setAccessibleName(AccessibleText());
    // Synchronous on purpose: the card shows its new properties before the write returns.
    repaint();
}

QImage TCard::LoadPicture(qreal density) const
{
    // Loaded at every paint from the picture set, the single source of truth: only a 71 x 96
    // picture's inflated bytes are kept between paints, found by the stored bytes they came from.
    const QString name = PictureName();
    if (density != 1.0) {
        const QString dense = QStringLiteral(":/cards%1/%2.png").arg(PictureDensity::Suffix(density), name);
        QImage picture(dense, "PNG");
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(density);
            return picture;
        }
        qCWarning(lcPictures) << "card picture" << dense << "did not load; using the 71 x 96 one";
    }
    const QString normal = QStringLiteral(":/cards/%1.bmp").arg(name);
    // Stored packed and side by side, so that the few a start shows bring little of the
    // program's pictures into memory.
    const QByteArray bytes = CardBitmap::Stored(QResource(normal));
    QImage picture = CardBitmap::Read(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    if (picture.isNull())
        picture = QImage(normal, "BMP");
    if (picture.isNull())
        qCWarning(lcPictures) << "card picture" << normal << "did not load; painting a plain card";
    return picture;
}

bool TCard::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:
        UpdateOpaque();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TCard::UpdateOpaque()
{
    // The card paints every pixel of its rectangle, cut corners included, wherever its
    // picture meets the device's pixels whole: then the table beneath it need not be painted
    // first. On a screen of fractional density the picture's edges fall between device
    // pixels, and there, as at any other size, the table is painted under it as before.
    const qreal ratio = devicePixelRatioF();
    setAttribute(Qt::WA_OpaquePaintEvent, ratio == std::floor(ratio) && size() == QSize(CardWidth, CardHeight));
}

void TCard::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    {
        QPainter painter(this);
        // The picture drawn for this screen's density, shown pixel for pixel at 71 x 96 logical.
        QImage picture = LoadPicture(PictureDensity::For(devicePixelRatioF()));
        if (picture.isNull()) {
            // A picture that is missing must not take the program down: show a plain card.
            painter.fillRect(QRect(0, 0, CardWidth, CardHeight), Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(QRect(0, 0, CardWidth - 1, CardHeight - 1));
        } else {
            const qreal density = picture.devicePixelRatio();
            picture = picture.convertToFormat(QImage::Format_RGB32);
            picture.setDevicePixelRatio(density);
            const QWidget *owner = parentWidget();
            const QColor background = (owner != nullptr ? owner->palette() : palette()).color(QPalette::Window);
            const QRgb fill = background.rgb();
            // The corners are cut in the picture's own pixels, whatever its density.
            const int right = picture.width() - 1;
            const int bottom = picture.height() - 1;
            BorderFill(picture, 0, 0, fill);
            BorderFill(picture, right, 0, fill);
            BorderFill(picture, 0, bottom, fill);
            BorderFill(picture, right, bottom, fill);
            painter.drawImage(QPointF(0, 0), picture);
        }
    }
    // The card never takes another size for long, whatever its owner asked for.
    if (width() != CardWidth || height() != CardHeight)
        resize(CardWidth, CardHeight);
}
