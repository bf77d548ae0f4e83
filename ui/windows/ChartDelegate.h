#pragma once

#include "coach/Blackjack.h"
#include "coach/Play.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>

// Paints one cell of the chart as a printed card shows it, the play's letter on its colour,
// and this run's results on top: "3/5" with a red frame that grows with the misses, or the
// median answer time with an amber frame that grows with the seconds, or (with a chart
// computed for a table's rules) each cell's best play, its margin over the next best, and a
// corner mark where the classic chart plays the cell otherwise.
//
// With index plays, a cell that has one carries a second corner mark, top left, in every
// view: a filled triangle where the play is one of the standard eighteen or the four
// surrenders, an open one for the others; in the Values view the index takes the margin's
// place ("S>=1" with the one-character sign, the margin staying in the tooltip).
//
// The texts always fit inside the frame: where the result does not fit beside the letter at
// the cell's size it is drawn smaller, and where it still does not, the letter gives way and
// the cell's colour alone names the play (the cell's tooltip and what a screen reader reads
// keep every word). The texts keep a pixel clear of the index mark, moving right where they
// would touch it, and fit in what is left by the same rules.
class TChartDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum TIndexMark { NoIndex, OtherIndex, StandardIndex };

    // Where a cell's texts go: each text's ink lies within its rectangle.
    struct TCellLayout {
        int frame = 0;          // the frame's width, inside the cell
        QString letter;         // empty when the letter gives way
        QFont letterFont;
        QRect letterInk;
        QString result;         // empty on a cell never dealt
        QFont resultFont;
        QRect resultInk;
        QColor resultColour;
        bool mark = false;      // the classic chart plays the cell otherwise
        TIndexMark indexMark = NoIndex;   // top left, inside the frame
    };

    enum TView { Results, Times, Values };

    static constexpr int CellWidth = 46;
    // The corner mark of a cell the classic chart plays otherwise: a triangle this many
    // pixels along each edge, in the top right-hand corner.
    static constexpr int MarkSize = 6;
    // The index mark: a triangle this many pixels along each edge, in the top left-hand corner
    // inside the frame (the pixels dx + dy < IndexMarkSize from that corner).
    static constexpr int IndexMarkSize = 7;
    static constexpr int CellHeight = 20;
    // The smallest the result is drawn, in pixels, before the letter gives way.
    static constexpr int SmallestResultPixels = 8;

    explicit TChartDelegate(QObject *parent = nullptr);

    void SetShowTimes(bool showTimes) { m_view = showTimes ? Times : Results; }
    bool ShowTimes() const { return m_view == Times; }
    void SetView(TView view) { m_view = view; }
    TView View() const { return m_view; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // What paint() draws where, for the cell `option.rect` in `option.font`.
    TCellLayout Layout(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    static QColor PlayColour(TPlay play);
    static QColor PlayColour(TChartPlay play);
    static QColor MarkColour() { return QColor(96, 32, 144); }
    static QColor MissColour() { return QColor(178, 0, 0); }
    static QColor TimeColour() { return QColor(214, 120, 0); }
    // Dark enough to read on every play's colour, and on neither frame's.
    static QColor IndexColour() { return QColor(16, 40, 96); }
    // Draws the index mark with its corner at `corner` (the cell's top left inside its frame).
    static void DrawIndexMark(QPainter *painter, const QPoint &corner, TIndexMark mark);
    static int MissFrame(int misses);          // 0 .. 4 pixels
    static int TimeFrame(double medianMs);     // 0 .. 4 pixels

private:
    // The texts laid out with their room's left edge `shift` pixels further right.
    TCellLayout FitTexts(const QStyleOptionViewItem &option, const QModelIndex &index, int shift) const;

    TView m_view = Results;
};
