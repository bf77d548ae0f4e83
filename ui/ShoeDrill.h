#pragma once

// The drill dealt from a shoe (Game > Deal from a Shoe): the window's hands come from a
// shuffled shoe of the rules' decks instead of independent cards, every card that leaves it
// is seen (the rest of each round is played out on the table, TShoeTable), the running count
// shown is that of the cards seen since the shuffle, an Ace up first asks "Insurance?", and
// with "Play the index plays" ticked the play is graded by the chart in force plus its
// deviations at the shoe's true count (TPlayBook).
//
// How the window uses it, with the shoe on:
//   Deal() gives the next hand, or nothing while the last round is still shown, a count
//   question waits or the rules' index analysis is being worked out; DealDue() follows as
//   soon as a hand can be dealt, and the window deals then.
//   While insurance is asked (InsuranceWaiting()) the play waits; HandWaiting() says when a
//   play may be given, and HandWaitingChanged() when that changes.
//   Answer() grades the play and starts the rest of the round.
// The count checks and insurance answers are kept in the progress history here; a wrong one
// is explained through Explain(), as a wrong play is.
//
// The analysis is the rules' (the classic chart plays the default table's, as TPlayBook
// says), computed once a run off the window's thread (TIndexComputer).

#include "coach/Chart.h"
#include "coach/CountCheck.h"
#include "coach/PlayBook.h"
#include "progress/HistoryCountAnswer.h"
#include "ui/ShoeTable.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QWidget;
class TIndexAnalysis;
class TIndexComputer;
class TProgressKeeper;
class TRandomSource;
class TShoeKeeper;

class TShoeDrill : public QObject
{
    Q_OBJECT

public:
    // `table`: the window's client area, where the shoe's tray, round, prompt and the insurance
    // question are shown; `keeper`: the shoe settings; `progress`: where the counting answers
    // are kept. All of them, and `random`, must outlive the drill.
    TShoeDrill(QWidget *table, TShoeKeeper *keeper, TProgressKeeper *progress, TRandomSource &random);
    ~TShoeDrill() override;

    // Game > Deal from a Shoe (a tick).
    QAction *mnuGameDealFromShoe = nullptr;
    void mnuGameDealFromShoeClick(QObject *Sender = nullptr);

    // "Insurance?" with its two answers, shown on the table while it waits (made with the
    // table's widgets, the first time the shoe is put on: null until then).
    QLabel *lblInsurance = nullptr;
    QPushButton *btnInsuranceYes = nullptr;
    QPushButton *btnInsuranceNo = nullptr;

    bool On() const { return m_table && m_table->On(); }
    // Puts the shoe on the table or away, and ticks the entry; Switched() follows a change.
    void SetOn(bool on);

    // The chart in force: the shoe holds its rules' decks (6 with the classic chart), and the
    // index plays are its rules'. A shoe of other decks is a new shoe: true then (the hand
    // dealt from the old one is gone with it).
    bool SetChart(const TChart &chart);
    // The shoe settings were changed: they take effect (the penetration at the next shuffle).
    void OptionsChanged();

    // The next hand from the shoe; nothing while none can be dealt yet (DealDue() follows).
    std::optional<TShoeTable::TDealt> Deal();
    bool InsuranceWaiting() const { return m_insuranceWaiting; }
    // A hand is dealt, insurance (if asked) is answered, and the play may be given.
    bool HandWaiting() const { return On() && m_table->Dealt() && !m_insuranceWaiting; }
    // Where on the table the shoe shows its tray, round and questions (TShoeTable::SetRoom).
    void SetRoom(const QRect &room);
    // "Insurance?" answered: graded by the insurance index at the deal's count, kept, spoken.
    void AnswerInsurance(bool take);
    // The play of the dealt hand, graded at the deal's count; the round is then played out.
    std::optional<TPlayBook::TDecision> Answer(TChartPlay play);

    // With the index plays on, the hint row of the hand on the table at its deal's true count;
    // otherwise nothing (the chart's own row stands).
    std::optional<TChart::TRow> HintRow() const;
    // The Hi-Lo running count of every card seen since the shuffle.
    int RunningCount() const { return m_table ? m_table->RunningCountShown() : 0; }
    // The counts the dealt hand's answer is graded at, as the history keeps them.
    TShoeCount CountAtDeal() const;

    bool IndexPlays() const;
    // The analysis of the rules in force once it is worked out; null before.
    std::shared_ptr<const TIndexAnalysis> Indices() const;
    // How the play is graded now.
    TPlayBook Book() const;

    // The shoe's half of the table; null until the shoe is first put on.
    TShoeTable *Table() const { return m_table; }
    // Where the index analyses are worked out (its Ready() tells when one is kept).
    TIndexComputer *IndexComputer() const { return m_computer; }

    // What the table says while the analysis is worked out.
    static QString WorkingOut();

signals:
    void Switched(bool on);
    // A hand can be dealt now: the window deals it.
    void DealDue();
    void HandWaitingChanged();
    // The running count of the cards seen changed.
    void CountShown();
    // The index analysis of the rules in force is ready, or the index plays were switched.
    void IndexPlaysChanged();
    void Speak(const QString &text);
    // A wrong count or insurance answer, explained.
    void Explain(const QString &text);

private:
    void MakeTable();
    void ShowInsurance(bool show);
    void PlaceInsurance();
    void IndicesReady(const TRules &rules);
    void CountChecked(bool running, const TCountCheck::TGrade &grade, int milliseconds);
    int Decks() const;

    QWidget *m_tableWidget;
    TShoeKeeper *m_keeper;
    TProgressKeeper *m_progress;
    TRandomSource &m_random;
    TShoeTable *m_table = nullptr;
    TIndexComputer *m_computer;
    QRect m_room;
    TChart m_chart;
    bool m_dealDue = false;   // a deal was asked for while none could be given
    bool m_insuranceWaiting = false;
    std::optional<TShoeTable::TDealt> m_onTable;   // the last hand dealt, answered or not
    QElapsedTimer m_dealtAt;
};
