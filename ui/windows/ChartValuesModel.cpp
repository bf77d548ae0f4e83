/*
 * Lays a computed chart's values and the index plays over the cells of the chart model, which
 * stays unchanged. Reading a cell has two layers: CellData answers from the computed chart while
 * the Values view is on and passes other requests to the source, then data adds the index plays
 * where the cell has some. SetIndexPlays sorts the plays by cell beforehand, so a read needs just
 * a lookup. A change made through the setters ends in Refresh, which has the views read the cells
 * again. The static functions make the texts.
 */
#include "ui/windows/ChartValuesModel.h"

#include "coach/ClassicChart.h"
#include "coach/PlayNames.h"
#include "progress/ChartCells.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The classic chart's play as the end of a sentence: "The classic chart hits."
QString ClassicSays(TChartPlay play)
{
    switch (play) {
    case cpHit: return QStringLiteral("The classic chart hits.");
    case cpStand: return QStringLiteral("The classic chart stands.");
    case cpDouble: return QStringLiteral("The classic chart doubles.");
    case cpSplit: return QStringLiteral("The classic chart splits.");
    case cpSurrender: return QStringLiteral("The classic chart surrenders.");
    }
    // Reached only by a value outside the enumeration; the sentence is then empty.
    return {};
}

} // namespace

TChartValuesModel::TChartValuesModel(TChartModel *source, QObject *parent)
    : QIdentityProxyModel(parent)
{
    // The proxy keeps the source's rows and columns one to one and does not take ownership of it.
    setSourceModel(source);
}

void TChartValuesModel::SetComputedChart(std::shared_ptr<const TComputedChart> chart)
{
    m_chart = std::move(chart);
    Refresh();
}

void TChartValuesModel::SetIndexPlays(std::shared_ptr<const TIndexAnalysis> indices)
{
    m_indices = std::move(indices);
    // The lists still hold the previous analysis's plays, so they are emptied even when the new
    // one is null.
    for (QList<TIndexPlay> &plays : m_cellPlays)
        plays.clear();
    if (m_indices) {
        for (const TIndexPlay &play : m_indices->Plays()) {
            if (!play.IsInsurance() && play.row < ChartRows::RowCount && play.column >= 0
                && play.column < ChartRows::ColumnCount)
                m_cellPlays[std::size_t(play.row * ChartRows::ColumnCount + play.column)].append(play);
        }
    }
    Refresh();
}

const QList<TIndexPlay> &TChartValuesModel::CellPlays(int row, int column) const
{
    // The result is a reference, so the empty list has to outlive the call.
    static const QList<TIndexPlay> none;
    if (row < 0 || row >= ChartRows::RowCount || column < 0 || column >= ChartRows::ColumnCount)
        return none;
    return m_cellPlays[std::size_t(row * ChartRows::ColumnCount + column)];
}

void TChartValuesModel::SetShowValues(bool showValues)
{
    // The window calls this on each refresh of its view; an unchanged setting should not make the
    // views read the whole chart again.
    if (m_showValues == showValues)
        return;
    m_showValues = showValues;
    Refresh();
}

