/*
 * Draws a card back and returns it as a QImage. Paint makes a white card, scales the painter to
 * the 71 x 96 layout, clips to Field and hands over to the design method that the name selects. It
 * then drops the scale and clip, draws the dark rule in device pixels and passes the picture to
 * CardFrame::Stamp. The design methods paint from back to front, so the order of their calls
 * decides what covers what, and many of their coordinates are fixed places on the card, not
 * offsets from the field. Fish, Leaf and Rose draw shapes that are needed more than once.
 */
#include "BackPainter.h"

#include "CardFrame.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// The drawn field of every back: a white margin of three pixels inside the outline,
// symmetric about the card's centre.
const QRectF Field(4, 4, 63, 88);

// The fish is built around the origin with its nose toward +x, and all sizes are fractions of
// length. The nose lies 0.4 of the length ahead of centre and the tail tips 0.62 behind, so a fish
// of length 30 at x = 28 facing right spans from 9.4 to 40.
void Fish(QPainter &p, QPointF centre, qreal length, bool facingRight, QColor body, QColor fin)
{
    p.save();
    p.translate(centre);
    // Mirroring the x axis turns the whole fish round, so the shapes below need no second version
    // for fish that face left.
    if (!facingRight)
        p.scale(-1, 1);
    const qreal h = length * 0.42;
    QPainterPath tail;
    // The tail's root is at -0.32 of the length but the body reaches back to -0.38. The body is
    // drawn later and hides the joint.
    tail.moveTo(-length * 0.32, 0);
    tail.lineTo(-length * 0.62, -h * 0.55);
    tail.quadTo(-length * 0.52, 0, -length * 0.62, h * 0.55);
    tail.closeSubpath();
    p.setPen(QPen(fin.darker(140), 0.7));
    p.setBrush(fin);
    p.drawPath(tail);
    QPainterPath bodyPath;
    bodyPath.moveTo(length * 0.4, 0);
    bodyPath.cubicTo(length * 0.25, -h * 0.75, -length * 0.2, -h * 0.7, -length * 0.38, 0);
    bodyPath.cubicTo(-length * 0.2, h * 0.7, length * 0.25, h * 0.75, length * 0.4, 0);
    p.setBrush(body);
    p.setPen(QPen(body.darker(160), 0.8));
    p.drawPath(bodyPath);
    // Gill line and eye.
    p.setPen(QPen(body.darker(160), 0.8));
    // drawArc takes sixteenths of a degree, counter-clockwise from three o'clock. From -70 through
    // 140 degrees gives the side of the ellipse that bulges toward the nose.
    p.drawArc(QRectF(length * 0.02, -h * 0.32, length * 0.2, h * 0.64), -70 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(length * 0.24, -h * 0.1), length * 0.07, length * 0.07);
    p.setBrush(Qt::black);
    // The pupil sits 0.02 of the length ahead of the white's centre, so the fish looks where it
    // swims.
    p.drawEllipse(QPointF(length * 0.26, -h * 0.1), length * 0.035, length * 0.035);
    p.restore();
}

// The leaf grows from its base along +x and is then turned by angle degrees, clockwise on screen
// because y runs downward. An angle of 0 points right, 90 down and -90 up.
void Leaf(QPainter &p, QPointF base, qreal length, qreal angle, QColor colour)
{
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.3, -length * 0.38, length * 0.75, -length * 0.3, length, 0);
    leaf.cubicTo(length * 0.75, length * 0.3, length * 0.3, length * 0.38, 0, 0);
    p.setPen(QPen(colour.darker(150), 0.7));
    p.setBrush(colour);
    p.drawPath(leaf);
    p.setPen(QPen(colour.darker(170), 0.7));
    // The midrib starts behind the base, at -0.12 of the length, which gives the leaf a short
    // stalk outside its outline.
    p.drawLine(QPointF(-length * 0.12, 0), QPointF(length * 0.85, 0));
    // This gives three pairs of side veins, at 0.3, 0.52 and 0.74 of the length; the next value,
    // 0.96, ends the loop.
    for (qreal t = 0.3; t < 0.8; t += 0.22) {
        p.drawLine(QPointF(length * t, 0), QPointF(length * (t + 0.12), -length * 0.14));
        p.drawLine(QPointF(length * t, 0), QPointF(length * (t + 0.12), length * 0.14));
    }
    p.restore();
}

