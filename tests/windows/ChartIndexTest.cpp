// The chart window with the index plays of the default table (6 decks, the dealer standing on
// soft 17, double after split): every cell that has one marked in every view and no other,
// each of its sentences in the cell's tooltip and in what a screen reader reads, the index in
// the Values view, the insurance index under the chart, and without index plays the window
// pixel for pixel as it was.

#include "coach/ChartRows.h"
#include "coach/ComputedChart.h"
#include "coach/IndexAnalysis.h"
#include "coach/PlayNames.h"
#include "progress/ChartModel.h"
#include "ui/windows/ChartDelegate.h"
#include "ui/windows/ChartForm.h"
#include "ui/windows/ChartValuesModel.h"

#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One analysis for the whole run: it takes a second or so in a debugging build.
std::shared_ptr<const TIndexAnalysis> DefaultTable()
{
    static const auto indices = std::make_shared<const TIndexAnalysis>(TIndexAnalysis::Compute(TRules()));
    return indices;
}

std::shared_ptr<const TComputedChart> DefaultChart()
{
    static const auto chart = std::make_shared<const TComputedChart>(DefaultTable()->Chart());
    return chart;
}

int Hard(int total) { return total - 5; }
int Pair(int card) { return card == 1 ? ChartRows::AcesRow : ChartRows::FirstPairRow + card - 2; }
int Column(int upcard) { return ChartRows::ColumnOfUpcard(upcard); }

QList<TIndexPlay> PlaysOf(const TIndexAnalysis &indices, int row, int column)
{
    QList<TIndexPlay> plays;
    for (const TIndexPlay &play : indices.Plays()) {
        if (play.row == row && play.column == column)
            plays << play;
    }
    return plays;
}

enum TView { Results, Times, Values };

// A chart window in a view, with a few answers on it: misses (a red frame) on 16 v 10 and on
// 12 v 2, slow answers on 11 v A, and one right answer on a cell with no index play.
struct TWindow {
    QTemporaryDir folder;
    TChartModel source{TStrategyChart::Basic()};
    TfrmChart form{&source, TConfigLocation::In(folder.path()), nullptr};

    explicit TWindow(TView view)
    {
        for (int answer = 0; answer < 5; ++answer) {
            source.Add({Hard(16), Column(10)}, answer == 0, 1500);
            source.Add({Hard(12), Column(2)}, false, 800);
            source.Add({Hard(11), Column(1)}, true, 4200);
        }
        source.Add({Hard(17), Column(6)}, true, 900);
        form.SetComputedChart(view == Values ? DefaultChart() : nullptr);
        form.rbtTimes->setChecked(view == Times);
        form.rbtValues->setChecked(view == Values);
        form.ShowBeside(nullptr);
    }

    QImage Grab() { return form.grab().toImage(); }
    TChartDelegate *Delegate() const { return qobject_cast<TChartDelegate *>(form.gridChart->itemDelegate()); }
    QModelIndex Cell(int row, int column) const { return form.gridChart->model()->index(row, column); }
};

void AddViews()
{
    QTest::addColumn<int>("view");
    QTest::newRow("results") << int(Results);
    QTest::newRow("times") << int(Times);
    QTest::newRow("values") << int(Values);
}

} // namespace

class ChartIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void marksTheCellsWithIndexPlays_data();
    void marksTheCellsWithIndexPlays();
    void cellReadsItsIndexPlays_data();
    void cellReadsItsIndexPlays();
    void indexWords_data();
    void indexWords();
    void valuesViewShowsTheIndex();
    void legendTellsTheMarksAndInsurance_data();
    void legendTellsTheMarksAndInsurance();
    void withoutIndexPlaysTheWindowIsAsBefore_data();
    void withoutIndexPlaysTheWindowIsAsBefore();
};

void ChartIndexTest::marksTheCellsWithIndexPlays_data()
{
    AddViews();
}

