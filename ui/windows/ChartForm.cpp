#include "ui/windows/ChartForm.h"

#include "platform/Logging.h"
#include "platform/Placement.h"
#include "platform/PlacementSettings.h"
#include "progress/ChartCells.h"
#include "coach/IndexAnalysis.h"
#include "coach/PlayNames.h"
#include "coach/TrueCount.h"
#include "progress/ChartModel.h"
#include "ui/widgets/OnScreen.h"
#include "ui/windows/ChartDelegate.h"
#include "ui/windows/ChartValuesModel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>


namespace {

QLabel *Swatch(QWidget *parent, const QColor &fill, const QColor &frame, int frameWidth, const QString &letter)
{
    QPixmap picture(22, 16);
    picture.fill(fill);
    QPainter painter(&picture);
    painter.setPen(frame);
    for (int ring = 0; ring < frameWidth; ++ring)
        painter.drawRect(QRect(0, 0, 21, 15).adjusted(ring, ring, -ring, -ring));
    if (!letter.isEmpty()) {
        QFont font = parent->font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(picture.rect(), Qt::AlignCenter, letter);
    }
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(picture);
    return label;
}

QLabel *EarSwatch(QWidget *parent)
{
    QPixmap picture(22, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 21, 15);
    const QPoint corner(20, 1);
    const int edge = TChartDelegate::MarkSize - 1;
    painter.setPen(TChartDelegate::MarkColour());
    painter.setBrush(TChartDelegate::MarkColour());
    painter.drawPolygon(QPolygon({corner, corner - QPoint(edge, 0), corner + QPoint(0, edge)}));
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(picture);
    return label;
}

QLabel *IndexSwatch(QWidget *parent, TChartDelegate::TIndexMark mark)
{
    QPixmap picture(22, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 21, 15);
    TChartDelegate::DrawIndexMark(&painter, QPoint(1, 1), mark);
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(picture);
    return label;
}

// What the Values view shows for an index play, in words: "S>=1": stand from true count +1 up.
QString IndexExample(TChartPlay play, TIndexWhen when, int index, const QString &words)
{
    TIndexPlay example;
    example.play = play;
    example.when = when;
    example.index = index;
    return QStringLiteral("\"%1\": %2").arg(TChartValuesModel::IndexText(example), words);
}

const QString ResultsNote = QStringLiteral("\"3/5\": 3 of 5 answers right in this run. Cells never dealt stay plain.");
const QString ValuesNote = QStringLiteral(
    "\"D +.012\": Double returns 0.012 of a unit more than the next best play. Every play's value is in the "
    "cell's tooltip.");
const QString NoValues = QStringLiteral(
    "Values come with a chart computed for your table's rules (Game > Rules...); the classic chart has none.");

} // namespace