void TChartValuesModel::Refresh()
{
    // An empty model has no valid corner cells to name. No roles are listed in the signal, which
    // means that any of them may have changed.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString TChartValuesModel::MarginText(double margin)
{
    // The margin is measured from the chart's own play, so it falls below zero if another play has
    // the higher value; that reads as no margin.
    const double shown = std::max(0.0, margin);
    // The limit lies where three decimals would round up to 1.000: 0.9994 gives "+.999", while
    // 0.9996 already takes two decimals and gives "+1.00".
    QString text = shown < 0.9995 ? QString::number(shown, 'f', 3) : QString::number(shown, 'f', 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return QLatin1Char('+') + text;
}

QString TChartValuesModel::ValueText(double value)
{
    const QString text = QString::number(value, 'f', 3);
    // Compares the rounded text, not the number, so -0.0004 loses its minus sign and 0.0004 gets
    // no plus.
    if (text == QLatin1String("0.000") || text == QLatin1String("-0.000"))
        return QStringLiteral("0.000");
    return value > 0 ? QLatin1Char('+') + text : text;
}

QString TChartValuesModel::CellText(const TComputedChart &chart, int row, int column)
{
    const TPlayValues &values = chart.CellValues(row, column);
    const TChartPlay best = chart.Play(row, column);
    const QList<TChartPlay> plays = values.ByValue();
    QString text = QStringLiteral("%1 against %2: %3")
                       .arg(TChartCells::RowName(row), TChartCells::ColumnName(column), PlayNames::Name(best));
    // Relies on ByValue putting the highest value first: the first play other than the best is the
    // next best. Double at 0.116 before Hit at 0.104 adds ", 0.012 over Hit"; a cell with a single
    // play adds nothing.
    for (TChartPlay next : plays) {
        if (next != best) {
            text += QStringLiteral(", %1 over %2")
                        .arg(QString::number(std::max(0.0, values.Value(best) - values.Value(next)), 'f', 3),
                             PlayNames::Name(next));
            break;
        }
    }
    QStringList each;
    for (TChartPlay play : plays)
        each << PlayNames::Name(play) + QLatin1Char(' ') + ValueText(values.Value(play));
    text += QStringLiteral(". ") + each.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (chart.DiffersFromClassic(row, column))
        text += QLatin1Char(' ') + ClassicSays(TChartPlay(ClassicChart::Play(row, column)));
    return text;
}

QString TChartValuesModel::IndexText(const TIndexPlay &play)
{
    return PlayNames::Letter(play.play) + (play.when == iwAtLeast ? QChar(0x2265) : QChar(0x2264))
           + QString::number(play.index);
}

QString TChartValuesModel::WithIndexPlays(const QString &text, const QList<TIndexPlay> &plays)
{
    if (plays.isEmpty())
        return text;
    QStringList sentences;
    for (const TIndexPlay &play : plays)
        sentences << TIndexAnalysis::Text(play);
    // The Values text already ends in a full stop, while a text from the source may not; this
    // avoids both a doubled and a missing one.
    return text + (text.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". "))
           + (plays.size() == 1 ? QStringLiteral("Index play: ") : QStringLiteral("Index plays: "))
           + sentences.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QVariant TChartValuesModel::data(const QModelIndex &index, int role) const
{
    // Worked out first because it is the answer in most branches and the text the index plays are
    // added to.
    const QVariant cell = CellData(index, role);
    if (!m_indices || !index.isValid())
        return cell;
    const QList<TIndexPlay> &plays = CellPlays(index.row(), index.column());
    if (plays.isEmpty())
        return cell;
    switch (role) {
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return WithIndexPlays(cell.toString(), plays);
    case IndexSetRole: {
        // One play from a standard set is enough to mark the cell as such; with several, the last
        // in the list decides.
        TIndexSet set = isOther;
        for (const TIndexPlay &play : plays) {
            if (play.set != isOther)
                set = play.set;
        }
        return int(set);
    }
    case IndexTextRole: {
        // The play the true count reaches first on its way from zero.
        const TIndexPlay *first = &plays.front();
        for (const TIndexPlay &play : plays) {
            // Compares distances from zero, so among 3, -1 and 2 the play at -1 is shown. On a
            // tie, as with -1 and 1, the earlier one in the list stays.
            if (std::abs(play.index) < std::abs(first->index))
                first = &play;
        }
        return IndexText(*first);
    }
    default:
        return cell;
    }
}

QVariant TChartValuesModel::CellData(const QModelIndex &index, int role) const
{
    // ShowValues is true only with a computed chart, so m_chart can be used without a check below.
    // Cells beyond the chart's rows and columns are left to the source.
    if (!ShowValues() || !index.isValid() || index.row() >= ChartRows::RowCount
        || index.column() >= ChartRows::ColumnCount)
        return QIdentityProxyModel::data(index, role);
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return PlayNames::Letter(m_chart->Play(row, column));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return CellText(*m_chart, row, column);
    case ChartPlayRole:
        return int(m_chart->Play(row, column));
    case MarginRole: {
        // The margin over the next best play; the best play is the chart's own.
        const TPlayValues &values = m_chart->CellValues(row, column);
        const TChartPlay best = m_chart->Play(row, column);
        // Marks that no other play was found; a cell with a single play then has a margin of 0.
        double next = -1e9;
        for (TChartPlay play : values.ByValue()) {
            if (play != best) {
                next = values.Value(play);
                break;
            }
        }
        // Not clamped here: a negative difference is passed on as it is, and MarginText turns it
        // into zero for display.
        return next > -1e9 ? values.Value(best) - next : 0.0;
    }
    case DiffersRole:
        return m_chart->DiffersFromClassic(row, column);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