void ChartIndexTest::marksTheCellsWithIndexPlays()
{
    QFETCH(int, view);
    const auto indices = DefaultTable();
    TWindow window{TView(view)};
    window.form.SetIndexPlays(indices);
    QCOMPARE(window.form.IndexPlays(), indices.get());
    const QImage shown = window.form.gridChart->viewport()->grab().toImage();
    TChartDelegate *delegate = window.Delegate();
    QVERIFY(delegate);

    int marked = 0;
    int standard = 0;
    for (int row = 0; row < ChartRows::RowCount; ++row) {
        for (int column = 0; column < ChartRows::ColumnCount; ++column) {
            const QString cell = ChartRows::RowLabel(row) + QStringLiteral(" v ") + ChartRows::ColumnLabel(column);
            const QList<TIndexPlay> plays = PlaysOf(*indices, row, column);
            bool ofTheStandardSets = false;
            for (const TIndexPlay &play : plays)
                ofTheStandardSets = ofTheStandardSets || TIndexAnalysis::SetOf(play) != isOther;
            const TChartDelegate::TIndexMark expected = plays.isEmpty() ? TChartDelegate::NoIndex
                                                        : ofTheStandardSets ? TChartDelegate::StandardIndex
                                                                            : TChartDelegate::OtherIndex;
            const QModelIndex index = window.Cell(row, column);
            QStyleOptionViewItem option;
            option.font = window.form.gridChart->font();
            option.rect = window.form.gridChart->visualRect(index);
            QVERIFY2(QRect(QPoint(0, 0), shown.size()).contains(option.rect), qPrintable(cell));
            const TChartDelegate::TCellLayout layout = delegate->Layout(option, index);
            QVERIFY2(layout.indexMark == expected, qPrintable(cell));

            // As painted: the mark's corner pixel in the mark's colour, and its middle too
            // where it is filled.
            const QPoint corner = option.rect.topLeft() + QPoint(layout.frame, layout.frame);
            const QRgb ink = TChartDelegate::IndexColour().rgb();
            QVERIFY2((shown.pixel(corner) == ink) == (expected != TChartDelegate::NoIndex), qPrintable(cell));
            QVERIFY2((shown.pixel(corner + QPoint(1, 1)) == ink) == (expected == TChartDelegate::StandardIndex),
                     qPrintable(cell));
            marked += expected != TChartDelegate::NoIndex;
            standard += expected == TChartDelegate::StandardIndex;
        }
    }
    // The standard eighteen without insurance, each in a cell of its own.
    QCOMPARE(standard, 17);
    QVERIFY(marked > standard);
}

void ChartIndexTest::cellReadsItsIndexPlays_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("published");   // how the published index reads; empty for none

    // The standard eighteen play these, whatever the index the analysis finds.
    struct TCell {
        const char *name;
        int row;
        int column;
        const char *published;
    };
    const TCell cells[] = {
        {"16 v 10", Hard(16), Column(10), "16 v 10: stand from true count "},
        {"12 v 4", Hard(12), Column(4), "12 v 4: hit at true count "},
        {"10,10 v 5", Pair(10), Column(5), "10,10 v 5: split from true count "},
        {"9 v 2", Hard(9), Column(2), "9 v 2: double from true count "},
        {"17 v 6, none", Hard(17), Column(6), ""},
        {"5 v 2, none", Hard(5), Column(2), ""},
    };
    const std::pair<const char *, TView> views[] = {{"results", Results}, {"times", Times}, {"values", Values}};
    for (const auto &[viewName, view] : views) {
        for (const TCell &cell : cells)
            QTest::addRow("%s, %s", viewName, cell.name)
                << int(view) << cell.row << cell.column << QString::fromLatin1(cell.published);
    }
}

void ChartIndexTest::cellReadsItsIndexPlays()
{
    QFETCH(int, view);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, published);
    const auto indices = DefaultTable();
    TWindow window{TView(view)};
    const QModelIndex cell = window.Cell(row, column);
    const QString before = cell.data(Qt::AccessibleTextRole).toString();
    QVERIFY(!before.isEmpty());

    window.form.SetIndexPlays(indices);
    const QString heard = cell.data(Qt::AccessibleTextRole).toString();
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), heard);
    const QList<TIndexPlay> plays = PlaysOf(*indices, row, column);
    QCOMPARE(plays.isEmpty(), published.isEmpty());
    if (plays.isEmpty()) {
        QCOMPARE(heard, before);
    } else {
        // The cell as before, then every index sentence of it.
        QVERIFY2(heard.startsWith(before), qPrintable(heard));
        QVERIFY2(heard.contains(QStringLiteral("Index play")), qPrintable(heard));
        for (const TIndexPlay &play : plays)
            QVERIFY2(heard.contains(TIndexAnalysis::Text(play)), qPrintable(heard));
        QVERIFY2(heard.contains(published), qPrintable(heard));
        QVERIFY2(heard.endsWith(QLatin1Char('.')), qPrintable(heard));
    }

    // And as before once the index plays are gone.
    window.form.SetIndexPlays(nullptr);
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), before);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), before);
    QVERIFY(!cell.data(TChartValuesModel::IndexSetRole).isValid());
    QVERIFY(!cell.data(TChartValuesModel::IndexTextRole).isValid());
}

