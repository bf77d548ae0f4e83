#include "SoakChart.h"
#include "ExpectedChart.h"

#include <QStringList>

#include <array>
#include <span>

namespace {

using ExpectedChart::CardsNamed;

const std::span<const ExpectedChart::TRow> Rows = ExpectedChart::Rows();

// Every hand written in a list such as "A-2 A-3 T-7", either order when `eitherOrder`.
bool Listed(const char *list, int first, int second, bool eitherOrder)
{
    for (const QString &hand : QString::fromLatin1(list).split(u' ')) {
        const QStringList cards = hand.split(u'-');
        const QList<int> a = CardsNamed(cards.value(0));
        const QList<int> b = CardsNamed(cards.value(1));
        if (a.contains(first) && b.contains(second))
            return true;
        if (eitherOrder && a.contains(second) && b.contains(first))
            return true;
    }
    return false;
}

struct TChart
{
    std::array<std::array<int, 14>, 14> row{};   // -1: in no row; -2: in more than one
    TChart()
    {
        for (int first = 1; first <= 13; ++first) {
            for (int second = 1; second <= 13; ++second) {
                int found = -1;
                for (int r = 0; r < int(std::size(Rows)); ++r) {
                    if (Listed(Rows[r].hands, first, second, true))
                        found = found == -1 ? r : -2;
                }
                row[first][second] = found;
            }
        }
    }
};

const TChart &Chart()
{
    static const TChart chart;
    return chart;
}

// The chart's columns: 2..9, then every ten-valued upcard, then the Ace.
int ChartColumn(int upcard)
{
    if (upcard == 1)
        return 9;
    return upcard >= 10 ? 8 : upcard - 2;
}

// The blackjack total, face cards counting 10 and the Ace 1.
int Total(int first, int second)
{
    return std::min(first, 10) + std::min(second, 10);
}

} // namespace

bool ChartCoversEveryHandOnce()
{
    for (int first = 1; first <= 13; ++first) {
        for (int second = 1; second <= 13; ++second) {
            if (Chart().row[first][second] < 0)
                return false;
        }
    }
    return true;
}

QString ChartPlay(int first, int second, int upcard)
{
    const int row = Chart().row[first][second];
    return row < 0 ? QString() : QString(QLatin1Char(Rows[row].plays[ChartColumn(upcard)]));
}

QString ChartAdvice(int first, int second)
{
    const int row = Chart().row[first][second];
    return row < 0 ? QString() : QString::fromLatin1(Rows[row].advice);
}

bool ModeDeals(TMode mode, int first, int second)
{
    // The hands each mode is there to drill, as the lessons' lists give them.
    switch (mode) {
    case TMode::None: return true;
    case TMode::Soft: return Listed("A-A A-2 A-3 A-4 A-5 A-6 A-7 A-8 A-9", first, second, false);
    case TMode::Pairs: return Listed("A-A 2-2 3-3 4-4 5-5 6-6 7-7 8-8 9-9 10-10 J-J Q-Q K-K", first, second, false);
    case TMode::SoftAndPairs: return Listed("A-A", first, second, false);
    case TMode::Lesson1:
        // No Ace, no pair, and a total of 8 or less or of 12 or more.
        return first != 1 && second != 1 && first != second && (Total(first, second) <= 8 || Total(first, second) >= 12);
    case TMode::Lesson2: return Listed("A-2 A-3 A-4 A-5 A-6 A-7", first, second, false);
    case TMode::Lesson3: return Listed("A-A 4-4 5-5 8-8 10-10 J-J Q-Q K-K A-8 A-9", first, second, false);
    case TMode::Lesson4:
        return Listed("2-7 3-6 4-5 2-8 3-7 4-6 5-5 2-9 3-8 4-7 5-6", first, second, true)
            || Listed("A-8 A-9", first, second, false);
    case TMode::Lesson5: return Listed("A-7 2-2 3-3 6-6 7-7 9-9", first, second, false);
    }
    return false;
}

int HiLoChange(int value)
{
    //                                    A  2  3  4  5  6  7  8  9 10  J  Q  K
    static constexpr int Change[14] = {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1, -1, -1, -1};
    return value >= 1 && value <= 13 ? Change[value] : 99;
}

QString PlayerCardName(int value)
{
    return QString::fromLatin1(ExpectedChart::CardName(value));
}

QString UpcardName(int value)
{
    return value == 1 ? QStringLiteral("Ace") : PlayerCardName(value);
}
