#pragma once

#include "coach/ComputedChart.h"
#include "coach/IndexAnalysis.h"
#include "progress/ChartModel.h"

#include <QIdentityProxyModel>
#include <QList>

#include <array>
#include <memory>

// The chart window's cells with a computed chart's values over them. In the Values view each
// cell reads as its best play, the margin it has over the next best, every allowed play's
// value and whether the classic chart plays the cell otherwise, e.g. "Hard 16 against 10:
// Surrender, 0.002 over Hit. Surrender -0.500, Hit -0.502, Stand -0.540. The classic chart
// hits." Otherwise, and with no computed chart, the cells are the chart model's as they are.
//
// With index plays (the drill plays them on a shoe), a cell that has any says so in every
// view: its tooltip and what a screen reader reads end with each of them, "Index play: 16 v
// 10: stand from true count +1 up (hit below).", and the Values view shows the one the count
// reaches first, "S>=1" with the one-character sign. Without index plays nothing of this is there.
class TChartValuesModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    enum Role {
        ChartPlayRole = TChartModel::MedianRole + 1,  // TChartPlay as int: the best play
        MarginRole,                                   // double
        DiffersRole,                                  // bool: the classic chart plays it otherwise
        IndexSetRole,     // TIndexSet as int, of the standard sets where any play is; invalid with no index play
        IndexTextRole,    // QString: "S>=1" (one sign), the index play the count reaches first; invalid with none
    };

    explicit TChartValuesModel(TChartModel *source, QObject *parent = nullptr);

    // Null: the classic chart, which has no values; the Values view then shows nothing else.
    void SetComputedChart(std::shared_ptr<const TComputedChart> chart);
    const TComputedChart *ComputedChart() const { return m_chart.get(); }
    void SetShowValues(bool showValues);
    bool ShowValues() const { return m_showValues && m_chart; }

    // Null: no index plays, and the cells read as they did before.
    void SetIndexPlays(std::shared_ptr<const TIndexAnalysis> indices);
    const TIndexAnalysis *IndexPlays() const { return m_indices.get(); }
    // The index plays of a cell, in the analysis's order; none without index plays.
    const QList<TIndexPlay> &CellPlays(int row, int column) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // "+.012" for 0.012, "+1.23" for 1.234: three figures, the leading zero left out to fit.
    static QString MarginText(double margin);
    // "+0.116", "-0.500", "0.000".
    static QString ValueText(double value);
    // The whole cell, as a screen reader reads it in the Values view.
    static QString CellText(const TComputedChart &chart, int row, int column);
    // An index play as a cell shows it: its play's letter, then the sign U+2265 (at least) from
    // the index up or U+2264 (at most) up to it, and the index, signed only below zero: as
    // "S>=1", "H<=-2", "D>=0" read with one-character signs.
    static QString IndexText(const TIndexPlay &play);
    // A cell's text with its index plays after it: "...; not dealt yet. Index play: 16 v 10:
    // stand from true count +1 up (hit below)."
    static QString WithIndexPlays(const QString &text, const QList<TIndexPlay> &plays);

private:
    void Refresh();
    QVariant CellData(const QModelIndex &index, int role) const;

    std::shared_ptr<const TComputedChart> m_chart;
    bool m_showValues = false;
    std::shared_ptr<const TIndexAnalysis> m_indices;
    std::array<QList<TIndexPlay>, ChartRows::RowCount * ChartRows::ColumnCount> m_cellPlays;
};
