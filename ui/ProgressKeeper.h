#pragma once

// The window's half of what the program keeps about the user's answers: the menu entries for
// the chart, the progress and the drill of mistakes, the chart and progress windows, and the
// question before progress is reset. The answers themselves, the drill and the history are the
// tracker's (progress/ProgressTracker.h), which the keeper owns and the main window calls.
//
// The keeper offers its entries; the main window places them in its menus and wires the
// mistakes drill's entry to its own drill switching. It opens the history (on the history's own
// thread) once the window's client area has painted for the first time, and waits for what is
// still being saved when the window closes. The progress window's report is read on the
// history's thread too, so neither opening it nor an answer given while it is open waits for
// the whole report.

#include "coach/Chart.h"
#include "coach/CountDown.h"
#include "platform/ConfigPlace.h"
#include "progress/ProgressTracker.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QAction;
class QWidget;
class TfrmChart;
class TfrmProgress;

class TProgressKeeper : public QObject
{
    Q_OBJECT

public:
    // `window`: the main window, owner of the chart and progress windows, whose close saves
    // what waits; `client`: its client area, whose first paint opens the history; `config`:
    // where the chart window keeps its place; `plays`: the chart's plays.
    TProgressKeeper(QWidget *window, QWidget *client, const TConfigLocation &config, const TStrategyChart &plays);
    ~TProgressKeeper() override;

    // Report > Show Chart..., Show Progress..., Reset Progress...; Lessons > Drill My Mistakes
    // (checkable, switched by the window).
    QAction *mnuReportShowChart = nullptr;
    QAction *mnuReportShowProgress = nullptr;
    QAction *mnuReportResetProgress = nullptr;
    QAction *mnuLessonDrillMistakes = nullptr;

    // What the main window tells the tracker of its drill, and asks of it, goes through these:
    // a hand dealt (the next answer's clock starts), an answer marked before the window's own
    // effects and taken after them, a hand of a drilled cell and whether any is left.
    void Dealt() { m_tracker->Dealt(); }
    TProgressTracker::TMark Mark(const TCardValues &cards, std::optional<TChartPlay> answer, bool right,
                                 const TDrillMode &mode, bool timed, std::optional<TShoeCount> count = std::nullopt)
    {
        return m_tracker->Mark(cards, answer, right, mode, timed, count);
    }
    void Record(const TProgressTracker::TMark &mark) { m_tracker->Record(mark); }
    std::optional<TCardValues> DrillHand(const TDrillMode &mode, const std::function<int(int)> &draw) const
    {
        return m_tracker->DrillHand(mode, draw);
    }
    // The saved mistakes count too: a history that waits for its first use is opened for them,
    // and one still being read is waited for (a moment; see SavedDrillPatience).
    bool HasMistakes()
    {
        m_tracker->WaitForSavedDrill(SavedDrillPatience);
        return m_tracker->HasMistakes();
    }
    // The chart in force: its plays on the chart, and its rules for what is saved and counted
    // (SetRulesKey).
    void SetChartInForce(const TChart &chart);

    // The tracker itself, for tests that look at what it holds.
    TProgressTracker *Tracker() const { return m_tracker; }

    // The history file. Once the window has painted for the first time its folder and header
    // are looked at (THistoryHeader): a history of this version waits to be opened until it is
    // first needed (an answer to save, Drill My Mistakes, Show or Reset Progress, or the menu
    // that holds one of them opening), so a run that needs none never loads SQLite; any other
    // file is opened then, so that a damaged, foreign, newer or read-only one is reported at
    // start and an older one is brought up to date. Neither start-up nor an answer waits for
    // it. Without one (as in tests that set none) no history is kept. OpenHistory() opens it
    // now and waits; SaveWaiting() waits until every answer given so far is in the file.
    void SetHistoryFile(const QString &fileName);
    bool OpenHistory() { return m_tracker->OpenHistory(); }
    // How long Drill My Mistakes waits at most for the saved drill being read.
    static constexpr std::chrono::milliseconds SavedDrillPatience{2000};
    bool HistoryOn() { return m_tracker->HistoryOn(); }
    THistoryStore &History() { return m_tracker->History(); }
    void SaveWaiting() { m_tracker->SaveWaiting(); }
    TChartModel &Chart() { return m_tracker->Chart(); }
    // The rules in force (TRules::Key(), or "classic" for the classic chart): answers are saved
    // with them, and the chart, the drill of mistakes and an open progress window count the
    // answers given under them, at once on a change.
    void SetRulesKey(const QString &key) { m_tracker->SetRulesKey(key); }
    const TMistakeDrill &Drill() const { return m_tracker->Drill(); }

    // A deck counted down (Lessons > Count Down a Deck): kept in the history with its time.
    void DeckCounted(const TCountDown::TAnswer &answer);

    void mnuReportShowChartClick(QObject *Sender = nullptr);
    void mnuReportShowProgressClick(QObject *Sender = nullptr);
    void mnuReportResetProgressClick(QObject *Sender = nullptr);

    TfrmChart *ChartForm() const;
    TfrmProgress *ProgressForm() const;

    // Asks before Reset Progress; a test answers in place of the question box.
    std::function<bool(const QString &question)> Ask;

signals:
    // Progress was reset: the chart's results and the drill are gone.
    void ProgressReset();
    // Something the user must be told: a history file that cannot be kept, or reset.
    void Message(const QString &text);
    // The mistakes drill in force has retired its last cell.
    void MistakesRetired();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void HistoryWanted();
    void RefreshProgress();
    void ShowReport(bool kept, const TProgressReport &report);

    QWidget *m_window;
    QWidget *m_client;
    const TConfigLocation m_config;
    TProgressTracker *m_tracker;
    bool m_openScheduled = false;
    // A report asked for the progress window and not yet come; one more wanted after it; the
    // window shown once it comes.
    bool m_reportAsked = false;
    bool m_reportAgain = false;
    bool m_showWhenReported = false;
    QPointer<TfrmChart> m_chartForm;
    QPointer<TfrmProgress> m_progressForm;
};
