#pragma once

// The strategy chart written out by hand, as a player reads it off the printed card, for the
// tests to grade the program against. It is never taken from the program: a fault in the
// program's chart must show up as a difference from this one.

#include <QList>
#include <QString>

#include <span>

namespace ExpectedChart {

// Each row: its hands (either order; T is any ten-valued card: 10, J, Q, K), its plays
// against the upcards 2, 3, 4, 5, 6, 7, 8, 9, ten-valued, Ace as the letters H, S, D, P,
// and its advice sentence.
struct TRow
{
    const char *hands;
    const char *plays;
    const char *advice;
};

std::span<const TRow> Rows();

// The card's name as the chart writes it: "A", "2".."10", "J", "Q", "K" for 1..13.
const char *CardName(int value);

// The values a name in a hand list stands for: one card, or all four ten-valued ones for "T".
QList<int> CardsNamed(const QString &name);

} // namespace ExpectedChart