TfrmChart::TfrmChart(TChartModel *model, const TConfigLocation &config, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , gridChart(new QTableView(this))
    , rbtResults(new QRadioButton(QStringLiteral("Right &answers"), this))
    , rbtTimes(new QRadioButton(QStringLiteral("Median &time"), this))
    , rbtValues(new QRadioButton(QStringLiteral("&Values"), this))
    , m_config(config)
    , m_delegate(new TChartDelegate(this))
    , m_values(new TChartValuesModel(model, this))
    , m_model(model)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Chart"));
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    setFont(font);

    gridChart->setObjectName(QStringLiteral("gridChart"));
    gridChart->setAccessibleName(QStringLiteral("Strategy chart"));
    gridChart->setAccessibleDescription(QStringLiteral(
        "The right play for every hand against every upcard, with the answers you gave in this run"));
    gridChart->setModel(m_values);
    gridChart->setItemDelegate(m_delegate);
    gridChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridChart->setSelectionMode(QAbstractItemView::NoSelection);
    gridChart->setTabKeyNavigation(false);
    gridChart->setShowGrid(true);
    gridChart->setWordWrap(false);
    gridChart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridChart->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (QHeaderView *header : {gridChart->horizontalHeader(), gridChart->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->setHighlightSections(false);
    }
    gridChart->horizontalHeader()->setDefaultSectionSize(46);
    gridChart->verticalHeader()->setDefaultSectionSize(20);
    gridChart->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridChart->verticalHeader()->setFixedWidth(QFontMetrics(font).horizontalAdvance(QStringLiteral("8 or less")) + 14);
    gridChart->horizontalHeader()->setFixedHeight(22);
    // The whole card without scrolling where the screen has room for it, and every column
    // always; on a screen too low for the card the rows scroll.
    const int frame = 2 * gridChart->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gridChart);
    gridChart->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    gridChart->setMinimumSize(
        gridChart->verticalHeader()->width() + TChartCells::ColumnCount * 46 + frame + scrollBar,
        gridChart->horizontalHeader()->height() + LeastRows * 20 + frame);

    rbtResults->setChecked(true);
    rbtResults->setAccessibleName(QStringLiteral("Show right answers"));
    rbtTimes->setAccessibleName(QStringLiteral("Show median answer time"));
    rbtValues->setAccessibleName(QStringLiteral("Show play values"));
    for (QRadioButton *view : {rbtResults, rbtTimes, rbtValues})
        connect(view, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ShowView();
        });
    // Escape closes the window, as it closes a dialog.
    auto *closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    closeKey->setContext(Qt::WindowShortcut);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(new QLabel(QStringLiteral("On the cells:"), this));
    switchRow->addWidget(rbtResults);
    switchRow->addWidget(rbtTimes);
    switchRow->addWidget(rbtValues);
    switchRow->addStretch(1);

    auto *plays = new QHBoxLayout;
    for (TPlay play : {plHit, plStand, plDouble, plSplit}) {
        plays->addWidget(Swatch(this, TChartDelegate::PlayColour(play), Qt::gray, 1, TChartCells::PlayLetter(play)));
        plays->addWidget(new QLabel(TChartCells::PlayName(play), this));
        plays->addSpacing(8);
    }
    m_surrenderLegend << Swatch(this, TChartDelegate::PlayColour(cpSurrender), Qt::gray, 1,
                                PlayNames::Letter(cpSurrender))
                      << new QLabel(PlayNames::Name(cpSurrender), this);
    for (QWidget *widget : std::as_const(m_surrenderLegend))
        plays->addWidget(widget);
    plays->addStretch(1);

    auto *marks = new QHBoxLayout;
    m_resultsOnly << Swatch(this, Qt::white, TChartDelegate::MissColour(), 3, QString())
                  << new QLabel(QStringLiteral("missed: the thicker, the more often"), this)
                  << Swatch(this, Qt::white, TChartDelegate::TimeColour(), 3, QString())
                  << new QLabel(QStringLiteral("slow: a pixel a second"), this);
    for (QWidget *widget : std::as_const(m_resultsOnly)) {
        marks->addWidget(widget);
        if (widget == m_resultsOnly.at(1))
            marks->addSpacing(8);
    }
    const QList<QWidget *> ear{EarSwatch(this), new QLabel(QStringLiteral("the classic chart plays it otherwise"), this)};
    for (QWidget *widget : ear)
        marks->addWidget(widget);
    m_valuesOnly << ear;
    marks->addStretch(1);

    auto *indexMarks = new QHBoxLayout;
    m_indexLegend << IndexSwatch(this, TChartDelegate::StandardIndex)
                  << new QLabel(QStringLiteral("index play: the standard eighteen or four surrenders"), this)
                  << IndexSwatch(this, TChartDelegate::OtherIndex)
                  << new QLabel(QStringLiteral("another index play"), this);
    for (QWidget *widget : std::as_const(m_indexLegend)) {
        indexMarks->addWidget(widget);
        if (widget == m_indexLegend.at(1))
            indexMarks->addSpacing(8);
    }
    indexMarks->addStretch(1);

    lblNote = new QLabel(ResultsNote, this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblIndices = new QLabel(this);
    lblIndices->setObjectName(QStringLiteral("lblIndices"));
    lblIndices->setWordWrap(true);
    m_indexLegend << lblIndices;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(switchRow);
    layout->addWidget(gridChart, 1);
    layout->addLayout(plays);
    layout->addLayout(marks);
    layout->addLayout(indexMarks);
    layout->addWidget(lblNote);
    layout->addWidget(lblIndices);

    // A chart for late surrender has R cells in every view; the classic chart has none.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { ShowSurrenderLegend(); });

    SetComputedChart(nullptr);
    SetIndexPlays(nullptr);
}

void TfrmChart::ShowSurrenderLegend()
{
    const bool shown = (rbtValues->isChecked() && m_values->ComputedChart()) || m_model->Plays().HasSurrender();
    for (QWidget *widget : std::as_const(m_surrenderLegend))
        widget->setVisible(shown);
}

void TfrmChart::SetComputedChart(std::shared_ptr<const TComputedChart> chart)
{
    const bool values = chart != nullptr;
    m_values->SetComputedChart(std::move(chart));
    rbtValues->setEnabled(values);
    rbtValues->setToolTip(values ? QString() : NoValues);
    rbtValues->setAccessibleDescription(values ? QString() : NoValues);
    if (!values && rbtValues->isChecked())
        rbtResults->setChecked(true);   // which shows the answers
    else
        ShowView();
}

const TComputedChart *TfrmChart::ComputedChart() const
{
    return m_values->ComputedChart();
}

