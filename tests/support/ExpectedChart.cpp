#include "ExpectedChart.h"

#include <iterator>

namespace ExpectedChart {

namespace {

const TRow kRows[] = {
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
    {"A-7", "SDDDDSSHHH",
     "Double A,7--soft 18--against 3,4,5, or 6. Stand against 2,7, or 8. Hit against 9 or higher."},
    {"A-8 A-9", "SSSSSSSSSS", "Always stand with soft 19 or 20."},
    {"T-7 T-8 T-9 8-9 10-J 10-Q 10-K J-Q J-K Q-K", "SSSSSSSSSS", "Always stand with hard 17 or more."},
    {"T-3 4-9 5-8 6-7 T-4 5-9 6-8 T-5 6-9 7-8 T-6 7-9", "SSSSSHHHHH",
     "If your total is 13-16, stand against 2-6 and hit against 7 or more."},
    {"T-2 3-9 4-8 5-7", "HHSSSHHHHH",
     "If your total is 12, hit against 2 or 3, stand against 4-6, and hit against 7 or higher."},
    {"2-9 3-8 4-7 5-6 A-T", "DDDDDDDDDH",
     "If your total is 11 you should double down on everything except an Ace."},
    {"2-8 3-7 4-6", "DDDDDDDDHH", "If your total is 10 you should double down on 2-9, hit 10's and A's."},
    {"2-7 3-6 4-5", "HDDDDHHHHH", "If you've got 9, double down against 3-6. Hit the rest of the time."},
    {"2-3 2-4 2-5 2-6 3-4 3-5", "HHHHHHHHHH", "Always hit if your total is 8 or less."},
};

const char *const kCardNames[14] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

} // namespace

std::span<const TRow> Rows()
{
    return kRows;
}

const char *CardName(int value)
{
    return value >= 1 && value <= 13 ? kCardNames[value] : "";
}

QList<int> CardsNamed(const QString &name)
{
    if (name == u"T")
        return {10, 11, 12, 13};
    for (int value = 1; value <= 13; ++value) {
        if (name == QLatin1String(kCardNames[value]))
            return {value};
    }
    return {};
}

} // namespace ExpectedChart