// Unlike Fish and Leaf, this works in the caller's coordinates and does not restore the painter,
// so its last pen and brush stay set afterwards.
void Rose(QPainter &p, QPointF centre, qreal r)
{
    p.setPen(QPen(QColor(110, 0, 20), 0.8));
    p.setBrush(QColor(200, 20, 45));
    p.drawEllipse(centre, r, r);
    // Petals as a spiral of arcs that shrink toward the heart of the flower.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 0, 25), 0.9));
    qreal rr = r * 0.75;
    int start = 30;
    // Each arc has 0.68 of the radius before it and starts 130 degrees further round. For r = 9
    // the radii are 6.75, 4.59, 3.12, 2.12 and 1.44; the next, 0.98, is below the limit, so five
    // arcs are drawn.
    while (rr > 1.2) {
        p.drawArc(QRectF(centre.x() - rr, centre.y() - rr, 2 * rr, 2 * rr), start * 16, 200 * 16);
        rr *= 0.68;
        start += 130;
    }
    p.setPen(Qt::NoPen);
    // The highlight is partly transparent, so the petal arcs beneath it still show through.
    p.setBrush(QColor(255, 120, 140, 150));
    p.drawEllipse(QPointF(centre.x() - r * 0.35, centre.y() - r * 0.4), r * 0.25, r * 0.18);
}

} // namespace

// A name that matches none of the comparisons draws the Hand design, so there is no failure result
// for an unknown name. The inner block ends the painter before Stamp and the conversion use the
// image.
QImage TBackPainter::Paint(const QString &name, const CardFrame::Density &d) const
{
    QImage card(d.width, d.height, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    {
        QPainter p(&card);
        p.setRenderHint(QPainter::Antialiasing);
        p.save();
        // Every design is laid out on the 71 x 96 card; a denser picture draws the same shapes
        // in its own pixels.
        if (d.ratio != 1.0)
            p.scale(d.ScaleX(), d.ScaleY());
        // The clip is set after the scale, so it is in card units like the designs. They rely on
        // it: several draw well past the field to fill its edges, and without the clip they would
        // paint over the white margin.
        p.setClipRect(Field);
        if (name == QLatin1String("STD1"))
            Lattice(p, Field);
        else if (name == QLatin1String("STD2"))
            Diamonds(p, Field);
        else if (name == QLatin1String("FISHES1"))
            FishScene(p, Field);
        else if (name == QLatin1String("FISHES2"))
            FishTiles(p, Field);
        else if (name == QLatin1String("BEACH"))
            Beach(p, Field);
        else if (name == QLatin1String("LEAVES1"))
            AutumnLeaves(p, Field);
        else if (name == QLatin1String("LEAVES2"))
            Branch(p, Field);
        else if (name == QLatin1String("ROBOT"))
            Robot(p, Field);
        else if (name == QLatin1String("ROSES"))
            Roses(p, Field);
        else if (name == QLatin1String("SHELL"))
            Shell(p, Field);
        else if (name == QLatin1String("CASTLE"))
            Castle(p, Field);
        else
            Hand(p, Field);
        // This removes the scale and the clip together, along with the pen and brush that the
        // design left behind. The rule below is therefore placed in device pixels.
        p.restore();
        // A dark rule around the field, on whole pixels so it stays sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor rule(40, 40, 60);
        if (d.ratio == 1.0) {
            p.setPen(rule);
            p.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
            // height, hence the -1. The rule lies on columns 4 to 66 and rows 4 to 91, the
            // outermost pixels of the field.
            p.drawRect(Field.toRect().adjusted(0, 0, -1, -1));
        } else {
            // One logical pixel thick, symmetric about the card's centre.
            const int left = qRound(Field.left() * d.ScaleX());
            const int top = qRound(Field.top() * d.ScaleY());
            // Taking twice the rounded left and top from the full size makes opposite margins
            // equal, whatever way the rounding went.
            const QRect r(left, top, d.width - 2 * left, d.height - 2 * top);
            const int t = d.line;
            p.fillRect(QRect(r.left(), r.top(), r.width(), t), rule);
            // QRect::bottom() is the last row inside the rectangle, so the strip starts at bottom
            // - t + 1. With t = 2 and bottom 183 it fills rows 182 and 183. The right-hand strip
            // works the same way.
            p.fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), rule);
            p.fillRect(QRect(r.left(), r.top(), t, r.height()), rule);
            p.fillRect(QRect(r.right() - t + 1, r.top(), t, r.height()), rule);
        }
    }
    CardFrame::Stamp(card, d);
    // The result is handed back in a format without an alpha channel.
    return card.convertToFormat(QImage::Format_RGB32);
}

