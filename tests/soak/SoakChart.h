#pragma once

// What the soak expects, written out from the strategy chart (the tests' own, ExpectedChart)
// and the drill rules as a player would read them, never taken from the program: the play and
// advice for every hand, the hands each drill mode and lesson may deal, and the Hi-Lo change
// of every card.

#include <QString>

// The chart's play for the hand against the upcard, as its letter "H", "S", "D" or "P",
// and the row's advice sentence. Values 1..13 (1 the Ace).
QString ChartPlay(int first, int second, int upcard);
QString ChartAdvice(int first, int second);

// False when a hand appears in no row of the chart or in two: the chart itself is broken.
bool ChartCoversEveryHandOnce();

enum class TMode { None, Soft, Pairs, SoftAndPairs, Lesson1, Lesson2, Lesson3, Lesson4, Lesson5 };

// Whether the mode may deal this hand, in card order.
bool ModeDeals(TMode mode, int first, int second);

// The Hi-Lo change for one card.
int HiLoChange(int value);

// The card names of the wrong-answer message: "A", "2".."10", "J", "Q", "K" for the
// player's cards, and "Ace" for an Ace upcard.
QString PlayerCardName(int value);
QString UpcardName(int value);
