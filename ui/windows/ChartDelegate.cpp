#include "ui/windows/ChartDelegate.h"

#include "coach/IndexAnalysis.h"
#include "progress/CellStats.h"
#include "progress/ChartModel.h"
#include "ui/windows/ChartValuesModel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace {

// Room kept clear between the frame and the texts, and between the two texts.
constexpr int Padding = 2;
constexpr int Gap = 3;

QRect Ink(const QFont &font, const QString &text)
{
    return QFontMetrics(font).tightBoundingRect(text);
}

// Moves a text's ink, measured about its baseline origin, so that it starts at `left` and is
// centred in `area` from top to bottom.
QRect Placed(const QRect &ink, int left, const QRect &area)
{
    const int top = area.top() + (area.height() - ink.height()) / 2;
    return QRect(left, std::max(area.top(), top), ink.width(), std::min(ink.height(), area.height()));
}

void DrawInk(QPainter *painter, const QFont &font, const QRect &ink, const QString &text)
{
    // The ink was measured about the baseline origin; draw from the origin that puts it at `ink`.
    const QRect measured = Ink(font, text);
    painter->setFont(font);
    painter->drawText(ink.topLeft() - measured.topLeft(), text);
}

// Whether an ink, or the pixels around it, reach into the index mark at `corner`.
bool TouchesIndexMark(const QRect &ink, const QPoint &corner)
{
    if (ink.isEmpty())
        return false;
    const QRect near = ink.adjusted(-1, -1, 1, 1);
    if (near.right() < corner.x() || near.bottom() < corner.y())
        return false;
    return std::max(0, near.left() - corner.x()) + std::max(0, near.top() - corner.y())
           < TChartDelegate::IndexMarkSize;
}

} // namespace

TChartDelegate::TChartDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QColor TChartDelegate::PlayColour(TPlay play)
{
    switch (play) {
    case plHit: return QColor(255, 255, 255);
    case plStand: return QColor(246, 214, 92);
    case plDouble: return QColor(128, 200, 120);
    case plSplit: return QColor(126, 176, 232);
    }
    return Qt::white;
}

QColor TChartDelegate::PlayColour(TChartPlay play)
{
    return play == cpSurrender ? QColor(222, 222, 222) : PlayColour(TPlay(play));
}

int TChartDelegate::MissFrame(int misses)
{
    return std::clamp(misses, 0, 4);
}

int TChartDelegate::TimeFrame(double medianMs)
{
    // Under a second is no hesitation; every further second adds a pixel.
    return medianMs < 1000 ? 0 : std::clamp(int(medianMs / 1000), 1, 4);
}

QSize TChartDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {CellWidth, CellHeight};
}

void TChartDelegate::DrawIndexMark(QPainter *painter, const QPoint &corner, TIndexMark mark)
{
    if (mark == NoIndex)
        return;
    const int edge = IndexMarkSize - 1;
    const QPolygon triangle({corner, corner + QPoint(edge, 0), corner + QPoint(0, edge)});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(IndexColour());
    painter->setBrush(mark == StandardIndex ? QBrush(IndexColour()) : QBrush(Qt::NoBrush));
    painter->drawPolygon(triangle);
    painter->restore();
}

TChartDelegate::TCellLayout TChartDelegate::Layout(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TCellLayout layout = FitTexts(option, index, 0);
    // Clear of the index mark: the texts move right a pixel at a time until they are.
    const QPoint corner = option.rect.topLeft() + QPoint(layout.frame, layout.frame);
    for (int shift = 1; layout.indexMark != NoIndex && shift < option.rect.width(); ++shift) {
        if (!TouchesIndexMark(layout.letterInk, corner) && !TouchesIndexMark(layout.resultInk, corner))
            break;
        layout = FitTexts(option, index, shift);
    }
    return layout;
}