// The background is filled first, then lines, dots and frame follow, so the dots cover the line
// crossings.
void TBackPainter::Lattice(QPainter &p, const QRectF &field) const
{
    p.fillRect(field, QColor(20, 60, 160));
    // Two sets of diagonals make the lattice; a dot at every crossing.
    p.setPen(QPen(QColor(150, 190, 255), 1.0));
    const qreal step = 7.0;
    // The lines run from y = 0 to y = 100 and their starts from -100 to below 200, which covers
    // the field: within it x - y stays between -88 and 63, and x + y between 8 and 159.
    for (qreal d = -100; d < 200; d += step) {
        p.drawLine(QPointF(d, 0), QPointF(d + 100, 100));
        p.drawLine(QPointF(d, 0), QPointF(d - 100, 100));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 245, 255));
    // Both loops must use the same start and step as the line loop, or the dots would miss the
    // crossings. For example a = 5 and b = 40 meet at (22.5, 17.5).
    for (qreal a = -100; a < 200; a += step) {
        for (qreal b = -100; b < 200; b += step) {
            // Line x - y = a and x + y = b cross at ((a+b)/2, (b-a)/2).
            const QPointF c((a + b) / 2, (b - a) / 2);
            // The test allows two units beyond the field, more than the dot radius of 1.3, so a
            // dot that is cut by the edge is still drawn and the clip trims it.
            if (field.adjusted(-2, -2, 2, 2).contains(c))
                p.drawEllipse(c, 1.3, 1.3);
        }
    }
    // An inner frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 245, 255), 1.0));
    p.drawRect(field.adjusted(3.5, 3.5, -3.5, -3.5));
}

void TBackPainter::Diamonds(QPainter &p, const QRectF &field) const
{
    p.fillRect(field, QColor(170, 20, 30));
    // Rows of diamonds in two reds, outlined in gold.
    const qreal w = 9.0, h = 12.0;
    // Rows are half a diamond apart and odd rows shift by half a width, so the shapes mesh without
    // gaps. The diamond at (4, 4) and the one at (8.5, 10) share the edge from (8.5, 4) to (4,
    // 10). Starting at -1 and running past the far side fills the borders.
    for (int row = -1; row * h / 2 < field.height() + h; ++row) {
        for (int col = -1; col * w < field.width() + w; ++col) {
            // The test is != 0 and not == 1 because row starts at -1, and -1 % 2 is -1 in C++.
            const qreal cx = field.left() + col * w + ((row % 2) != 0 ? w / 2 : 0);
            const qreal cy = field.top() + row * h / 2;
            QPainterPath d;
            d.moveTo(cx, cy - h / 2);
            d.lineTo(cx + w / 2, cy);
            d.lineTo(cx, cy + h / 2);
            d.lineTo(cx - w / 2, cy);
            d.closeSubpath();
            p.setPen(QPen(QColor(240, 200, 90), 0.9));
            p.setBrush((row % 2) != 0 ? QColor(200, 35, 45) : QColor(140, 10, 25));
            p.drawPath(d);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 225, 140));
            p.drawEllipse(QPointF(cx, cy), 1.0, 1.0);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(250, 225, 140), 1.0));
    p.drawRect(field.adjusted(3.5, 3.5, -3.5, -3.5));
}

