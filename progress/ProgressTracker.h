#pragma once

// What the program keeps of the user's answers beyond the design's scoreboard, without a
// window: this run's results on the chart, the drill of the user's mistakes and the history
// saved between runs. The main window calls it at a few marked places:
//   - Mark() where an answer is graded (with the window's own grade) or a hand times out,
//     before the window's own effects (the answer goes to the history file then), and Record()
//     after them (the chart takes it), so nothing the design fixes changes its order;
//   - Dealt() at the end of a deal, which starts the clock for the next answer, and DrillHand()
//     beside the other drill steps of a deal.
// It tells the window through signals; the window's half of it (ui/ProgressKeeper) offers the
// menu entries and the chart and progress windows.

#include "coach/DrillMode.h"
#include "progress/ChartModel.h"
#include "progress/HistoryStore.h"
#include "progress/MistakeDrill.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class TStrategyChart;

class TProgressTracker : public QObject
{
    Q_OBJECT

public:
    // `chart`: the plays shown on the chart and in the weakest cells.
    explicit TProgressTracker(const TStrategyChart &chart, QObject *parent = nullptr);
    ~TProgressTracker() override;

    // One graded answer or time-out, taken when it happens.
    struct TMark {
        qint64 serial = 0;  // counts the answers of this run
        TCardValues cards;
        TChartCell cell;
        int answer = -1;    // TChartPlay (Surrender too); -1 for a time-out
        bool right = false;
        int milliseconds = 0;
        QString mode;       // the drill mode's name for the history
        bool timed = false;
        bool mistakesDrill = false;   // given while the mistakes drill was on
        QDateTime at;
        QString rules;      // the rules in force when it was given (RulesKey())
        std::optional<TShoeCount> count;   // the shoe's counts, when dealt from one
    };
    // `right` is the window's own grade of `answer` (a time-out is never right); `count`, the
    // shoe's counts when the hand was dealt from one, is kept with the answer.
    TMark Mark(const TCardValues &cards, std::optional<TChartPlay> answer, bool right, const TDrillMode &mode,
               bool timed, std::optional<TShoeCount> count = std::nullopt);
    TMark Mark(const TCardValues &cards, TPlay answer, bool right, const TDrillMode &mode, bool timed,
               std::optional<TShoeCount> count = std::nullopt)
    {
        return Mark(cards, std::optional<TChartPlay>(TChartPlay(answer)), right, mode, timed, count);
    }
    // Takes the answer into the chart, after the window's own effects (the drill and the
    // history file have it from Mark()). A mistakes drill left with nothing to deal says so
    // (MistakesRetired) once the answer is taken.
    void Record(const TMark &mark);
    void Dealt();

    // A hand of a drilled cell, for the mistakes drill; `draw(n)` gives a number below n.
    // Nothing when the mode is no mistakes drill or nothing is left to drill.
    // The answers of the counting drills, each kept as an answer of its own kind under the rules
    // in force, saved on the history's thread in turn with the hands' answers (AnswerRecorded
    // follows). They count in the progress window's counting per day, never on the chart.
    // A count check, `kind` RunningCount or TrueCount: the right count, the one typed (nothing
    // when none was), and the shoe's counts when it was asked.
    void RecordCountCheck(TCountKind kind, int expected, std::optional<int> given, int milliseconds,
                          const TShoeCount &count);
    // Insurance with an Ace up: whether the insurance index at `count` takes it, and whether it
    // was taken (nothing: no answer in time).
    void RecordInsurance(bool take, std::optional<bool> took, int milliseconds, const TShoeCount &count);
    // An index play: the hand, the play the chart and the deviations at `count` call for, the
    // play given (nothing: timed out) and its grade.
    void RecordIndexPlay(const TCardValues &cards, TChartPlay expected, std::optional<TChartPlay> given, bool right,
                         int milliseconds, const TShoeCount &count);
    void RecordIndexPlay(const TCardValues &cards, TPlay expected, std::optional<TPlay> given, bool right,
                         int milliseconds, const TShoeCount &count)
    {
        RecordIndexPlay(cards, TChartPlay(expected), given ? std::optional<TChartPlay>(TChartPlay(*given)) : std::nullopt,
                        right, milliseconds, count);
    }
    // A deck counted down (Lessons > Count Down a Deck): the deck's time from its first card to
    // the answer, the running count of the cards shown and the one given.
    void RecordCountDown(qint64 milliseconds, int expected, int given);

    std::optional<TCardValues> DrillHand(const TDrillMode &mode, const std::function<int(int)> &draw) const;
    bool HasMistakes() const { return !m_drill.IsEmpty(); }

