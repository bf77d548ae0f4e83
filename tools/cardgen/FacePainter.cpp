#include "FacePainter.h"

#include "CardFrame.h"
#include "PixelFont.h"
#include "SuitShape.h"

#include <QPainter>
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

#include <array>
#include <utility>
#include <vector>

namespace {

// Pip field: three columns and the top and bottom pip centres, symmetric about the card's
// centre (35, 47.5) so that every layout reads the same either way up.
constexpr qreal ColumnLeft = 21.5;
constexpr qreal ColumnMiddle = 35.5;
constexpr qreal ColumnRight = 49.5;
constexpr qreal RowTop = 17.0;
constexpr qreal RowBottom = 79.0;
constexpr qreal PipHeight = 12.0;

QString RankText(int value)
{
    switch (value) {
    case 1: return QStringLiteral("A");
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    default: return QString::number(value);
    }
}

// Pip centres as (column x, fraction of the way from the top row to the bottom row).
std::vector<std::pair<qreal, qreal>> Layout(int value)
{
    const qreal L = ColumnLeft, M = ColumnMiddle, R = ColumnRight;
    switch (value) {
    case 2: return {{M, 0}, {M, 1}};
    case 3: return {{M, 0}, {M, 0.5}, {M, 1}};
    case 4: return {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
    case 5: return {{L, 0}, {R, 0}, {M, 0.5}, {L, 1}, {R, 1}};
    case 6: return {{L, 0}, {R, 0}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
    case 7: return {{L, 0}, {R, 0}, {M, 0.25}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
    case 8: return {{L, 0}, {R, 0}, {M, 0.25}, {L, 0.5}, {R, 0.5}, {M, 0.75}, {L, 1}, {R, 1}};
    case 9:
        return {{L, 0}, {R, 0}, {L, 1.0 / 3}, {R, 1.0 / 3}, {M, 0.5},
                {L, 2.0 / 3}, {R, 2.0 / 3}, {L, 1}, {R, 1}};
    case 10:
        return {{L, 0}, {R, 0}, {M, 1.0 / 6}, {L, 1.0 / 3}, {R, 1.0 / 3},
                {L, 2.0 / 3}, {R, 2.0 / 3}, {M, 5.0 / 6}, {L, 1}, {R, 1}};
    default: return {};
    }
}

// A suit symbol centred on (cx, cy); pips below the card's middle stand on their heads, as
// on a printed card.
void DrawPip(QPainter &painter, char suit, qreal cx, qreal cy, qreal height, bool upsideDown)
{
    const qreal width = height * SuitShape::Aspect(suit);
    painter.save();
    painter.translate(cx, cy);
    if (upsideDown)
        painter.rotate(180);
    painter.fillPath(SuitShape::Path(suit, QRectF(-width / 2, -height / 2, width, height)), SuitShape::Colour(suit));
    painter.restore();
}

QImage BlankCard(const CardFrame::Density &d)
{
    QImage card(d.width, d.height, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    return card;
}

// Drawing is laid out in the 71 x 96 card's coordinates; a denser picture draws the same
// shapes in its own pixels.
void ScaleTo(QPainter &painter, const CardFrame::Density &d)
{
    if (d.ratio != 1.0)
        painter.scale(d.ScaleX(), d.ScaleY());
}

// A rectangle of the 71 x 96 layout in the picture's whole pixels, kept symmetric about the
// card's centre wherever the layout is.
QRect Snapped(const QRect &r, const CardFrame::Density &d)
{
    const int left = qRound(r.left() * d.ScaleX());
    const int top = qRound(r.top() * d.ScaleY());
    const int right = qRound((r.right() + 1) * d.ScaleX());
    const int bottom = qRound((r.bottom() + 1) * d.ScaleY());
    return QRect(left, top, right - left, bottom - top);
}

// The rank in the corner of a dense picture: a bold sans-serif outline whose capitals fill the
// box the pixel font fills at 71 x 96, so both read alike; only Q's tail reaches below.
void DrawRankPath(QPainter &painter, const QString &text, const QRectF &box, const QColor &colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(40);
    QPainterPath path;
    path.addText(0, 0, font, text);  // baseline at y 0
    const qreal capHeight = QFontMetricsF(font).capHeight();
    const QRectF bounds = path.boundingRect();
    // The glyphs keep their proportions unless the box is too narrow ("10").
    const qreal sy = box.height() / capHeight;
    const qreal sx = std::min(sy, box.width() / bounds.width());
    QTransform t;
    t.translate(box.center().x(), box.top());
    t.scale(sx, sy);
    t.translate(-bounds.center().x(), capHeight);
    painter.fillPath(t.map(path), colour);
}

} // namespace

QImage TFacePainter::Paint(char suit, int value, const CardFrame::Density &d) const
{
    QImage card = BlankCard(d);
    if (value >= 11) {
        PaintCourt(card, suit, value, d);
    } else {
        QPainter painter(&card);
        painter.setRenderHint(QPainter::Antialiasing);
        ScaleTo(painter, d);
        if (value == 1)
            PaintAce(painter, suit);
        else
            PaintPips(painter, suit, value);
    }
    PaintIndex(card, suit, value, d);
    CardFrame::Stamp(card, d);
    return card.convertToFormat(QImage::Format_RGB32);
}

void TFacePainter::PaintIndex(QImage &card, char suit, int value, const CardFrame::Density &d) const
{
    // Drawn once into a corner tile, then copied turned half round into the opposite corner
    // so both corners match pixel for pixel.
    const QRect tileRect = Snapped(QRect(0, 0, 14, 24), d);
    const int TileWidth = tileRect.width();
    const int TileHeight = tileRect.height();
    QImage tile(TileWidth, TileHeight, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);

    const QString text = RankText(value);
    const int textWidth = TPixelFont::TextWidth(text);
    const int centre = 7;
    if (d.ratio == 1.0)
        TPixelFont::Draw(tile, centre - textWidth / 2, 4, text, SuitShape::Colour(suit));
    {
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        ScaleTo(painter, d);
        if (d.ratio != 1.0) {
            const QRectF box(centre - textWidth / 2, 4, textWidth, TPixelFont::GlyphHeight);
            DrawRankPath(painter, text, box, SuitShape::Colour(suit));
        }
        const qreal pipHeight = 8.0;
        const qreal pipWidth = pipHeight * SuitShape::Aspect(suit);
        painter.fillPath(SuitShape::Path(suit, QRectF(centre + 0.5 - pipWidth / 2, 14, pipWidth, pipHeight)),
                         SuitShape::Colour(suit));
    }

    QPainter painter(&card);
    painter.drawImage(QPoint(0, 0), tile);
    painter.drawImage(QPoint(d.width - TileWidth, d.height - TileHeight),
                      tile.mirrored(true, true));
}

void TFacePainter::PaintPips(QPainter &painter, char suit, int value) const
{
    for (const auto &[x, f] : Layout(value)) {
        const qreal y = RowTop + f * (RowBottom - RowTop);
        DrawPip(painter, suit, x, y, PipHeight, f > 0.5);
    }
}

void TFacePainter::PaintAce(QPainter &painter, char suit) const
{
    const qreal height = suit == 'S' ? 40.0 : 34.0;
    DrawPip(painter, suit, 35.5, 48.0, height, false);
}

void TFacePainter::PaintCourt(QImage &card, char suit, int value, const CardFrame::Density &d) const
{
    // The frame of the picture, symmetric about the card's centre.
    const QRect panel = Snapped(QRect(14, 7, 43, 82), d);

    QImage half(card.size(), QImage::Format_ARGB32_Premultiplied);
    half.fill(Qt::transparent);
    {
        QPainter painter(&half);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(QRect(panel.left(), panel.top(), panel.width(), panel.height() / 2));
        ScaleTo(painter, d);
        PaintFigure(painter, suit, value);
    }

    QPainter painter(&card);
    painter.fillRect(panel, QColor(252, 244, 214));
    painter.drawImage(QPoint(0, 0), half);
    painter.drawImage(QPoint(0, 0), half.mirrored(true, true));
    if (d.ratio == 1.0) {
        painter.setPen(SuitShape::Colour(suit));
        painter.drawRect(panel.adjusted(0, 0, -1, -1));
        // The line between the two halves.
        painter.drawLine(panel.left(), panel.top() + panel.height() / 2, panel.right(),
                         panel.top() + panel.height() / 2);
        return;
    }
    // The frame and the middle line one logical pixel thick, on whole device pixels.
    const int t = d.line;
    const QColor ink = SuitShape::Colour(suit);
    painter.fillRect(QRect(panel.left(), panel.top(), panel.width(), t), ink);
    painter.fillRect(QRect(panel.left(), panel.bottom() - t + 1, panel.width(), t), ink);
    painter.fillRect(QRect(panel.left(), panel.top(), t, panel.height()), ink);
    painter.fillRect(QRect(panel.right() - t + 1, panel.top(), t, panel.height()), ink);
    painter.fillRect(QRect(panel.left(), panel.top() + panel.height() / 2 - t / 2, panel.width(), t), ink);
}

void TFacePainter::PaintFigure(QPainter &painter, char suit, int value) const
{
    const QColor gold(232, 178, 28);
    const QColor goldDark(160, 110, 10);
    const QColor skin(248, 208, 168);
    const QColor ink(40, 30, 30);
    // Each rank wears its own colour; the trim carries the suit's colour.
    const QColor robe = value == 13 ? QColor(178, 24, 36) : value == 12 ? QColor(52, 76, 170) : QColor(30, 128, 70);
    const QColor trim = SuitShape::Colour(suit) == QColor(0, 0, 0) ? QColor(30, 30, 30) : QColor(204, 0, 0);

    const qreal cx = 36.0;  // the figure stands a little right of centre, the suit pip sits left
    const qreal headY = 26.0;
    const qreal headR = 6.0;

    // Shoulders and robe.
    QPainterPath robePath;
    robePath.moveTo(16, 48);
    robePath.cubicTo(16, 40, 21, 35, cx - 6, 34);
    robePath.lineTo(cx + 6, 34);
    robePath.cubicTo(51, 35, 56, 40, 56, 48);
    robePath.closeSubpath();
    painter.setPen(QPen(ink, 0.8));
    painter.setBrush(robe);
    painter.drawPath(robePath);
    // A gold band down the front of the robe.
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    painter.drawRect(QRectF(cx - 2, 35, 4, 13));
    painter.setBrush(trim);
    painter.drawEllipse(QPointF(cx, 42), 1.4, 1.4);

    if (value == 12) {
        // The Queen's hair falls to her shoulders, behind the head.
        painter.setBrush(QColor(156, 78, 30));
        painter.setPen(QPen(QColor(100, 45, 15), 0.7));
        QPainterPath hair;
        hair.moveTo(cx - 8, 37);
        hair.cubicTo(cx - 10, 28, cx - 9, 18, cx, 18);
        hair.cubicTo(cx + 9, 18, cx + 10, 28, cx + 8, 37);
        hair.closeSubpath();
        painter.drawPath(hair);
    }

    // Collar.
    if (value == 13) {
        // Ermine: white with black tails.
        painter.setPen(QPen(ink, 0.6));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(cx - 12, 32, 24, 5), 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (qreal x = cx - 9; x <= cx + 9; x += 6)
            painter.drawRect(QRectF(x, 33.5, 1.2, 2));
    } else if (value == 12) {
        painter.setPen(QPen(goldDark, 0.6));
        painter.setBrush(gold);
        painter.drawEllipse(QRectF(cx - 9, 32, 18, 5));
    } else {
        painter.setPen(QPen(ink, 0.6));
        painter.setBrush(QColor(250, 250, 250));
        QPainterPath ruff;
        ruff.moveTo(cx - 9, 33);
        ruff.lineTo(cx + 9, 33);
        ruff.lineTo(cx, 38);
        ruff.closeSubpath();
        painter.drawPath(ruff);
    }

    // Head.
    painter.setPen(QPen(ink, 0.7));
    painter.setBrush(skin);
    painter.drawEllipse(QPointF(cx, headY), headR - 0.5, headR);
    // Eyes and mouth, one pixel each so that they stay sharp.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRect(QRectF(cx - 3, headY - 1, 1.2, 1.4));
    painter.drawRect(QRectF(cx + 2, headY - 1, 1.2, 1.4));
    painter.setBrush(QColor(190, 60, 60));
    painter.drawRect(QRectF(cx - 1.5, headY + 3, 3, 1));

    if (value == 13) {
        // The King's beard, then a crown with three points and jewels.
        painter.setPen(QPen(QColor(90, 50, 20), 0.6));
        painter.setBrush(QColor(130, 80, 40));
        QPainterPath beard;
        beard.moveTo(cx - 5.5, headY + 1);
        beard.cubicTo(cx - 5, headY + 8, cx + 5, headY + 8, cx + 5.5, headY + 1);
        beard.lineTo(cx + 3, headY + 2.5);
        beard.lineTo(cx - 3, headY + 2.5);
        beard.closeSubpath();
        painter.drawPath(beard);
        painter.setBrush(QColor(190, 60, 60));
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(cx - 1.5, headY + 3, 3, 1));

        QPainterPath crown;
        crown.moveTo(cx - 7, 20);
        crown.lineTo(cx - 7, 13);
        crown.lineTo(cx - 3.5, 16.5);
        crown.lineTo(cx, 11);
        crown.lineTo(cx + 3.5, 16.5);
        crown.lineTo(cx + 7, 13);
        crown.lineTo(cx + 7, 20);
        crown.closeSubpath();
        painter.setPen(QPen(goldDark, 0.8));
        painter.setBrush(gold);
        painter.drawPath(crown);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 20, 40));
        painter.drawEllipse(QPointF(cx, 17.5), 1.3, 1.3);
        painter.setBrush(QColor(40, 90, 220));
        painter.drawEllipse(QPointF(cx - 4.5, 18), 1.0, 1.0);
        painter.drawEllipse(QPointF(cx + 4.5, 18), 1.0, 1.0);
        // A sword held upright at his side.
        painter.setPen(QPen(QColor(120, 120, 130), 1.6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(50.5, 14), QPointF(50.5, 40));
        painter.setPen(QPen(goldDark, 1.6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(47.5, 40), QPointF(53.5, 40));
        painter.drawLine(QPointF(50.5, 40), QPointF(50.5, 45));
    } else if (value == 12) {
        // The Queen's tiara: a low golden band with pearls, and a rose in her hand.
        painter.setPen(QPen(goldDark, 0.7));
        painter.setBrush(gold);
        QPainterPath tiara;
        tiara.moveTo(cx - 6.5, 20.5);
        tiara.cubicTo(cx - 5, 14.5, cx + 5, 14.5, cx + 6.5, 20.5);
        tiara.lineTo(cx + 5, 21.5);
        tiara.cubicTo(cx + 3, 18.5, cx - 3, 18.5, cx - 5, 21.5);
        tiara.closeSubpath();
        painter.drawPath(tiara);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(cx, 15.5), 1.4, 1.4);
        painter.drawEllipse(QPointF(cx - 4, 17), 1.0, 1.0);
        painter.drawEllipse(QPointF(cx + 4, 17), 1.0, 1.0);

        painter.setPen(QPen(QColor(40, 130, 50), 1.2));
        painter.drawLine(QPointF(50, 30), QPointF(47, 43));
        painter.setPen(QPen(QColor(130, 0, 20), 0.6));
        painter.setBrush(QColor(220, 30, 60));
        painter.drawEllipse(QPointF(50.5, 28.5), 3, 3);
        painter.setBrush(QColor(40, 130, 50));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(47, 36), 2, 1.2);
    } else {
        // The Jack's cap with a feather, and a halberd.
        painter.setPen(QPen(QColor(40, 40, 40), 0.6));
        painter.setBrush(QColor(120, 60, 20));
        painter.drawRect(QRectF(cx - 5.5, 20, 11, 2.5));  // hair below the cap
        painter.setBrush(trim == QColor(204, 0, 0) ? QColor(204, 0, 0) : QColor(40, 60, 140));
        QPainterPath cap;
        cap.moveTo(cx - 9, 21);
        cap.cubicTo(cx - 8, 13, cx + 8, 13, cx + 9, 21);
        cap.closeSubpath();
        painter.drawPath(cap);
        painter.setPen(QPen(goldDark, 0.6));
        painter.setBrush(gold);
        painter.drawRect(QRectF(cx - 9, 19.5, 18, 2));
        // Feather.
        painter.setPen(QPen(QColor(30, 120, 60), 0.6));
        painter.setBrush(QColor(240, 240, 240));
        QPainterPath feather;
        feather.moveTo(cx + 4, 16);
        feather.cubicTo(cx + 10, 8, cx + 16, 10, cx + 18, 12);
        feather.cubicTo(cx + 13, 12, cx + 9, 14, cx + 5, 18);
        feather.closeSubpath();
        painter.drawPath(feather);
        // Halberd.
        painter.setPen(QPen(QColor(110, 70, 30), 1.4, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(19.5, 47), QPointF(19.5, 20));
        painter.setPen(QPen(QColor(90, 90, 100), 0.6));
        painter.setBrush(QColor(170, 170, 180));
        QPainterPath blade;
        blade.moveTo(19.5, 15);
        blade.lineTo(23.5, 21);
        blade.lineTo(19.5, 25);
        blade.lineTo(16.5, 21);
        blade.closeSubpath();
        painter.drawPath(blade);
    }

    // The suit pip in the picture's upper corner, opposite the held object.
    const qreal pipX = value == 11 ? 50.0 : 20.5;
    DrawPip(painter, suit, pipX, value == 11 ? 28.0 : 14.0, 8.0, false);
}