// The order is water, sand, weed, fish, bubbles, so the fish swim in front of the weed.
void TBackPainter::FishScene(QPainter &p, const QRectF &field) const
{
    QLinearGradient water(field.topLeft(), field.bottomLeft());
    water.setColorAt(0, QColor(110, 200, 240));
    water.setColorAt(1, QColor(10, 60, 140));
    p.fillRect(field, water);
    // Sand and weed.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 200, 130));
    // The ellipse is wider than the field and reaches below it. The clip leaves just its flat top,
    // which rises to y = 84 in the middle.
    p.drawEllipse(QRectF(field.left() - 20, field.bottom() - 8, field.width() + 40, 20));
    p.setPen(QPen(QColor(40, 150, 60), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const qreal x : {12.0, 16.0, 58.0}) {
        QPainterPath weed;
        weed.moveTo(x, field.bottom() - 3);
        // The two control points lie on opposite sides of the root, which gives each strand its S
        // shape.
        weed.cubicTo(x - 4, field.bottom() - 12, x + 4, field.bottom() - 18, x - 1, field.bottom() - 28);
        p.drawPath(weed);
    }
    Fish(p, QPointF(40, 24), 26, false, QColor(250, 140, 20), QColor(250, 200, 40));
    Fish(p, QPointF(28, 50), 30, true, QColor(250, 210, 30), QColor(240, 120, 20));
    Fish(p, QPointF(46, 72), 20, false, QColor(240, 80, 60), QColor(250, 170, 60));
    // Bubbles rising from the fish.
    p.setPen(QPen(QColor(230, 245, 255), 0.8));
    p.setBrush(Qt::NoBrush);
    // The bubbles are placed by hand just ahead of the noses of the first two fish, at about
    // (29.6, 24) and (40, 50). Moving a fish means moving its bubbles too.
    p.drawEllipse(QPointF(26, 18), 2, 2);
    p.drawEllipse(QPointF(23, 11), 1.5, 1.5);
    p.drawEllipse(QPointF(46, 44), 1.8, 1.8);
    p.drawEllipse(QPointF(49, 38), 1.3, 1.3);
}

void TBackPainter::FishTiles(QPainter &p, const QRectF &field) const
{
    p.fillRect(field, QColor(0, 110, 120));
    // A wallpaper of small fish; each row swims the other way.
    const qreal dx = 16.0, dy = 11.0;
    int row = 0;
    for (qreal y = field.top() + 6; y < field.bottom() + dy; y += dy, ++row) {
        const bool right = (row % 2) == 0;
        const qreal offset = right ? 0 : dx / 2;
        // Running one step past the right edge keeps that side filled. In even rows the last fish
        // is centred at x = 72, outside the field, but its tail reaches back to about 64.6.
        for (qreal x = field.left() + 4 + offset; x < field.right() + dx; x += dx) {
            const QColor body = right ? QColor(255, 220, 60) : QColor(255, 140, 170);
            Fish(p, QPointF(x, y), 12, right, body, body.darker(120));
        }
    }
}

void TBackPainter::Beach(QPainter &p, const QRectF &field) const
{
    // The horizon is at y = 48 for the field used here. Sky, sea, waves and sand are placed from
    // it, while sun, clouds, tree and umbrella have fixed positions.
    const qreal horizon = field.top() + 44;
    QLinearGradient sky(field.topLeft(), QPointF(field.left(), horizon));
    sky.setColorAt(0, QColor(70, 150, 230));
    sky.setColorAt(1, QColor(190, 230, 255));
    p.fillRect(QRectF(field.left(), field.top(), field.width(), horizon - field.top()), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 40));
    p.drawEllipse(QPointF(50, 18), 7, 7);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(12, 14, 16, 5));
    p.drawEllipse(QRectF(17, 11, 10, 6));
    // Sea with a few wave lines, then the sand in a gentle curve.
    p.fillRect(QRectF(field.left(), horizon, field.width(), 20), QColor(20, 110, 190));
    p.setPen(QPen(QColor(200, 235, 255), 0.9));
    // The waves lie in three rows, at y = 52, 58 and 64, and each is the upper half of a 6 x 3
    // ellipse.
    for (qreal y = horizon + 4; y < horizon + 18; y += 6) {
        for (qreal x = field.left() + ((static_cast<int>(y) % 2) != 0 ? 3 : 8); x < field.right(); x += 12)
            p.drawArc(QRectF(x, y, 6, 3), 0, 180 * 16);
    }
    QPainterPath sand;
    sand.moveTo(field.left(), horizon + 22);
    sand.cubicTo(25, horizon + 16, 45, horizon + 24, field.right(), horizon + 18);
    sand.lineTo(field.bottomRight());
    sand.lineTo(field.bottomLeft());
    sand.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 210, 140));
    p.drawPath(sand);
    // Palm tree.
    p.setPen(QPen(QColor(130, 80, 30), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath trunk;
    trunk.moveTo(18, 88);
    trunk.cubicTo(20, 70, 14, 50, 22, 34);
    p.drawPath(trunk);
    p.setPen(QPen(QColor(20, 120, 40), 0.8));
    p.setBrush(QColor(40, 160, 60));
    for (const qreal angle : {-160.0, -120.0, -60.0, -20.0, 30.0, 150.0}) {
        p.save();
        // The fronds turn about (22, 34), the point where the trunk ends; the two must be moved
        // together. Each is drawn along +x first, so -60 points up to the right and 150 down to
        // the left.
        p.translate(22, 34);
        p.rotate(angle);
        QPainterPath frond;
        frond.moveTo(0, 0);
        frond.cubicTo(6, -5, 13, -3, 17, 3);
        frond.cubicTo(12, 0, 6, 0, 0, 0);
        p.drawPath(frond);
        p.restore();
    }
    // Beach umbrella.
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    // The pole is drawn before the shade, which hides its upper end: the pole starts at y = 66 and
    // the shade reaches down to y = 70.
    p.drawLine(QPointF(50, 66), QPointF(47, 86));
    QPainterPath shade;
    shade.moveTo(38, 70);
    shade.cubicTo(40, 58, 60, 58, 62, 70);
    shade.closeSubpath();
    p.setPen(QPen(QColor(150, 0, 0), 0.7));
    p.setBrush(QColor(230, 40, 40));
    p.drawPath(shade);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath stripe;
    stripe.moveTo(46, 70);
    // The shade's curve peaks at (50, 61), halfway along, and the two halves of the stripe meet at
    // that same point. A change to the shade's control points needs a matching change here.
    stripe.cubicTo(46, 63, 49, 61, 50, 61);
    stripe.cubicTo(51, 61, 54, 63, 54, 70);
    stripe.closeSubpath();
    p.drawPath(stripe);
}

void TBackPainter::AutumnLeaves(QPainter &p, const QRectF &field) const
{
    p.fillRect(field, QColor(120, 70, 35));
    // The x and y are the leaf's base, not its centre. The first entry runs from (8, 14) at -20
    // degrees for 20 units, so its tip is near (26.8, 7.2). Later entries lie on top of earlier
    // ones.
    struct Placed { qreal x, y, length, angle; QColor colour; };
    const Placed leaves[] = {
        {8, 14, 20, -20, QColor(240, 150, 30)},  {36, 8, 18, 35, QColor(210, 50, 30)},
        {50, 28, 18, 120, QColor(250, 210, 50)}, {12, 38, 22, 15, QColor(200, 40, 30)},
        {40, 46, 20, -40, QColor(240, 150, 30)}, {20, 62, 18, 60, QColor(250, 210, 50)},
        {52, 64, 20, 160, QColor(220, 90, 20)},  {10, 82, 20, -30, QColor(240, 150, 30)},
        {38, 80, 18, 20, QColor(210, 50, 30)},   {60, 86, 16, -120, QColor(250, 210, 50)},
        {64, 10, 14, 100, QColor(220, 90, 20)},
    };
    for (const Placed &l : leaves)
        Leaf(p, QPointF(l.x, l.y), l.length, l.angle, l.colour);
}

void TBackPainter::Branch(QPainter &p, const QRectF &field) const
{
    p.fillRect(field, QColor(215, 240, 210));
    // One stem climbing the card, with leaves in pairs; drawn as a gentle S.
    QPainterPath stem;
    // Both ends of the stem lie two units outside the field, so the clip hides the cut ends.
    stem.moveTo(35, field.bottom() + 2);
    stem.cubicTo(22, 70, 48, 30, 35, field.top() - 2);
    p.setPen(QPen(QColor(80, 110, 40), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    for (int i = 1; i <= 7; ++i) {
        const qreal t = i / 8.0;
        const QPointF at = stem.pointAtPercent(t);
        // Qt measures path angles counter-clockwise but rotates the painter clockwise, hence the
        // minus sign. Where the stem runs straight up the path angle is 90, so this gives -90 and
        // the pair of leaves points to -140 and -40.
        const qreal angle = -stem.angleAtPercent(t);  // the stem's direction, in the painter's sense
        const QColor green = (i % 2) != 0 ? QColor(40, 140, 50) : QColor(70, 170, 60);
        Leaf(p, at, 16, angle - 50, green);
        Leaf(p, at, 16, angle + 50, green);
    }
    Leaf(p, stem.pointAtPercent(0.97), 14, -stem.angleAtPercent(0.97), QColor(40, 140, 50));
}

// The figure is symmetric about x = 35.5, the middle of the card, so left and right parts have
// mirrored x ranges, such as the arms at 13.5 to 19.5 and 51.5 to 57.5. Parts that touch share an
// edge: the body ends at y = 63, where the legs start.
void TBackPainter::Robot(QPainter &p, const QRectF &field) const
{
    p.fillRect(field, QColor(50, 30, 90));
    // Stars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 255));
    for (const QPointF s : {QPointF(10, 10), QPointF(58, 14), QPointF(12, 56), QPointF(60, 60), QPointF(50, 8),
                            QPointF(8, 88), QPointF(62, 84)})
        p.drawEllipse(s, 0.9, 0.9);
    const QColor metal(180, 190, 200);
    const QPen edge(QColor(60, 60, 80), 0.9);
    // Antenna.
    p.setPen(QPen(QColor(60, 60, 80), 1.2));
    p.drawLine(QPointF(35.5, 18), QPointF(35.5, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 40, 40));
    p.drawEllipse(QPointF(35.5, 10.5), 2.2, 2.2);
    // Head.
    p.setPen(edge);
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(24.5, 18, 22, 16), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QPointF(30.5, 25), 3, 3);
    p.drawEllipse(QPointF(40.5, 25), 3, 3);
    p.setBrush(QColor(60, 230, 255));
    p.drawEllipse(QPointF(30.5, 25), 1.8, 1.8);
    p.drawEllipse(QPointF(40.5, 25), 1.8, 1.8);
    p.setBrush(QColor(60, 60, 80));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(29.5 + i * 3.2, 30, 2, 2));
    // Neck and body.
    p.setPen(edge);
    p.setBrush(metal.darker(115));
    p.drawRect(QRectF(32.5, 34, 6, 3));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(20.5, 37, 30, 26), 3, 3);
    p.setBrush(QColor(40, 50, 70));
    p.drawRoundedRect(QRectF(25.5, 41, 20, 11), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 30));
    p.drawEllipse(QPointF(29.5, 46.5), 1.7, 1.7);
    p.setBrush(QColor(60, 220, 90));
    p.drawEllipse(QPointF(35.5, 46.5), 1.7, 1.7);
    p.setBrush(QColor(240, 60, 60));
    p.drawEllipse(QPointF(41.5, 46.5), 1.7, 1.7);
    p.setPen(QPen(QColor(60, 60, 80), 1.0));
    p.drawLine(QPointF(26.5, 57), QPointF(44.5, 57));
    // Arms with claw hands, legs with feet.
    p.setPen(edge);
    p.setBrush(metal.darker(110));
    p.drawRoundedRect(QRectF(13.5, 39, 6, 18), 2, 2);
    p.drawRoundedRect(QRectF(51.5, 39, 6, 18), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 80), 1.4));
    // Starting at 180 degrees and sweeping another 180 draws the lower half of the ellipse, so
    // each claw is a cup that opens upward.
    p.drawArc(QRectF(13, 56, 7, 6), 180 * 16, 180 * 16);
    p.drawArc(QRectF(51, 56, 7, 6), 180 * 16, 180 * 16);
    p.setPen(edge);
    p.setBrush(metal.darker(110));
    p.drawRect(QRectF(25.5, 63, 6, 16));
    p.drawRect(QRectF(39.5, 63, 6, 16));
    p.setBrush(metal.darker(130));
    p.drawRoundedRect(QRectF(22.5, 79, 11, 5), 2, 2);
    p.drawRoundedRect(QRectF(37.5, 79, 11, 5), 2, 2);
}

