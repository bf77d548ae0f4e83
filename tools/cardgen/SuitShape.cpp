/*
 * Builds the suit symbols as vector outlines in a unit square, y pointing down, and stretches them
 * to the box the caller asks for. The outlines ignore proportions; callers multiply the height
 * they want by the aspect to get a matching box width. Because the shapes are paths, the same ones
 * serve small pips and the large ace at every density.
 */
#include "SuitShape.h"

#include <QTransform>

namespace SuitShape {

namespace {

// Runs from the bottom tip up the left side, through the notch at (0.5, 0.19) and back down the
// right. Control points are mirrored about x = 0.5, so a change on one side needs its twin on the
// other.
QPainterPath Heart()
{
    QPainterPath p;
    p.moveTo(0.5, 1.0);
    p.cubicTo(0.28, 0.78, 0.0, 0.58, 0.0, 0.29);
    p.cubicTo(0.0, 0.11, 0.13, 0.0, 0.27, 0.0);
    p.cubicTo(0.39, 0.0, 0.47, 0.08, 0.5, 0.19);
    p.cubicTo(0.53, 0.08, 0.61, 0.0, 0.73, 0.0);
    p.cubicTo(0.87, 0.0, 1.0, 0.11, 1.0, 0.29);
    p.cubicTo(1.0, 0.58, 0.72, 0.78, 0.5, 1.0);
    p.closeSubpath();
    return p;
}

QPainterPath Diamond()
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    // The control points lie inside the straight line between the corners, which makes the sides
    // curve inwards.
    p.quadTo(0.68, 0.3, 1.0, 0.5);
    p.quadTo(0.68, 0.7, 0.5, 1.0);
    p.quadTo(0.32, 0.7, 0.0, 0.5);
    p.quadTo(0.32, 0.3, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath Spade()
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.62, 0.17, 1.0, 0.36, 1.0, 0.6);
    p.cubicTo(1.0, 0.76, 0.88, 0.84, 0.76, 0.84);
    p.cubicTo(0.66, 0.84, 0.58, 0.79, 0.54, 0.72);
    // Leaf and stem are one continuous outline: the stem begins where the lobe ends, at (0.54,
    // 0.72), and widens to its foot.
    p.cubicTo(0.56, 0.84, 0.62, 0.93, 0.72, 1.0);
    p.lineTo(0.28, 1.0);
    p.cubicTo(0.38, 0.93, 0.44, 0.84, 0.46, 0.72);
    p.cubicTo(0.42, 0.79, 0.34, 0.84, 0.24, 0.84);
    p.cubicTo(0.12, 0.84, 0.0, 0.76, 0.0, 0.6);
    p.cubicTo(0.0, 0.36, 0.38, 0.17, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath Circle(QPointF centre, qreal r)
{
    QPainterPath p;
    p.addEllipse(centre, r, r);
    return p;
}

QPainterPath Club()
{
    // Built by union: adding the parts to one path would let opposite windings cut holes.
    const qreal r = 0.245;
    QPainterPath p = Circle(QPointF(0.5, 0.26), r)
                         .united(Circle(QPointF(0.265, 0.6), r))
                         .united(Circle(QPointF(0.735, 0.6), r));
    // Fill the gap between the three leaves so that small pips show no notch.
    QPainterPath middle;
    middle.moveTo(0.5, 0.3);
    middle.lineTo(0.76, 0.62);
    middle.lineTo(0.24, 0.62);
    middle.closeSubpath();
    QPainterPath stem;
    stem.moveTo(0.43, 0.6);
    stem.cubicTo(0.43, 0.8, 0.38, 0.93, 0.26, 1.0);
    stem.lineTo(0.74, 1.0);
    stem.cubicTo(0.62, 0.93, 0.57, 0.8, 0.57, 0.6);
    stem.closeSubpath();
    return p.united(middle).united(stem);
}

} // namespace

QPainterPath Path(char suit, const QRectF &box)
{
    QPainterPath unit;
    switch (suit) {
    case 'C': unit = Club(); break;
    case 'D': unit = Diamond(); break;
    case 'H': unit = Heart(); break;
    default: unit = Spade(); break;
    }
    QTransform t;
    // Points are scaled first and moved afterwards, although the calls read the other way: in a
    // box at (-18.4, -20) of 36.8 by 40, the spade's tip (0.5, 0) maps to (0, -20).
    t.translate(box.x(), box.y());
    t.scale(box.width(), box.height());
    return t.map(unit);
}

QColor Colour(char suit)
{
    // The court figures compare this result with pure black to choose their trim, so another shade
    // here would give black suits a red trim.
    return (suit == 'D' || suit == 'H') ? QColor(204, 0, 0) : QColor(0, 0, 0);
}

// Width divided by height: a diamond pip 12 high is 9.36 wide.
qreal Aspect(char suit)
{
    switch (suit) {
    case 'D': return 0.78;
    case 'C': return 1.0;
    default: return 0.92;
    }
}

} // namespace SuitShape