    // The history file: opened on the history's own thread when OpenHistoryLater() is called
    // (the window does so once it has painted for the first time), so neither start-up nor the
    // first answer waits for it. Without one no history is kept.
    void SetHistoryFile(const QString &fileName);
    bool HasHistoryFile() const { return !m_historyFile.isEmpty(); }
    QString HistoryFile() const { return m_historyFile; }
    bool HistoryTried() const { return m_historyTried; }
    void OpenHistoryLater();
    // Leaves the file closed until the history is first needed, then opens it as
    // OpenHistoryLater() does: for an answer to save, a report, a reset, the saved drill of
    // mistakes (WaitForSavedDrill()) or HistoryWanted(). Answers already waiting open it now.
    void OpenWhenNeeded();
    bool WaitsForFirstUse() const { return m_openOnUse && !m_historyTried && HasHistoryFile(); }
    // The user is about to use the history (a menu that holds its entries opens): a file that
    // waits for its first use is opened now, on the history's thread.
    void HistoryWanted();
    // The saved drill of mistakes is in the drill once this returns: a file that waits for its
    // first use is opened, and a drill still being read from the file is waited for, at most
    // `limit` (a file another program keeps locked for longer leaves this run's drill alone
    // until it comes).
    void WaitForSavedDrill(std::chrono::milliseconds limit);
    // Opens it now and waits for it; false when history is off, after the one message that
    // says why.
    bool OpenHistory();
    // Answers are written by the history's own thread as they are graded; SaveWaiting() waits
    // until every one given so far is in the file (or the history is off).
    bool HistoryOn();
    THistoryStore &History();
    void SaveWaiting();
    // The history is open or opening: answers go to it and a report can be asked of it.
    bool HistoryKept() const;
    // The progress report, read on the history's thread after every answer given so far is
    // saved, handed to `done` on this thread; at once, with `kept` false, when the history is off.
    void ReportLater(std::function<void(bool kept, const TProgressReport &report)> done);

    // Forgets every saved answer, the chart's results and the drill (ProgressReset), done in
    // turn on the history's thread: what was answered before goes with the rest, what is
    // answered meanwhile stays. When the saved file could not be reset, Message says so and
    // nothing is forgotten.
    void Reset();

    // The rules in force: TRules::Key() of the rules a computed chart is made for, or "classic"
    // (the default) for the classic chart. Each answer is saved with them, and the chart's
    // results, the mistakes drill and the progress report count only the answers given under
    // them: a change takes this run's answers under the new rules into the chart at once, and
    // reads the saved ones on the history's thread (the drill follows when they come).
    void SetRulesKey(const QString &key);
    QString RulesKey() const { return m_rulesKey; }

    TChartModel &Chart() { return m_chart; }
    const TMistakeDrill &Drill() const { return m_drill; }
    const TStrategyChart &Plays() const { return m_chart.Plays(); }
    void SetPlays(const TStrategyChart &chart) { m_chart.SetPlays(chart); }

signals:
    // The rules in force changed: the chart shows this run's answers under them; a report asked
    // from now on counts theirs.
    void RulesChanged();
    // Something the user must be told: a history file that cannot be kept, or reset.
    void Message(const QString &text);
    // The mistakes drill in force has retired its last cell.
    void MistakesRetired();
    // An answer went to the history: a report asked from now on holds it.
    void AnswerRecorded();
    // A fault turned the history off while the drill goes on (Message has said so).
    void HistoryOff();
    // The saved answers, the chart's results and the drill were forgotten.
    void ProgressReset();

private:
    // This run's answers, as much as the chart and the drill need to be made again for other rules.
    struct TGiven {
        qint64 serial = 0;
        QString rules;
        TChartCell cell;
        bool right = false;
        int milliseconds = 0;
    };
    void Opened(THistoryStore::TOpened opened, const TMistakeDrill &saved);
    void DrillLoaded(qint64 asked, const TMistakeDrill &saved);
    void MakeAgain(const QList<TGiven> &given);
    void ResetDone(THistoryStore::TReset reset);
    void ForgetAnswers();
    void Save(const TMark &mark);
    void SaveCount(THistoryCountAnswer answer);
    static THistoryAnswer ToHistory(const TMark &mark);

    TChartModel m_chart;
    TMistakeDrill m_drill;
    THistoryStore m_store;
    QString m_historyFile;
    bool m_historyTried = false;
    bool m_openOnUse = false;   // the file is opened when first needed (OpenWhenNeeded())
    QList<TMark> m_unsaved;   // answered before the history file was opened
    QList<THistoryCountAnswer> m_unsavedCounts;
    qint64 m_marked = 0;      // serial of the last answer marked, and of the last recorded
    qint64 m_recorded = 0;
    // A reset asked of the history and not yet done: the answers given meanwhile are kept.
    bool m_resetting = false;
    QList<TMark> m_sinceReset;
    QElapsedTimer m_dealt;
    QString m_rulesKey = THistoryStore::ClassicRules();
    QList<TGiven> m_given;        // this run's answers since the last reset, in order
    // The saved drill asked for the rules in force (0: none waits), and the answers given
    // under them since it was asked, which come after it.
    qint64 m_drillAsked = 0;
    qint64 m_drillAsks = 0;
    TMistakeDrill m_sinceAsked;
};