void TBackPainter::Roses(QPainter &p, const QRectF &field) const
{
    p.fillRect(field, QColor(250, 215, 225));
    // Leaves first, under the flowers.
    const QColor green(40, 120, 50);
    // The rose covers the leaf's stalk. This base is about 9.7 from the centre of the top rose,
    // but the stalk runs back 1.9 units and ends beneath petals of radius 9.
    Leaf(p, QPointF(26, 22), 16, 200, green);
    Leaf(p, QPointF(46, 22), 16, -20, green);
    Leaf(p, QPointF(20, 50), 15, 150, green);
    Leaf(p, QPointF(50, 46), 15, 20, green);
    Leaf(p, QPointF(24, 74), 16, 200, green);
    Leaf(p, QPointF(46, 74), 16, -20, green);
    Leaf(p, QPointF(35, 34), 12, 90, green);
    Leaf(p, QPointF(35, 60), 12, -90, green);
    Rose(p, QPointF(35.5, 20), 9);
    Rose(p, QPointF(20.5, 47.5), 8);
    Rose(p, QPointF(50.5, 47.5), 8);
    Rose(p, QPointF(35.5, 75), 9);
}

void TBackPainter::Shell(QPainter &p, const QRectF &field) const
{
    QRadialGradient sea(QPointF(35.5, 40), 60);
    sea.setColorAt(0, QColor(130, 220, 215));
    sea.setColorAt(1, QColor(20, 120, 140));
    p.fillRect(field, sea);
    // A scallop: a fan of ribs opening upward from the hinge.
    const QPointF hinge(35.5, 72);
    const qreal radius = 34.0;
    QPainterPath fan;
    fan.moveTo(hinge);
    const int ribs = 9;
    const qreal from = 200.0, to = 340.0;  // degrees, y downward
    // Nine ribs need ten tips, from 200 to 340 degrees. With y downward 270 is straight up, so the
    // fan is symmetric about the vertical through the hinge.
    for (int i = 0; i <= ribs; ++i) {
        const qreal a = qDegreesToRadians(from + (to - from) * i / ribs);
        const QPointF tip(hinge.x() + radius * std::cos(a), hinge.y() + radius * std::sin(a));
        if (i == 0) {
            fan.lineTo(tip);
        } else {
            // Each rib ends in a scallop bump.
            const qreal am = qDegreesToRadians(from + (to - from) * (i - 0.5) / ribs);
            // The bump is a control point, which the curve does not reach. It lies at radius 38,
            // and the edge swells to about 35.8 between tips at 34.
            const QPointF bump(hinge.x() + (radius + 4) * std::cos(am), hinge.y() + (radius + 4) * std::sin(am));
            fan.quadTo(bump, tip);
        }
    }
    fan.closeSubpath();
    QRadialGradient shellColour(hinge, radius + 4);
    shellColour.setColorAt(0, QColor(250, 200, 150));
    shellColour.setColorAt(1, QColor(240, 120, 80));
    p.setPen(QPen(QColor(150, 60, 40), 1.0));
    p.setBrush(shellColour);
    p.drawPath(fan);
    p.setPen(QPen(QColor(170, 80, 50), 0.9));
    // The first and last tips are skipped because the fan's outline already draws those two sides.
    // The lines end at the tips, in the notches between the bumps.
    for (int i = 1; i < ribs; ++i) {
        const qreal a = qDegreesToRadians(from + (to - from) * i / ribs);
        p.drawLine(hinge, QPointF(hinge.x() + radius * std::cos(a), hinge.y() + radius * std::sin(a)));
    }
    // The hinge's two ears.
    QPainterPath ears;
    // The ears are drawn last over the hinge at y = 72, so they cover the point where the ribs run
    // together.
    ears.moveTo(hinge.x() - 9, hinge.y() + 6);
    ears.lineTo(hinge.x() - 6, hinge.y() - 2);
    ears.lineTo(hinge.x() + 6, hinge.y() - 2);
    ears.lineTo(hinge.x() + 9, hinge.y() + 6);
    ears.closeSubpath();
    p.setPen(QPen(QColor(150, 60, 40), 1.0));
    p.setBrush(QColor(240, 150, 100));
    p.drawPath(ears);
    // Sand and bubbles.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 215, 160));
    p.drawEllipse(QRectF(field.left() - 10, field.bottom() - 10, field.width() + 20, 22));
    p.setPen(QPen(QColor(230, 250, 250), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(14, 14), 2.2, 2.2);
    p.drawEllipse(QPointF(18, 22), 1.5, 1.5);
    p.drawEllipse(QPointF(56, 16), 1.8, 1.8);
}

void TBackPainter::Castle(QPainter &p, const QRectF &field) const
{
    QLinearGradient sky(field.topLeft(), field.bottomLeft());
    sky.setColorAt(0, QColor(60, 120, 210));
    sky.setColorAt(1, QColor(180, 215, 250));
    p.fillRect(field, sky);
    // Hill.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 60));
    p.drawEllipse(QRectF(-20, 70, 111, 50));
    const QColor stone(170, 165, 160);
    const QPen edge(QColor(70, 65, 65), 0.9);
    // The lambda draws with whatever pen and brush are set, so both must be chosen before the
    // call. Blocks are 3 wide and 5 apart; on the tower that starts at 28 and is 15 wide they
    // stand at 28, 33 and 38.
    auto battlements = [&](qreal left, qreal top, qreal width) {
        for (qreal x = left; x + 2.5 <= left + width + 0.1; x += 5)
            p.drawRect(QRectF(x, top - 3, 3, 3));
    };
    p.setPen(edge);
    p.setBrush(stone);
    // Curtain wall, then three towers; the middle one is tallest.
    p.drawRect(QRectF(14, 52, 43, 28));
    battlements(14, 52, 43);
    p.drawRect(QRectF(9, 38, 12, 42));
    battlements(9, 38, 12);
    p.drawRect(QRectF(50, 38, 12, 42));
    battlements(50, 38, 12);
    p.drawRect(QRectF(28, 28, 15, 52));
    battlements(28, 28, 15);
    // Roofs and flags.
    p.setBrush(QColor(60, 70, 160));
    // Only the left, centre and right of these rectangles are used, so their height is zero. The
    // first gives a roof from x = 8 to 22 with its peak at (15, 24), resting at y = 35 on top of
    // the battlements.
    for (const QRectF tower : {QRectF(9, 38, 12, 0), QRectF(50, 38, 12, 0)}) {
        QPainterPath roof;
        roof.moveTo(tower.left() - 1, 35);
        roof.lineTo(tower.center().x(), 24);
        roof.lineTo(tower.right() + 1, 35);
        roof.closeSubpath();
        p.drawPath(roof);
    }
    p.setPen(QPen(QColor(60, 60, 60), 0.9));
    p.drawLine(QPointF(35.5, 25), QPointF(35.5, 10));
    p.setPen(QPen(QColor(150, 0, 0), 0.6));
    p.setBrush(QColor(230, 30, 30));
    QPainterPath flag;
    flag.moveTo(35.5, 10);
    flag.lineTo(45, 13);
    flag.lineTo(35.5, 16);
    flag.closeSubpath();
    p.drawPath(flag);
    // Door and windows.
    p.setPen(edge);
    p.setBrush(QColor(90, 50, 20));
    QPainterPath door;
    door.moveTo(31, 80);
    door.lineTo(31, 68);
    // arcTo takes whole degrees, unlike drawArc. The negative sweep goes clockwise from the left
    // over the top, so the arch joins the door's sides at (31, 68) and (40, 68).
    door.arcTo(QRectF(31, 63, 9, 10), 180, -180);
    door.lineTo(40, 80);
    door.closeSubpath();
    p.drawPath(door);
    p.setBrush(QColor(40, 40, 50));
    for (const QRectF w : {QRectF(13.5, 46, 3, 5), QRectF(54.5, 46, 3, 5), QRectF(34, 38, 3, 5),
                           QRectF(13.5, 60, 3, 5), QRectF(54.5, 60, 3, 5)})
        p.drawRect(w);
}

void TBackPainter::Hand(QPainter &p, const QRectF &field) const
{
    QRadialGradient glow(QPointF(35.5, 48), 55);
    glow.setColorAt(0, QColor(255, 220, 90));
    glow.setColorAt(1, QColor(230, 120, 20));
    p.fillRect(field, glow);
    // An open right hand, palm toward us, fingers spread.
    const QColor skin(250, 205, 160);
    const QPen edge(QColor(150, 90, 50), 1.0);
    p.setPen(edge);
    p.setBrush(skin);
    struct Finger { qreal baseX, baseY, length, width, angle; };
    const Finger fingers[] = {
        {24.0, 44, 20, 7.0, -12}, {31.5, 41, 25, 7.4, -4}, {39.5, 41, 24, 7.4, 4}, {46.5, 45, 19, 6.6, 13},
    };
    for (const Finger &f : fingers) {
        p.save();
        p.translate(f.baseX, f.baseY);
        p.rotate(f.angle);
        // The finger points up from its base and runs 6 units below it. That lower end is hidden
        // by the palm, which is drawn afterwards.
        p.drawRoundedRect(QRectF(-f.width / 2, -f.length, f.width, f.length + 6), f.width / 2, f.width / 2);
        // A nail near each tip.
        p.save();
        p.setPen(QPen(QColor(200, 140, 110), 0.7));
        p.setBrush(QColor(255, 230, 220));
        p.drawRoundedRect(QRectF(-f.width / 2 + 1.6, -f.length + 1.5, f.width - 3.2, 4), 1.5, 1.5);
        p.restore();
        // This undoes the finger's position and angle, and the next finger starts again with the
        // edge pen and skin brush.
        p.restore();
    }
    // Thumb, reaching out to the left.
    p.save();
    p.translate(22, 62);
    // Turning by -50 swings the upright shape to the left, with its tip near (6.7, 49). Its root
    // stays inside the palm, which covers it.
    p.rotate(-50);
    p.drawRoundedRect(QRectF(-4, -20, 8.5, 24), 4, 4);
    p.restore();
    // Palm and wrist.
    QPainterPath palm;
    palm.moveTo(20, 46);
    palm.cubicTo(20, 42, 50, 42, 50, 47);
    palm.lineTo(50, 66);
    palm.cubicTo(50, 74, 44, 78, 42, 80);
    palm.lineTo(29, 80);
    palm.cubicTo(27, 78, 20, 72, 20, 64);
    palm.closeSubpath();
    p.drawPath(palm);
    // The wrist continues the palm's lower edge, from x = 29 to 42, and runs past the field so
    // that no gap shows below. The cuff is drawn over it last.
    p.drawRect(QRectF(29, 80, 13, 13));
    p.setPen(QPen(QColor(220, 160, 120), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(22, 52, 26, 16), 200 * 16, 100 * 16);
    p.drawArc(QRectF(30, 48, 18, 10), 190 * 16, 120 * 16);
    // Cuff.
    p.setPen(edge);
    p.setBrush(QColor(60, 90, 180));
    p.drawRect(QRectF(26, 84, 19, 8));
}