void TfrmChart::SetIndexPlays(std::shared_ptr<const TIndexAnalysis> indices)
{
    const bool had = m_values->IndexPlays() != nullptr;
    const bool has = indices != nullptr;
    const int before = had != has && m_placed ? NaturalHeight() : 0;
    m_values->SetIndexPlays(std::move(indices));
    ShowView();
    if (had == has || !m_placed)
        return;   // before the window first opens, it opens at its size with the legend or without
    // The legend's lines come and go with as much height, so the card keeps the rows it shows.
    const int after = NaturalHeight();   // and the layout knows the legend is there or gone
    if (has) {
        const int height = this->height();
        resize(width(), height + std::max(0, after - before));
        if (isVisible())
            TOnScreen::Keep(this, nullptr);
        m_legendGrowth = std::max(0, this->height() - height);
    } else if (m_legendGrowth > 0) {
        resize(width(), height() - m_legendGrowth);
        m_legendGrowth = 0;
    }
    // The card at its new height now, without a scroll bar it needed only on the way.
    layout()->activate();
    gridChart->doItemsLayout();
}

int TfrmChart::NaturalHeight()
{
    layout()->invalidate();
    return sizeHint().height();
}

const TIndexAnalysis *TfrmChart::IndexPlays() const
{
    return m_values->IndexPlays();
}

void TfrmChart::ShowIndexLegend()
{
    const TIndexAnalysis *indices = m_values->IndexPlays();
    for (QWidget *widget : std::as_const(m_indexLegend))
        widget->setVisible(indices != nullptr);
    if (!indices) {
        lblIndices->clear();
        return;
    }
    // Insurance has no cell: its index is told here.
    QStringList lines;
    for (const TIndexPlay &play : indices->Plays()) {
        if (play.IsInsurance())
            lines << TIndexAnalysis::Text(play) + QLatin1Char('.');
    }
    if (lines.isEmpty())
        lines << QStringLiteral("Insurance: not taken at any true count from %1 to %2.")
                     .arg(TrueCount::Text(TIndexAnalysis::MinCount), TrueCount::Text(TIndexAnalysis::MaxCount));
    QString note = QStringLiteral("Index plays (Hi-Lo, %1): a marked cell's play changes with the true count, as "
                                  "its tooltip says.")
                       .arg(TrueCount::Convention());
    if (rbtValues->isChecked() && m_values->ComputedChart())
        note += QLatin1Char(' ')
                + IndexExample(cpStand, iwAtLeast, 1, QStringLiteral("stand from true count +1 up")) + QStringLiteral("; ")
                + IndexExample(cpHit, iwAtMost, -2, QStringLiteral("hit at true count -2 and below"))
                + QStringLiteral(", in place of the margin.");
    lines.prepend(note);
    lblIndices->setText(lines.join(QLatin1Char('\n')));
}

void TfrmChart::ShowView()
{
    const bool values = rbtValues->isChecked() && m_values->ComputedChart();
    m_delegate->SetView(values ? TChartDelegate::Values : rbtTimes->isChecked() ? TChartDelegate::Times
                                                                               : TChartDelegate::Results);
    m_values->SetShowValues(values);
    for (QWidget *widget : std::as_const(m_resultsOnly))
        widget->setVisible(!values);
    for (QWidget *widget : std::as_const(m_valuesOnly))
        widget->setVisible(values);
    ShowSurrenderLegend();
    ShowIndexLegend();
    lblNote->setText(values ? ValuesNote : ResultsNote);
    gridChart->viewport()->update();
}

void TfrmChart::ShowBeside(QWidget *beside)
{
    if (!m_placed) {
        m_placed = true;
        resize(sizeHint());
        const TStoredPlacement stored =
            PlacementSettings::Read(m_config.FileName(), QLatin1String(PlacementSettings::ChartSection));
        QPoint place = pos();
        if (stored.left && stored.top) {
            place = QPoint(*stored.left, *stored.top);
            const int width = stored.width.value_or(0);
            const int height = stored.height.value_or(0);
            if (width > 0 && height > 0 && width < QWIDGETSIZE_MAX && height < QWIDGETSIZE_MAX)
                resize(width, height);
        } else if (beside) {
            place = TOnScreen::Beside(beside, size(), Spacing);
        }
        // A stored place that no longer fits the screens there are (or a place beside a table
        // near the edge) is moved in, wholly onto a screen.
        TOnScreen::Place(this, place, size(), beside);
    } else if (!isVisible()) {
        TOnScreen::Keep(this, beside);
    }
    show();
    raise();
    activateWindow();
}

void TfrmChart::SavePlacement()
{
    // The main window reports its own placement file when it cannot write it; the chart's
    // place is a convenience and is only logged.
    if (!PlacementSettings::Write(m_config.FileName(), QLatin1String(PlacementSettings::ChartSection), pos(), size()))
        qCWarning(lcPlacement) << "chart window placement not saved to" << m_config.FileName();
}

void TfrmChart::closeEvent(QCloseEvent *event)
{
    SavePlacement();
    QWidget::closeEvent(event);
}
