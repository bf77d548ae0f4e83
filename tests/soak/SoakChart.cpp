#include "SoakChart.h"

#include <QStringList>

#include <array>

namespace {

// Each row: its hands (either order; T is any ten-valued card: 10, J, Q, K), its plays
// against the upcards 2, 3, 4, 5, 6, 7, 8, 9, ten-valued, Ace, and its advice.
struct TRow
{
    const char *hands;
    const char *plays;
    const char *advice;
};

const TRow Rows[] = {
    {"A-A", "PPPPPPPPPP", "Always split A,A and 8,8."},
    {"2-2 3-3", "HHPPPPHHHH", "Split 2,2 or 3,3 when the upcard is 4-7."},
    {"4-4", "HHHHHHHHHH", "Never split 4,4."},
    {"5-5", "DDDDDDDDHH", "Never split 5,5. Double against 2-9."},
    {"6-6", "PPPPPHHHHH", "Split 6,6 against 2-6."},
    {"7-7", "PPPPPPHHHH", "Split 7,7 against 2-7."},
    {"8-8", "PPPPPPPPPP", "Always split A,A and 8,8."},
    {"9-9", "PPPPPPPPSS", "Split 9,9 against 2-9."},
    {"10-10 J-J Q-Q K-K", "SSSSSSSSSS", "Never split 10's or face cards."},
    {"A-2 A-3", "HHHDDHHHHH", "Double A,2 or A,3 against 5 or 6."},
    {"A-4 A-5", "HHDDDHHHHH", "Double A,4 or A,5 against 4,5, or 6."},
    {"A-6", "HDDDDHHHHH", "Double A,6--soft 17--against 3,4,5, or 6, otherwise hit."},
    {"A-7", "SDDDDSSHHH", "Double A,7--soft 18--against 3,4,5, or 6. Stand against 2,7, or 8. Hit against 9 or higher."},
    {"A-8 A-9", "SSSSSSSSSS", "Always stand with soft 19 or 20."},
    {"T-7 T-8 T-9 8-9 10-J 10-Q 10-K J-Q J-K Q-K", "SSSSSSSSSS", "Always stand with hard 17 or more."},
    {"T-3 T-4 T-5 T-6 4-9 5-8 6-7 5-9 6-8 6-9 7-8 7-9", "SSSSSHHHHH",
     "If your total is 13-16, stand against 2-6 and hit against 7 or more."},
    {"T-2 3-9 4-8 5-7", "HHSSSHHHHH",
     "If your total is 12, hit against 2 or 3, stand against 4-6, and hit against 7 or higher."},
    {"2-9 3-8 4-7 5-6 A-T", "DDDDDDDDDH", "If your total is 11 you should double down on everything except an Ace."},
    {"2-8 3-7 4-6", "DDDDDDDDHH", "If your total is 10 you should double down on 2-9, hit 10's and A's."},
    {"2-7 3-6 4-5", "HDDDDHHHHH", "If you've got 9, double down against 3-6. Hit the rest of the time."},
    {"2-3 2-4 2-5 2-6 3-4 3-5", "HHHHHHHHHH", "Always hit if your total is 8 or less."},
};

const char *const Names[14] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

QList<int> CardsNamed(const QString &name)
{
    if (name == u"T")
        return {10, 11, 12, 13};
    for (int value = 1; value <= 13; ++value) {
        if (name == QLatin1String(Names[value]))
            return {value};
    }
    return {};
}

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
    return QString::fromLatin1(Names[value]);
}

QString UpcardName(int value)
{
    return value == 1 ? QStringLiteral("Ace") : PlayerCardName(value);
}
