#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

// The four suit symbols as filled outlines, so they scale from the corner index to the
// Ace's large pip without depending on any font.
namespace SuitShape {

// `suit` is the picture letter: 'C', 'D', 'H' or 'S'. The shape fills `box`.
QPainterPath Path(char suit, const QRectF &box);
QColor Colour(char suit);
// Width over height of the symbol, so pips keep their proportions.
qreal Aspect(char suit);

} // namespace SuitShape