void ChartIndexTest::indexWords_data()
{
    QTest::addColumn<int>("play");
    QTest::addColumn<int>("when");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");

    QTest::newRow("stand from +1 up") << int(cpStand) << int(iwAtLeast) << 1 << QStringLiteral("S\u22651");
    QTest::newRow("double from +0 up") << int(cpDouble) << int(iwAtLeast) << 0 << QStringLiteral("D\u22650");
    QTest::newRow("split from +10 up") << int(cpSplit) << int(iwAtLeast) << 10 << QStringLiteral("P\u226510");
    QTest::newRow("hit from -1 up") << int(cpHit) << int(iwAtLeast) << -1 << QStringLiteral("H\u2265-1");
    QTest::newRow("hit at -2 and below") << int(cpHit) << int(iwAtMost) << -2 << QStringLiteral("H\u2264-2");
    QTest::newRow("surrender at -10 and below") << int(cpSurrender) << int(iwAtMost) << -10
                                                << QStringLiteral("R\u2264-10");
    QTest::newRow("stand at +2 and below") << int(cpStand) << int(iwAtMost) << 2 << QStringLiteral("S\u22642");
}

void ChartIndexTest::indexWords()
{
    QFETCH(int, play);
    QFETCH(int, when);
    QFETCH(int, index);
    QFETCH(QString, shown);
    TIndexPlay deviation;
    deviation.row = Hard(16);
    deviation.column = Column(10);
    deviation.basic = play == cpHit ? cpStand : cpHit;
    deviation.play = TChartPlay(play);
    deviation.when = TIndexWhen(when);
    deviation.index = index;
    QCOMPARE(TChartValuesModel::IndexText(deviation), shown);

    // One play is one sentence; two are both, in their order.
    const QString sentence = TIndexAnalysis::Text(deviation);
    QCOMPARE(TChartValuesModel::WithIndexPlays(QStringLiteral("Hard 16 against 10: Hit; not dealt yet"), {deviation}),
             QStringLiteral("Hard 16 against 10: Hit; not dealt yet. Index play: ") + sentence + QLatin1Char('.'));
    TIndexPlay other = deviation;
    other.play = cpSurrender;
    other.index = index + 3;
    QCOMPARE(TChartValuesModel::WithIndexPlays(QStringLiteral("Hard 16 against 10: Hit."), {deviation, other}),
             QStringLiteral("Hard 16 against 10: Hit. Index plays: %1; %2.").arg(sentence, TIndexAnalysis::Text(other)));
    QCOMPARE(TChartValuesModel::WithIndexPlays(QStringLiteral("Hard 16 against 10: Hit."), {}),
             QStringLiteral("Hard 16 against 10: Hit."));
}

