#pragma once

// The table's half of dealing from a shoe: the shoe itself (made from the window's random
// source), the discard tray beside the table, the rest of each round played out card by card
// at the settings' pace, and the count questions asked in a small field on the table.
//
// A round, as the window plays it:
//   Deal() draws the player's two cards and the upcard;
//   with an Ace up (InsuranceOffered()), AnswerInsurance() grades "Insurance?";
//   Answer() grades the player's play at the true count of the deal and starts showing the
//   rest of the round: one card a tick of PaceTimer() (all at once with pace 0), each one
//   written on the table, spoken, and put in the tray as it is shown;
//   once every card is shown, a count check that is due asks "Running count?" and then
//   "True count?" in the prompt field (Enter answers; a text that is no count is said so and
//   asked again); then the round ends on the shoe (reshuffled at the cut card) and
//   RoundOver() is signalled.
// A new Deal() while the round is still being shown shows the rest of it at once; while a
// question waits for its answer, nothing is dealt.

#include "coach/CountAt.h"
#include "coach/CountCheck.h"
#include "coach/PlayBook.h"
#include "coach/ShoeCard.h"
#include "coach/ShoeRound.h"
#include "platform/ShoeSettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class TDiscardTray;
class TIndexAnalysis;
class TRandomSource;
class TShoe;
class TShoeRandom;
class TTimer;
class QWidget;

class TShoeTable : public QObject
{
    Q_OBJECT

public:
    // `table`: the widget the tray, the round and the prompt are placed on; `random` must
    // outlive this. Nothing is shown until SetShoe().
    TShoeTable(QWidget *table, TRandomSource &random);
    ~TShoeTable() override;

    // Deals from a shoe of `decks` with these options: a new shoe when the decks change (or
    // none was made), else the penetration takes effect at the next shuffle. Shows the tray.
    void SetShoe(int decks, const TShoeOptions &options);
    // Puts the shoe away and hides what it showed.
    void Stop();
    bool On() const { return bool(m_shoe); }

    struct TDealt
    {
        TShoeCard first;
        TShoeCard second;
        TShoeCard upcard;
    };
    // The next hand from the shoe; nothing while a count question waits or with no shoe.
    std::optional<TDealt> Deal();
    // The hand dealt and not yet answered.
    const std::optional<TDealt> &Dealt() const { return m_dealt; }
    // The count the hand's answers are graded at: every card seen once it was dealt.
    const TCountAt &CountAtDeal() const { return m_countAtDeal; }

    bool InsuranceOffered() const { return m_dealt && m_dealt->upcard.value == 1; }
    // "Insurance?" answered: graded at the deal's count by the insurance index.
    TCountCheck::TInsurance AnswerInsurance(const TIndexAnalysis &indices, bool took);

    // The player's play of the dealt hand: graded by `book` at the deal's count; the rest of
    // the round is then played out by it and shown. Nothing when no hand waits for an answer.
    std::optional<TPlayBook::TDecision> Answer(const TPlayBook &book, TChartPlay answer);

    // Cards of the played-out round still to be shown.
    bool Showing() const { return m_shown < m_steps.size(); }
    // The question waiting for its answer: "Running count?", "True count?", or empty.
    QString Question() const;
    // An answer to the question (what Enter in the prompt field sends).
    void AnswerQuestion(const QString &text);

    // The cards seen since the shuffle as the table shows them: those dealt and those of the
    // played-out round shown so far.
    int CardsShown() const { return m_cardsShown; }
    // The Hi-Lo running count of those cards: what Show Running Count shows with the shoe.
    int RunningCountShown() const { return m_runningShown; }
    // The round's cards as written on the table, one line each; until the dealt hand is
    // answered, the round before stays in view above it.
    QString RoundText() const;
    // A line shown above the round until the next hand is dealt ("Working out ..."); empty: none.
    void ShowNote(const QString &note);

    TShoe *Shoe() const { return m_shoe.get(); }
    const TCountCheck &CountCheck() const { return m_check; }
    TDiscardTray *Tray() const { return m_tray; }
    QLabel *RoundLabel() const { return m_round; }
    QLabel *PromptLabel() const { return m_promptLabel; }
    QLineEdit *PromptEdit() const { return m_prompt; }
    TTimer *PaceTimer() const { return m_pace; }

    // The part of the table the tray, the round and the prompt are laid out in: the tray at
    // its top right, the round beside the tray, the prompt along its foot. Until one is set,
    // the whole table (followed as it is resized).
    void SetRoom(const QRect &room);
    QRect Room() const;
    // The row along the room's foot where the prompt is asked.
    QRect PromptRow() const;

    // "Dealer draws the 5 of Hearts.": one step of a played-out round as written and spoken.
    static QString StepText(const TShoeRound::TStep &step, bool severalHands);
    // Said when the cards go back in the shoe; each half deck more in the tray is said too
    // ("Discard tray: about 2 and a half decks played.").
    static QString ShuffledText();

protected:
    // Keeps the tray, the round and the prompt in place as the table is resized.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void Speak(const QString &text);
    // A count question answered, graded (`running`: "Running count?", else "True count?"),
    // `milliseconds` after it was asked.
    void CountChecked(bool running, const TCountCheck::TGrade &grade, int milliseconds);
    // A card was shown or put away (the tray and the running count shown follow).
    void CardsShownChanged();
    // The tray, the round and the prompt were laid out again (Room()).
    void Placed();
    // The round is over on the shoe; the next hand may be dealt.
    void RoundOver();

private:
    enum TAsking : quint8 { akNone, akRunning, akTrue };

    void ShowNextStep();
    void ShowRest();
    void RoundShown();
    void Ask(TAsking asking);
    void EndRound();
    void UpdateTray();
    void Place();
    void ShowRound();
    QStringList Lines() const;   // the note, the round before and this round's

    QWidget *m_table;
    std::unique_ptr<TShoeRandom> m_random;
    std::unique_ptr<TShoe> m_shoe;
    TShoeOptions m_options;
    TCountCheck m_check;
    std::optional<TDealt> m_dealt;
    TCountAt m_countAtDeal;
    QList<TShoeRound::TStep> m_steps;
    qsizetype m_shown = 0;
    bool m_severalHands = false;
    bool m_roundOpen = false;   // cards drawn for a round not yet ended on the shoe
    int m_cardsShown = 0;
    int m_runningShown = 0;
    QElapsedTimer m_askedAt;
    QStringList m_roundLines;
    QString m_note;
    QStringList m_lastRound;   // the round before, shown above the dealt hand until it is answered
    TAsking m_asking = akNone;

    TDiscardTray *m_tray;
    QLabel *m_round;
    QLabel *m_promptLabel;
    QLineEdit *m_prompt;
    TTimer *m_pace;
    QRect m_room;   // null: the whole table
    QRect m_roundRoom;   // where the round's lines may go
};