TChartDelegate::TCellLayout TChartDelegate::FitTexts(const QStyleOptionViewItem &option, const QModelIndex &index,
                                                     int shift) const
{
    const int answers = index.data(TChartModel::AnswersRole).toInt();
    const int right = index.data(TChartModel::RightRole).toInt();
    const double median = index.data(TChartModel::MedianRole).toDouble();
    const QRect box = option.rect;
    const bool values = m_view == Values && index.data(TChartValuesModel::MarginRole).isValid();
    const bool showTimes = m_view == Times;

    TCellLayout layout;
    const QVariant indexSet = index.data(TChartValuesModel::IndexSetRole);
    layout.indexMark = !indexSet.isValid()           ? NoIndex
                       : indexSet.toInt() == isOther ? OtherIndex
                                                     : StandardIndex;
    layout.letter = index.data(Qt::DisplayRole).toString();
    layout.letterFont = option.font;
    layout.letterFont.setBold(true);
    const QRect letterInk = Ink(layout.letterFont, layout.letter);
    if (!values && answers == 0) {
        const QRect room = box.adjusted(shift, 0, 0, 0);
        layout.letterInk = Placed(letterInk, room.left() + (room.width() - letterInk.width()) / 2, room);
        return layout;
    }

    const bool missed = m_view == Results && right < answers;
    if (values) {
        layout.frame = 0;
        layout.mark = index.data(TChartValuesModel::DiffersRole).toBool();
        const QVariant indexText = index.data(TChartValuesModel::IndexTextRole);
        layout.result = indexText.isValid()
                            ? indexText.toString()
                            : TChartValuesModel::MarginText(index.data(TChartValuesModel::MarginRole).toDouble());
    } else {
        layout.frame = showTimes ? TimeFrame(median) : MissFrame(answers - right);
        layout.result = showTimes ? TCellStats::Seconds(median) + QLatin1Char('s')
                                  : QStringLiteral("%1/%2").arg(right).arg(answers);
    }
    layout.resultColour = missed ? MissColour().darker(120) : QColor(30, 30, 30);
    const QRect inside =
        box.adjusted(layout.frame + Padding + shift, layout.frame, -(layout.frame + Padding), -layout.frame);

    const int basePixels = option.font.pixelSize() > 0 ? option.font.pixelSize() - 1 : 10;
    const auto resultFont = [&](int pixels) {
        QFont font = option.font;
        font.setPixelSize(pixels);
        font.setBold(missed);
        return font;
    };
    // Beside the letter, as small as it has to be; then alone, the letter giving way.
    for (int pixels = std::max(basePixels, SmallestResultPixels); pixels >= SmallestResultPixels; --pixels) {
        const QFont font = resultFont(pixels);
        const QRect ink = Ink(font, layout.result);
        if (letterInk.width() + Gap + ink.width() <= inside.width()) {
            layout.resultFont = font;
            layout.letterInk = Placed(letterInk, inside.left(), inside);
            layout.resultInk = Placed(ink, inside.right() + 1 - ink.width(), inside);
            return layout;
        }
    }
    layout.letter.clear();
    layout.letterInk = QRect();
    for (int pixels = std::max(basePixels, 1); pixels >= 1; --pixels) {
        layout.resultFont = resultFont(pixels);
        const QRect ink = Ink(layout.resultFont, layout.result);
        if (ink.width() <= inside.width() || pixels == 1) {
            layout.resultInk = Placed(ink, inside.left() + (inside.width() - ink.width()) / 2, inside);
            break;
        }
    }
    return layout;
}

void TChartDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant chartPlay = m_view == Values ? index.data(TChartValuesModel::ChartPlayRole) : QVariant();
    const QColor fill = chartPlay.isValid() ? PlayColour(TChartPlay(chartPlay.toInt()))
                                            : PlayColour(TChartPlay(index.data(TChartModel::PlayRole).toInt()));
    const TCellLayout layout = Layout(option, index);
    const QRect box = option.rect;

    painter->save();
    painter->fillRect(box, fill);
    if (layout.mark) {
        // A dog-ear in the top right-hand corner, clear of the texts.
        const QPoint corner = box.topRight();
        const QPolygon ear({corner, corner - QPoint(MarkSize - 1, 0), corner + QPoint(0, MarkSize - 1)});
        painter->setPen(MarkColour());
        painter->setBrush(MarkColour());
        painter->drawPolygon(ear);
        painter->setBrush(Qt::NoBrush);
    }
    if (layout.frame > 0) {
        painter->setPen(m_view == Times ? TimeColour() : MissColour());
        const QRect inner = box.adjusted(0, 0, -1, -1);
        for (int ring = 0; ring < layout.frame; ++ring)
            painter->drawRect(inner.adjusted(ring, ring, -ring, -ring));
    }
    DrawIndexMark(painter, box.topLeft() + QPoint(layout.frame, layout.frame), layout.indexMark);
    // Nothing is drawn over the frame, whatever the fonts do.
    painter->setClipRect(box.adjusted(layout.frame, layout.frame, -layout.frame, -layout.frame), Qt::IntersectClip);
    painter->setPen(Qt::black);
    if (!layout.letter.isEmpty())
        DrawInk(painter, layout.letterFont, layout.letterInk, layout.letter);
    if (!layout.result.isEmpty()) {
        painter->setPen(layout.resultColour);
        DrawInk(painter, layout.resultFont, layout.resultInk, layout.result);
    }
    painter->restore();
}
