#pragma once

// Everything the window keeps about the user's answers beyond the design's scoreboard: the
// chart with this run's results on it, the drill of the user's mistakes, and the history saved
// between runs. The main window holds one keeper and calls it at a few marked places:
//   - Mark() where an answer is graded or a hand times out, before the window's own effects,
//     and Record() after them, so nothing the design fixes changes its order;
//   - Dealt() at the end of Deal, which starts the clock for the next answer, and
//     ShapeDrillHand() beside the other drill steps of Deal;
//   - DrillOff() wherever the other drills switch the lessons off.
// The menu entries are appended here to the window's Report and Lessons menus.

#include "progress/ChartModel.h"
#include "progress/HistoryStore.h"
#include "progress/MistakeDrill.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class TCard;
class TForm1;
class TfrmChart;
class TfrmProgress;

class TProgressKeeper : public QObject
{
    Q_OBJECT

public:
    explicit TProgressKeeper(TForm1 *form);
    ~TProgressKeeper() override;

    QAction *mnuReportShowChart = nullptr;
    QAction *mnuReportShowProgress = nullptr;
    QAction *mnuReportResetProgress = nullptr;
    QAction *mnuLessonDrillMistakes = nullptr;

    // The history file: opened once the window has painted for the first time, so start-up
    // is not kept waiting. Without one (as in tests that set none) no history is kept.
    void SetHistoryFile(const QString &fileName);
    // Opens it now; false when history is off, after the one message that says why.
    bool OpenHistory();
    // An answer is saved right after the answer's own effects are on screen, on the event
    // loop's next turn (SaveWaiting()); these first save whatever is still waiting.
    bool HistoryOn();
    THistoryStore &History();
    void SaveWaiting();

    // One graded answer or time-out, taken when it happens.
    struct TMark {
        TCardValues cards;
        TChartCell cell;
        int answer = -1;    // TPlay; -1 for a time-out
        bool right = false;
        int milliseconds = 0;
        QString mode;
        bool timed = false;
        QDateTime at;
    };
    TMark Mark(std::optional<TPlay> answer);
    // Takes the answer into the chart and the drill at once, and into the history file on the
    // event loop's next turn.
    void Record(const TMark &mark);
    void Dealt();

    bool DrillOn() const { return m_drillOn; }
    // Puts a hand of a drilled cell on the cards just drawn (their suits stay); nothing when
    // the drill is off or has nothing left.
    void ShapeDrillHand(TCard *first, TCard *second, TCard *upcard);
    void DrillOff();
    QString ModeName() const;

    void mnuReportShowChartClick(QObject *Sender = nullptr);
    void mnuReportShowProgressClick(QObject *Sender = nullptr);
    void mnuReportResetProgressClick(QObject *Sender = nullptr);
    void mnuLessonDrillMistakesClick(QObject *Sender = nullptr);

    TChartModel &Chart() { return m_chart; }
    const TMistakeDrill &Drill() const { return m_drill; }
    TfrmChart *ChartForm() const;
    TfrmProgress *ProgressForm() const;

    // Asks before Reset Progress; a test answers in place of the question box.
    std::function<bool(const QString &question)> Ask;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Tell(const QString &message);
    void ShowText(const QString &text);
    void RefreshProgress();
    bool Save(const TMark &mark);
    static THistoryAnswer Saved(const TMark &mark);

    TForm1 *m_form;
    TChartModel m_chart;
    TMistakeDrill m_drill;
    THistoryStore m_store;
    QString m_historyFile;
    bool m_historyTried = false;
    bool m_openScheduled = false;
    const QObject *m_formObject = nullptr;   // the window and its client area, compared by address only
    const QObject *m_client = nullptr;
    bool m_drillOn = false;
    QList<TMark> m_unsaved;   // answered before the history file was opened
    QList<TMark> m_waiting;   // answered, to be saved on the event loop's next turn
    QElapsedTimer m_dealt;
    QPointer<TfrmChart> m_chartForm;
    QPointer<TfrmProgress> m_progressForm;
};
