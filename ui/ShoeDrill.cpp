#include "ui/ShoeDrill.h"

#include "coach/IndexComputer.h"
#include "coach/Shoe.h"
#include "progress/ProgressTracker.h"
#include "ui/ProgressKeeper.h"
#include "ui/ShoeKeeper.h"
#include "ui/widgets/AnswerKeys.h"
#include "ui/widgets/ModalGuard.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {
constexpr int Spacing = 6;
constexpr int MinButtonWidth = 44;

int Elapsed(const QElapsedTimer &timer)
{
    return timer.isValid() ? int(std::min<qint64>(timer.elapsed(), INT_MAX)) : 0;
}
} // namespace

TShoeDrill::TShoeDrill(QWidget *table, TShoeKeeper *keeper, TProgressKeeper *progress, TRandomSource &random)
    : QObject(table)
    , m_tableWidget(table)
    , m_keeper(keeper)
    , m_progress(progress)
    , m_random(random)
    , m_computer(new TIndexComputer(this))
{
    setObjectName(QStringLiteral("ShoeDrill"));
    // D is free in the Game menu (S is Show Soft Hands Only's).
    mnuGameDealFromShoe = new QAction(QStringLiteral("&Deal from a Shoe"), this);
    mnuGameDealFromShoe->setObjectName(QStringLiteral("mnuGameDealFromShoe"));
    mnuGameDealFromShoe->setCheckable(true);
    // While a modal window of ours is open nothing here takes input, accessibility actions
    // included (ui/widgets/ModalGuard.h).
    connect(mnuGameDealFromShoe, &QAction::triggered, this, [this] {
        if (!TModalGuard::RefuseTrigger(mnuGameDealFromShoe))
            mnuGameDealFromShoeClick(mnuGameDealFromShoe);
    });

    // Ready comes on the computer's thread; the drill takes it on its own.
    connect(m_computer, &TIndexComputer::Ready, this, &TShoeDrill::IndicesReady, Qt::QueuedConnection);
}

TShoeDrill::~TShoeDrill() = default;

void TShoeDrill::MakeTable()
{
    // Made the first time the shoe is put on the table: until then the window holds nothing of it.
    QWidget *table = m_tableWidget;
    m_table = new TShoeTable(table, m_random);
    lblInsurance = new QLabel(QStringLiteral("Insurance?"), table);
    lblInsurance->setObjectName(QStringLiteral("lblInsurance"));
    lblInsurance->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    btnInsuranceYes = new QPushButton(QStringLiteral("&Yes"), table);
    btnInsuranceYes->setObjectName(QStringLiteral("btnInsuranceYes"));
    btnInsuranceYes->setAccessibleDescription(QStringLiteral("Insurance?"));
    btnInsuranceNo = new QPushButton(QStringLiteral("&No"), table);
    btnInsuranceNo->setObjectName(QStringLiteral("btnInsuranceNo"));
    btnInsuranceNo->setAccessibleDescription(QStringLiteral("Insurance?"));
    for (QWidget *widget : {static_cast<QWidget *>(lblInsurance), static_cast<QWidget *>(btnInsuranceYes),
                            static_cast<QWidget *>(btnInsuranceNo)})
        widget->hide();
    connect(btnInsuranceYes, &QPushButton::clicked, this, [this] {
        if (!TModalGuard::Busy())
            AnswerInsurance(true);
    });
    connect(btnInsuranceNo, &QPushButton::clicked, this, [this] {
        if (!TModalGuard::Busy())
            AnswerInsurance(false);
    });

    connect(m_table, &TShoeTable::Speak, this, &TShoeDrill::Speak);
    connect(m_table, &TShoeTable::CardsShownChanged, this, &TShoeDrill::CountShown);
    connect(m_table, &TShoeTable::Placed, this, &TShoeDrill::PlaceInsurance);
    connect(m_table, &TShoeTable::CountChecked, this, &TShoeDrill::CountChecked);
    connect(m_table, &TShoeTable::RoundOver, this, [this] {
        if (m_dealDue && !m_table->Showing() && m_table->Question().isEmpty() && Indices()) {
            m_dealDue = false;
            Q_EMIT DealDue();
        }
    });
    if (!m_room.isNull())
        m_table->SetRoom(m_room);
    TAnswerKeys::TakesTyping(m_table->PromptEdit());
    // Y and N answer insurance as the answer buttons' letters answer the hand.
    new TAnswerKeys(table->window(), {btnInsuranceYes, btnInsuranceNo}, {});
}

