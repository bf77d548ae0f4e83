#include "ui/ProgressKeeper.h"

#include "progress/HistoryHeader.h"
#include "ui/widgets/MessageBox.h"
#include "ui/windows/ChartForm.h"
#include "ui/windows/ProgressForm.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <utility>

TProgressKeeper::TProgressKeeper(QWidget *window, QWidget *client, const TConfigLocation &config,
                                 const TStrategyChart &plays)
    : QObject(window)
    , m_window(window)
    , m_client(client)
    , m_config(config)
    , m_tracker(new TProgressTracker(plays, this))
{
    setObjectName(QStringLiteral("Progress"));
    const auto makeItem = [this](const char *name, const QString &caption, bool checkable) {
        auto *item = new QAction(caption, this);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(checkable);
        return item;
    };
    // Their access keys C, P, G and D are free in the menus they go to.
    mnuReportShowChart = makeItem("mnuReportShowChart", QStringLiteral("Show &Chart..."), false);
    mnuReportShowProgress = makeItem("mnuReportShowProgress", QStringLiteral("Show &Progress..."), false);
    mnuReportResetProgress = makeItem("mnuReportResetProgress", QStringLiteral("Reset Pro&gress..."), false);
    mnuLessonDrillMistakes = makeItem("mnuLessonDrillMistakes", QStringLiteral("&Drill My Mistakes"), true);
    const auto onItem = [this](QAction *item, void (TProgressKeeper::*handler)(QObject *)) {
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    };
    onItem(mnuReportShowChart, &TProgressKeeper::mnuReportShowChartClick);
    onItem(mnuReportShowProgress, &TProgressKeeper::mnuReportShowProgressClick);
    onItem(mnuReportResetProgress, &TProgressKeeper::mnuReportResetProgressClick);
    connect(m_tracker, &TProgressTracker::Message, this, &TProgressKeeper::Message);
    connect(m_tracker, &TProgressTracker::MistakesRetired, this, &TProgressKeeper::MistakesRetired);

    connect(m_tracker, &TProgressTracker::AnswerRecorded, this, [this] {
        if (m_progressForm && m_progressForm->isVisible())
            m_progressForm->RefreshSoon();
    });
    connect(m_tracker, &TProgressTracker::HistoryOff, this, [this] {
        if (m_progressForm && m_progressForm->isVisible())
            RefreshProgress();
    });
    connect(m_tracker, &TProgressTracker::RulesChanged, this, [this] {
        if (m_progressForm && m_progressForm->isVisible())
            RefreshProgress();
    });
    connect(m_tracker, &TProgressTracker::ProgressReset, this, [this] {
        emit ProgressReset();
        RefreshProgress();
    });
    window->installEventFilter(this);
}

TProgressKeeper::~TProgressKeeper() = default;

TfrmChart *TProgressKeeper::ChartForm() const
{
    return m_chartForm;
}

TfrmProgress *TProgressKeeper::ProgressForm() const
{
    return m_progressForm;
}

void TProgressKeeper::SetHistoryFile(const QString &fileName)
{
    m_tracker->SetHistoryFile(fileName);
    m_openScheduled = false;
    if (m_client)
        m_client->installEventFilter(this);
    // The menus that hold the history's entries: opening one opens a history that waits, so it
    // is ready by the time an entry is chosen.
    for (QAction *item : {mnuLessonDrillMistakes, mnuReportShowProgress, mnuReportResetProgress}) {
        for (QObject *place : item->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(place))
                connect(menu, &QMenu::aboutToShow, this, &TProgressKeeper::HistoryWanted, Qt::UniqueConnection);
        }
    }
}

void TProgressKeeper::HistoryWanted()
{
    m_tracker->HistoryWanted();
}

bool TProgressKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Only plain pointer comparisons before the event's type is known: this filter also sees
    // the events of the window's own destruction, when it is no longer a main window.
    if (event->type() == QEvent::Paint && watched == m_client && !m_openScheduled && !m_tracker->HistoryTried()
        && m_tracker->HasHistoryFile()) {
        // Once the first picture is on screen; the file opens on the next turn of the event loop.
        m_openScheduled = true;
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (THistoryHeader::CanWait(m_tracker->HistoryFile()))
                m_tracker->OpenWhenNeeded();
            else
                m_tracker->OpenHistoryLater();
        });
    } else if (event->type() == QEvent::Close && watched == m_window) {
        // The program may end with this window: what was answered last is in the file now.
        m_tracker->SaveWaiting();
        if (m_chartForm && m_chartForm->isVisible())
            m_chartForm->SavePlacement();
    }
    return QObject::eventFilter(watched, event);
}

void TProgressKeeper::SetChartInForce(const TChart &chart)
{
    SetRulesKey(chart.Key());
    m_tracker->SetPlays(TStrategyChart::FromChart(chart));
}

void TProgressKeeper::DeckCounted(const TCountDown::TAnswer &answer)
{
    m_tracker->RecordCountDown(answer.milliseconds, answer.count, answer.given);
}

// ---------------------------------------------------------------------------------------
// Report menu

void TProgressKeeper::mnuReportShowChartClick(QObject *)
{
    if (!m_chartForm)
        m_chartForm = new TfrmChart(&m_tracker->Chart(), m_config, m_window);
    m_chartForm->ShowBeside(m_window);
}

void TProgressKeeper::RefreshProgress()
{
    if (!m_progressForm)
        return;
    if (m_reportAsked) {
        m_reportAgain = true;
        return;
    }
    // Read on the history's thread, after every answer given so far is saved.
    m_reportAsked = true;
    m_tracker->ReportLater([this](bool kept, const TProgressReport &report) { ShowReport(kept, report); });
}

void TProgressKeeper::ShowReport(bool kept, const TProgressReport &report)
{
    m_reportAsked = false;
    if (m_progressForm) {
        if (kept)
            m_progressForm->SetReport(report, m_tracker->Plays(), QString());
        else
            m_progressForm->SetReport(TProgressReport(), m_tracker->Plays(),
                                      QStringLiteral("No progress is kept in this run, so there is nothing to show."));
        if (std::exchange(m_showWhenReported, false)) {
            m_progressForm->show();
            m_progressForm->raise();
            m_progressForm->activateWindow();
        }
    }
    if (std::exchange(m_reportAgain, false))
        RefreshProgress();
}

void TProgressKeeper::mnuReportShowProgressClick(QObject *)
{
    if (!m_progressForm) {
        m_progressForm = new TfrmProgress(m_window);
        connect(m_progressForm, &TfrmProgress::RefreshWanted, this, &TProgressKeeper::RefreshProgress);
    }
    // The window opens with its report in it, as soon as the history has read it.
    m_showWhenReported = true;
    RefreshProgress();
}

void TProgressKeeper::mnuReportResetProgressClick(QObject *)
{
    const QString question = QStringLiteral(
        "Forget every answer saved so far, the results on the chart and the hands waiting in the drill of your "
        "mistakes? This can't be undone.");
    const bool yes = Ask ? Ask(question)
                         : QMessageBox::question(m_window, MessageBox::ApplicationTitle(), question,
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    // The tracker says when it is done (ProgressReset), or why it could not be.
    if (yes)
        m_tracker->Reset();
}
