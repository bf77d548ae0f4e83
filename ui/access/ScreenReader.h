#pragma once

#include "coach/DrillMode.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QWidget;
class TAnnouncer;
class TCard;

// The main window's controls a screen reader is told about, as the window gives them.
struct TScreenReaderWidgets {
    QWidget *window = nullptr;           // takes the Alt+P, Alt+D that stand in for a disabled Split, Double
    QWidget *client = nullptr;           // holds the spoken status
    TCard *first = nullptr;              // the player's cards and the dealer's upcard
    TCard *second = nullptr;
    TCard *upcard = nullptr;
    QLabel *totalLabel = nullptr;        // the score fields and the labels that name them
    QLineEdit *totalField = nullptr;
    QLabel *correctLabel = nullptr;
    QLineEdit *correctField = nullptr;
    QLabel *accuracyLabel = nullptr;
    QLineEdit *accuracyField = nullptr;
    QPushButton *hit = nullptr;          // the answer buttons
    QPushButton *stand = nullptr;
    QPushButton *doubleDown = nullptr;
    QPushButton *split = nullptr;
    QPushButton *surrender = nullptr;    // shown only where the rules offer surrender
    QCheckBox *showCount = nullptr;      // the running count: its box, its label, its reset
    QLabel *count = nullptr;
    QAction *resetCount = nullptr;
};

// What a blind player hears from the main window, beside what Qt says on its own.
//
// - Names: the cards say whose they are ("Your first card: 10 of Clubs", "Dealer's upcard:
//   ..."), the score fields are named by their labels and their labels carry the value
//   ("Total Hands Played: 3"), so that a screen reader reads label first, value after.
// - The hand on the table is the answer buttons' description, read with the focused button
//   and by the screen reader's "where am I"; the running count is the count box's.
// - The spoken status (TAnnouncer) says, in one message per event, what a sighted player
//   sees change: the flash, the count and the next hand after every deal; an answer that
//   cannot be given (Alt+P on a hand that is no pair, Alt+D on a hand the rules allow no
//   double); a drill or lesson switched.
//
// The window calls HandDealt() at the end of every deal, Flash() when it shows "Correct!" or
// "Too slow!" and DrillSwitched() once a drill entry has switched the drill mode; the rest
// follows the controls' own signals. Messages of one event are gathered and spoken together
// once control is back in the event loop, because a screen reader cuts one spoken message
// short with the next.
class TScreenReader : public QObject
{
    Q_OBJECT

public:
    TScreenReader(const TScreenReaderWidgets &widgets, QObject *owner);
    ~TScreenReader() override;

    // `said`: where among what is being said the hand was dealt (Said() before the deal began),
    // when more was said while it was dealt; by default, here.
    void HandDealt(qsizetype said = -1);
    qsizetype Said() const { return m_said.size(); }
    // The Surrender button, once the window has made it.
    void SetSurrender(QPushButton *surrender);
    void Flash(const QString &text);
    // Says `text` too in the event's message (the shoe's round, its questions and their
    // grades): after the flash, and before or after the hand dealt in the same event as it was
    // said before or after the deal.
    void Say(const QString &text);
    // Says the drill entry's switch: "Soft hands only on.", "Lesson 3 off.", "Drill my mistakes
    // on.": what was switched on, or else what was switched off.
    void DrillSwitched(const TDrillMode &before, const TDrillMode &after);

    // "Your cards: 10 of Clubs, 2 of Hearts. Dealer shows 9 of Spades."
    QString HandText() const;

    TAnnouncer *Announcer() const { return m_announcer; }

    // Speaks what is pending now rather than from the event loop.
    void Flush();

    static QString SplitRefused();
    static QString DoubleRefused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Schedule();
    void NameScores();
    std::array<std::pair<QLabel *, QLineEdit *>, 3> Scores() const;
    void Switched(const QString &name, bool on);
    void SayWhenNoWindowIsOpen();

    TScreenReaderWidgets m_widgets;
    TAnnouncer *m_announcer;
    // A disabled button takes no access key: while it is disabled, its refusal stands in.
    struct TRefusal
    {
        QPushButton *button;
        QShortcut *shortcut;
    };
    std::array<TRefusal, 2> m_refusals;
    QString m_flash;
    QStringList m_said;     // said after the flash, in turn
    qsizetype m_handAt = 0; // where among them the hand was dealt
    QStringList m_switches;   // drill switches waiting for a lesson's introduction to close
    bool m_handPending = false;
    bool m_scheduled = false;
    int m_deals = 0;
};