void TShoeDrill::SetRoom(const QRect &room)
{
    m_room = room;
    if (m_table)
        m_table->SetRoom(room);
}

QString TShoeDrill::WorkingOut()
{
    return QStringLiteral("Working out the index plays for these rules...");
}

void TShoeDrill::mnuGameDealFromShoeClick(QObject *)
{
    SetOn(!On());
}

int TShoeDrill::Decks() const
{
    return TShoe::DecksFor(m_chart.Rules());
}

void TShoeDrill::SetOn(bool on)
{
    mnuGameDealFromShoe->setChecked(on);
    if (on == On())
        return;
    m_dealDue = false;
    if (m_table)
        ShowInsurance(false);
    if (on) {
        if (!m_table)
            MakeTable();
        m_table->SetShoe(Decks(), m_keeper->ShoeOptions());
        Indices();   // worked out from now on, if it is not yet
    } else {
        m_table->Stop();
        m_onTable.reset();
    }
    Q_EMIT Switched(on);
    Q_EMIT IndexPlaysChanged();
    Q_EMIT CountShown();
}

bool TShoeDrill::SetChart(const TChart &chart)
{
    const int decks = Decks();
    m_chart = chart;
    if (!On())
        return false;
    Indices();
    const bool newShoe = Decks() != decks;
    if (newShoe) {
        m_onTable.reset();
        ShowInsurance(false);
        m_table->SetShoe(Decks(), m_keeper->ShoeOptions());
    }
    Q_EMIT IndexPlaysChanged();
    return newShoe;
}

void TShoeDrill::OptionsChanged()
{
    if (!On())
        return;
    m_table->SetShoe(Decks(), m_keeper->ShoeOptions());
    Q_EMIT IndexPlaysChanged();
}

bool TShoeDrill::IndexPlays() const
{
    return On() && m_keeper->ShoeOptions().indexPlays;
}

std::shared_ptr<const TIndexAnalysis> TShoeDrill::Indices() const
{
    return m_computer->Indices(m_chart.Rules().value_or(TRules{}));
}

TPlayBook TShoeDrill::Book() const
{
    return TPlayBook(m_chart, IndexPlays() ? Indices() : nullptr);
}

void TShoeDrill::IndicesReady(const TRules &rules)
{
    if (!(rules == m_chart.Rules().value_or(TRules{})))
        return;
    Q_EMIT IndexPlaysChanged();
    if (m_dealDue && On() && !m_table->Showing() && m_table->Question().isEmpty()) {
        m_dealDue = false;
        Q_EMIT DealDue();
    }
}

std::optional<TShoeTable::TDealt> TShoeDrill::Deal()
{
    if (!On())
        return std::nullopt;
    // Insurance and the index plays are graded by the analysis: no hand before it is kept.
    if (!Indices()) {
        m_dealDue = true;
        m_table->ShowNote(WorkingOut());
        Q_EMIT Speak(WorkingOut());
        return std::nullopt;
    }
    // The round before is shown to its end first, at its pace.
    if (m_table->Showing() || !m_table->Question().isEmpty()) {
        m_dealDue = true;
        Q_EMIT HandWaitingChanged();
        return std::nullopt;
    }
    ShowInsurance(false);
    const std::optional<TShoeTable::TDealt> dealt = m_table->Deal();
    if (!dealt) {
        m_dealDue = true;
        return dealt;
    }
    m_dealDue = false;
    m_onTable = dealt;
    m_dealtAt.start();
    if (m_table->InsuranceOffered())
        ShowInsurance(true);
    Q_EMIT HandWaitingChanged();
    return dealt;
}

