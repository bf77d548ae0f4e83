#pragma once

#include "platform/ConfigPlace.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QRadioButton;
class TChartValuesModel;
class TComputedChart;
class TIndexAnalysis;
class QTableView;
class TChartDelegate;
class TChartModel;

// The whole strategy chart in a window of its own beside the table, with this run's answers
// on it. It is not modal: the drill goes on while it is open, and it follows every answer.
// Its place is kept in config.ini in a section of its own, [Chart]: Left and Top of the
// frame, Width and Height of the window's inside.
//
// With a chart computed for the table's rules it has a third view, Values: each cell's best
// play with its margin over the next best, every value in the cell's tooltip and what a
// screen reader reads, and a mark on the cells the classic chart plays otherwise. With the
// classic chart that view is unavailable, and says why.
class TfrmChart : public QWidget
{
    Q_OBJECT

public:
    // `config`: the main window's, whose config.ini keeps the chart's place too.
    TfrmChart(TChartModel *model, const TConfigLocation &config, QWidget *owner);

    QTableView *gridChart;
    QRadioButton *rbtResults;
    QRadioButton *rbtTimes;
    QRadioButton *rbtValues;
    QLabel *lblNote = nullptr;
    QLabel *lblIndices = nullptr;   // the index plays' note, insurance among them; hidden without them

    // The chart in force when it is computed for a set of rules; null for the classic chart.
    void SetComputedChart(std::shared_ptr<const TComputedChart> chart);
    const TComputedChart *ComputedChart() const;

    // The index plays the drill plays (dealing from a shoe, playing the index plays); null for
    // none, and the window is then as it is without them. With them every cell that has one
    // is marked in every view, its tooltip and what a screen reader reads end with each of
    // them, the Values view shows the index in the cell, and a legend under the chart
    // explains the marks and gives the insurance index, which has no cell. Once the window
    // has opened, it grows by the legend's height as the index plays come, and gives it back
    // as they go.
    void SetIndexPlays(std::shared_ptr<const TIndexAnalysis> indices);
    const TIndexAnalysis *IndexPlays() const;

    // The fewest rows the window shows on a screen too low for the whole card.
    static constexpr int LeastRows = 8;
    // Room between the table and the chart beside it.
    static constexpr int Spacing = 8;

    // Shows the window where it was last closed, or beside `beside` the first time (right of
    // it, or left where that hides less of it), wholly on a screen. Escape closes it.
    void ShowBeside(QWidget *beside);
    void SavePlacement();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowView();
    void ShowSurrenderLegend();
    void ShowIndexLegend();
    int NaturalHeight();

    const TConfigLocation m_config;
    TChartDelegate *m_delegate;
    TChartValuesModel *m_values;
    TChartModel *m_model;
    QList<QWidget *> m_resultsOnly;   // the legend of the answers and times
    QList<QWidget *> m_valuesOnly;    // the legend of the values
    QList<QWidget *> m_surrenderLegend;   // R: with the values, or where a cell is Surrender
    QList<QWidget *> m_indexLegend;       // the index marks and note: with index plays
    bool m_placed = false;
    int m_legendGrowth = 0;   // the height the index legend added to the window's

};
