#pragma once

#include "CardFrame.h"

#include <QImage>

class QPainter;

// Draws the 52 card faces: the rank and suit in two corners, the pip layouts of 2 to 10,
// a large pip for the Ace and a double-ended figure for Jack, Queen and King.
class TFacePainter
{
public:
    // `suit` is 'C', 'D', 'H' or 'S'; `value` 1..13.
    QImage Paint(char suit, int value, const CardFrame::Density &d = CardFrame::Normal()) const;

private:
    void PaintIndex(QImage &card, char suit, int value, const CardFrame::Density &d) const;
    void PaintPips(QPainter &painter, char suit, int value) const;
    void PaintAce(QPainter &painter, char suit) const;
    void PaintCourt(QImage &card, char suit, int value, const CardFrame::Density &d) const;
    void PaintFigure(QPainter &painter, char suit, int value) const;
};