void TShoeDrill::ShowInsurance(bool show)
{
    const bool was = m_insuranceWaiting;
    m_insuranceWaiting = show;
    PlaceInsurance();
    for (QWidget *widget : {static_cast<QWidget *>(lblInsurance), static_cast<QWidget *>(btnInsuranceYes),
                            static_cast<QWidget *>(btnInsuranceNo)})
        widget->setVisible(show);
    if (show) {
        btnInsuranceNo->setFocus();
        Q_EMIT Speak(lblInsurance->text());
    }
    if (show != was)
        Q_EMIT HandWaitingChanged();
}

void TShoeDrill::PlaceInsurance()
{
    const QRect row = m_table->PromptRow();
    lblInsurance->adjustSize();
    lblInsurance->move(row.left(), row.top() + (row.height() - lblInsurance->height()) / 2);
    int x = row.left() + lblInsurance->width() + Spacing;
    // As wide as their words: the row is the room's, beside the tray's foot.
    for (QPushButton *button : {btnInsuranceYes, btnInsuranceNo}) {
        const int width = std::max(MinButtonWidth, button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) + 20);
        button->setGeometry(x, row.top(), width, row.height());
        x += width + Spacing;
    }
}

void TShoeDrill::AnswerInsurance(bool take)
{
    if (!m_insuranceWaiting || !m_table->Dealt())
        return;
    const auto indices = Indices();
    if (!indices)
        return;
    const TCountCheck::TInsurance graded = m_table->AnswerInsurance(*indices, take);
    const TCountAt &count = m_table->CountAtDeal();
    m_progress->Tracker()->RecordInsurance(graded.take, take, Elapsed(m_dealtAt),
                                           TShoeCount{count.runningCount, count.TrueCount()});
    ShowInsurance(false);
    if (!graded.right)
        Q_EMIT Explain(graded.explanation);
}

std::optional<TPlayBook::TDecision> TShoeDrill::Answer(TChartPlay play)
{
    if (!HandWaiting())
        return std::nullopt;
    const TPlayBook book = Book();
    const std::optional<TShoeTable::TDealt> dealt = m_table->Dealt();
    const TCountAt count = m_table->CountAtDeal();
    std::optional<TPlayBook::TDecision> decision = m_table->Answer(book, play);
    if (decision && book.IndexPlays() && decision->index) {
        m_progress->Tracker()->RecordIndexPlay({dealt->first.value, dealt->second.value, dealt->upcard.value},
                                               decision->play, play, decision->play == play, Elapsed(m_dealtAt),
                                               TShoeCount{count.runningCount, count.TrueCount()});
    }
    Q_EMIT HandWaitingChanged();
    return decision;
}

std::optional<TChart::TRow> TShoeDrill::HintRow() const
{
    // The hand on the table: also once it is answered, while its message is read.
    if (!IndexPlays() || !m_onTable || !Indices())
        return std::nullopt;
    return Book().Row(m_onTable->first.value, m_onTable->second.value, m_table->CountAtDeal().TrueCount());
}

TShoeCount TShoeDrill::CountAtDeal() const
{
    if (!m_table)
        return {};
    const TCountAt &count = m_table->CountAtDeal();
    return TShoeCount{count.runningCount, count.TrueCount()};
}

void TShoeDrill::CountChecked(bool running, const TCountCheck::TGrade &grade, int milliseconds)
{
    const TCountAt &asked = m_table->CountCheck().Asked();
    m_progress->Tracker()->RecordCountCheck(running ? TCountKind::RunningCount : TCountKind::TrueCount, grade.expected,
                                            grade.given, milliseconds,
                                            TShoeCount{asked.runningCount, asked.TrueCount()});
    if (!grade.right)
        Q_EMIT Explain(grade.explanation);
}