void ChartIndexTest::valuesViewShowsTheIndex()
{
    const auto indices = DefaultTable();
    TWindow window{Values};
    window.form.SetIndexPlays(indices);
    TChartDelegate *delegate = window.Delegate();
    QCOMPARE(delegate->View(), TChartDelegate::Values);

    int shownIndices = 0;
    for (int row = 0; row < ChartRows::RowCount; ++row) {
        for (int column = 0; column < ChartRows::ColumnCount; ++column) {
            const QModelIndex index = window.Cell(row, column);
            QStyleOptionViewItem option;
            option.font = window.form.gridChart->font();
            option.rect = window.form.gridChart->visualRect(index);
            const TChartDelegate::TCellLayout layout = delegate->Layout(option, index);
            const QList<TIndexPlay> plays = PlaysOf(*indices, row, column);
            const QString cell = ChartRows::RowLabel(row) + QStringLiteral(" v ") + ChartRows::ColumnLabel(column);
            // The chart's play stays the cell's letter and colour.
            QCOMPARE(index.data().toString(), PlayNames::Letter(DefaultChart()->Play(row, column)));
            if (plays.isEmpty()) {
                QCOMPARE(layout.result,
                         TChartValuesModel::MarginText(index.data(TChartValuesModel::MarginRole).toDouble()));
                continue;
            }
            // Of the cell's index plays, the one nearest a true count of zero, in the margin's place.
            const TIndexPlay *first = &plays.front();
            for (const TIndexPlay &play : plays)
                first = std::abs(play.index) < std::abs(first->index) ? &play : first;
            QVERIFY2(layout.result == TChartValuesModel::IndexText(*first), qPrintable(cell + QLatin1Char(' ') + layout.result));
            QVERIFY2(option.rect.contains(layout.resultInk), qPrintable(cell));
            ++shownIndices;
        }
    }
    QVERIFY(shownIndices >= 17);
    // Stand on 16 against 10 from some count up: it reads "S" and at least, as published.
    const QString sixteen = window.Cell(Hard(16), Column(10)).data(TChartValuesModel::IndexTextRole).toString();
    QVERIFY2(sixteen.startsWith(QStringLiteral("S\u2265")), qPrintable(sixteen));

    // Out of the Values view the margin and the index leave the cells; the marks stay.
    window.form.rbtResults->setChecked(true);
    QStyleOptionViewItem option;
    option.font = window.form.gridChart->font();
    const QModelIndex cell = window.Cell(Hard(13), Column(2));
    option.rect = window.form.gridChart->visualRect(cell);
    const TChartDelegate::TCellLayout layout = delegate->Layout(option, cell);
    QVERIFY(layout.result.isEmpty());
    QCOMPARE(layout.indexMark, TChartDelegate::StandardIndex);
}

void ChartIndexTest::legendTellsTheMarksAndInsurance_data()
{
    AddViews();
}

void ChartIndexTest::legendTellsTheMarksAndInsurance()
{
    QFETCH(int, view);
    const auto indices = DefaultTable();
    TWindow window{TView(view)};
    QVERIFY(window.form.lblIndices->isHidden());
    const QString note = window.form.lblNote->text();

    window.form.SetIndexPlays(indices);
    QVERIFY(!window.form.lblIndices->isHidden());
    QCOMPARE(window.form.lblNote->text(), note);
    const QString legend = window.form.lblIndices->text();
    // Insurance has no cell: its index is in the legend, and it is the published +3.
    int insurance = 0;
    for (const TIndexPlay &play : indices->Plays()) {
        if (play.IsInsurance()) {
            QVERIFY2(legend.contains(TIndexAnalysis::Text(play)), qPrintable(legend));
            ++insurance;
        }
    }
    QCOMPARE(insurance, 1);
    QVERIFY2(legend.contains(QStringLiteral("Insurance: take from true count +3 up")), qPrintable(legend));
    QVERIFY2(legend.contains(QStringLiteral("rounded down")), qPrintable(legend));
    // The Values view says what its cells' indices mean.
    QCOMPARE(legend.contains(QStringLiteral("\"S\u22651\": stand from true count +1 up")), view == Values);

    window.form.SetIndexPlays(nullptr);
    QVERIFY(window.form.lblIndices->isHidden());
    QVERIFY(!window.form.IndexPlays());
}

void ChartIndexTest::withoutIndexPlaysTheWindowIsAsBefore_data()
{
    AddViews();
}

void ChartIndexTest::withoutIndexPlaysTheWindowIsAsBefore()
{
    QFETCH(int, view);
    TWindow window{TView(view)};
    const QSize size = window.form.size();
    const QSize hint = window.form.sizeHint();
    QCOMPARE(size, hint);
    const QImage before = window.Grab();

    // The legend comes with as much height, so the card keeps all its rows.
    window.form.SetIndexPlays(DefaultTable());
    QCOMPARE(window.form.width(), size.width());
    QVERIFY(window.form.height() > size.height());
    QTRY_COMPARE(window.form.sizeHint(), window.form.size());
    QVERIFY(window.Grab() != before);

    window.form.SetIndexPlays(nullptr);
    QCOMPARE(window.form.size(), size);
    QTRY_COMPARE(window.form.sizeHint(), hint);
    QCOMPARE(window.Grab(), before);

    // A window never given index plays looks the same: null is the default.
    TWindow fresh{TView(view)};
    QCOMPARE(fresh.Grab(), before);
}

QTEST_MAIN(ChartIndexTest)
#include "ChartIndexTest.moc"
