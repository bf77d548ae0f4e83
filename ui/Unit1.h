#pragma once

// The main window: a picture of a blackjack table with the player's two cards, the dealer's
// upcard and face-down card, the four answer buttons, the scoreboard, the hint grid, the
// running-count and timed-mode controls, and the menus.
//
// How it hangs together:
// - State that every handler shares lives at unit level: the coach `Coach` and the eight drill
//   flags below. Every visible mirror of a flag (menu ticks, check boxes, shown or hidden
//   controls) is set explicitly by the handlers; nothing is bound, because Qt's own toggling
//   of a checkable action would otherwise fight the handlers.
// - The layout is built first and the handlers are connected afterwards, so building it
//   raises no event. FormCreate (run at the end of the constructor, before the window is
//   shown) then ticks the hint and running-count boxes, whose toggled() runs their handlers.
// - Everything the coach shows (the wrong-answer message, the mistake report) and the lesson
//   introductions go through one TCoachPresenter. The window's own presenter opens the real
//   message box and report window; tests attach a recorder with SetPresenter().
// - The drill mode is one value (TDrillMode); the eight flags mirror it and TimedMode, and
//   each is written in one place (SwitchDrill, SetTimedMode). Every drill entry, the progress
//   keeper's Drill My Mistakes too, switches through SwitchDrill.
// - The components beside the window tell it what happens through signals, and it hands them
//   what they read: the progress keeper offers its menu entries and its tracker takes each
//   answer with the window's own grade; the screen reader is given the controls it names and
//   hears of every switch of the drill mode. None of them knows this class.
// - Controls and handlers are public: the handlers are the program's operations, and tests
//   drive them directly.

#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include "card/Random.h"
#include "coach/Chart.h"
#include "coach/Drill.h"
#include "coach/DrillMode.h"
#include "platform/ConfigPlace.h"
#include "progress/ChartCells.h"
#include "ui/windows/CoachWindow.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TAboutBox;
class TBlackjack;
class TCard;
class TClickLabel;
class TCoachPresenter;
class TProgressKeeper;
class TRulesKeeper;
class TScreenReader;
class TShoeDrill;
class TShoeKeeper;
class TTimer;

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // `config` is where config.ini is kept and the help looked for first; `random` is what
    // the cards and the mistakes drill draw from (the program passes a clock-seeded one; null
    // gives one too).
    TForm1(const TConfigLocation &config, std::unique_ptr<TRandomSource> random, QWidget *owner = nullptr);
    ~TForm1() override;

    // The client area the layout was made for; anchored controls keep their distances to it.
    static constexpr int DesignClientWidth = 549;
    static constexpr int DesignClientHeight = 558;

    // Placement defaults: the window's outer frame when nothing is stored.
    static constexpr int DefaultLeft = 85;
    static constexpr int DefaultTop = 10;
    static constexpr int DefaultWidth = 557;
    static constexpr int DefaultHeight = 539;

    // Controls and components, in the window's declaration order.
    TCard *Card1 = nullptr;
    TCard *Card2 = nullptr;
    TCard *Card3 = nullptr;
    TCard *Card4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *btnHit = nullptr;
    QPushButton *btnStand = nullptr;
    QPushButton *btnDouble = nullptr;
    QPushButton *btnSplit = nullptr;
    QLineEdit *edtTotalHandsPlayed = nullptr;
    QLineEdit *edtHandsPlayedCorrectly = nullptr;
    QLineEdit *edtAccuracy = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *cbxHint = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Game1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *mnuHelpHelp = nullptr;
    QAction *mnuGameResetRunningCount = nullptr;
    QAction *mnuGameExit = nullptr;
    QLabel *lblCount = nullptr;
    QCheckBox *cbxShowRunningCount = nullptr;
    QAction *About1 = nullptr;
    QAction *mnuGameShowSoftHandsOnly = nullptr;
    QAction *mnuGameShowPairsOnly = nullptr;
    QLabel *Label3 = nullptr;
    QMenu *Report1 = nullptr;
    QAction *mnuReportShowReport = nullptr;
    QAction *mnuReportResetReport = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblCorrect = nullptr;
    TTimer *Timer1 = nullptr;
    QMenu *Lessons1 = nullptr;
    QAction *mnuLesson1 = nullptr;
    QAction *mnuLesson2 = nullptr;
    QAction *mnuLesson3 = nullptr;
    TClickLabel *lblShowRunningCount = nullptr;
    QLabel *lblHint = nullptr;
    QAction *mnuLesson4 = nullptr;
    QAction *mnuLesson5 = nullptr;
    QMenu *Mode1 = nullptr;
    QAction *mnuTimedModeOn = nullptr;
    QAction *mnuTimedModeOff = nullptr;
    TTimer *Timer2 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QLabel *lblTimerValue = nullptr;
    QCheckBox *cbxTimerMode = nullptr;
    TClickLabel *Label5 = nullptr;
    QAction *Reset1 = nullptr;
    // The fifth answer, shown beside Split only where the chart in force
    // offers surrender; made the first time such a chart is put in force (null until then).
    QPushButton *btnSurrender = nullptr;

    // The window's own operations.
    void Initialize();
    void Deal();
    void PaintScoreboard();
    void YouSelectedCorrectly(bool correct);

    // Event handlers. Each gets the object that raised the event and does not use it.
    void FormCreate(QObject *Sender = nullptr);
    void FormClose(QObject *Sender = nullptr, QCloseEvent *Action = nullptr);
    void btnHitClick(QObject *Sender = nullptr);
    void btnStandClick(QObject *Sender = nullptr);
    void btnDoubleClick(QObject *Sender = nullptr);
    void btnSplitClick(QObject *Sender = nullptr);
    void btnSurrenderClick(QObject *Sender = nullptr);
    void Timer1Timer(QObject *Sender = nullptr);
    void Timer2Timer(QObject *Sender = nullptr);
    void cbxHintClick(QObject *Sender = nullptr);
    void cbxShowRunningCountClick(QObject *Sender = nullptr);
    void cbxTimerModeClick(QObject *Sender = nullptr);
    void SpinEdit1Change(QObject *Sender = nullptr);
    void mnuGameResetRunningCountClick(QObject *Sender = nullptr);
    void Reset1Click(QObject *Sender = nullptr);
    void mnuGameShowSoftHandsOnlyClick(QObject *Sender = nullptr);
    void mnuGameShowPairsOnlyClick(QObject *Sender = nullptr);
    void mnuGameExitClick(QObject *Sender = nullptr);
    void mnuReportShowReportClick(QObject *Sender = nullptr);
    void mnuReportResetReportClick(QObject *Sender = nullptr);
    void mnuLesson1Click(QObject *Sender = nullptr);
    void mnuLesson2Click(QObject *Sender = nullptr);
    void mnuLesson3Click(QObject *Sender = nullptr);
    void mnuLesson4Click(QObject *Sender = nullptr);
    void mnuLesson5Click(QObject *Sender = nullptr);
    void mnuLessonDrillMistakesClick(QObject *Sender = nullptr);
    void mnuTimedModeOnClick(QObject *Sender = nullptr);
    void mnuTimedModeOffClick(QObject *Sender = nullptr);
    void mnuHelpHelpClick(QObject *Sender = nullptr);
    void About1Click(QObject *Sender = nullptr);

    // The folder that holds config.ini, with a trailing separator, as the window was given it
    // (TConfigLocation). The help file is looked for in the location's help folder and then
    // under the installed prefix (THelpViewer).
    const TConfigLocation &Config() const { return m_config; }
    QString ConfigFolder() const;
    QString ConfigFileName() const;
    QString HelpFileName() const;

    // Which hands are dealt. The design's drill flags (SoftHandsOnly, PairsOnly, Lesson1..5)
    // mirror it and are written only where it is switched (SwitchDrill).
    const TDrillMode &DrillMode() const { return m_drill.Mode(); }

    // The chart the drill grades, hints, explains and records by: the classic chart unless
    // the rules keeper has put another in force. Setting one re-reads the hand on the table
    // (its hints, the answers offered), shows Surrender only where the chart offers it, and
    // has the progress chart and history follow, and an open chart window's Values view.
    void SetChart(const TChart &chart);
    const TChart &Chart() const { return m_drill.Chart(); }

    // What the cards and the mistakes drill draw from.
    TRandomSource &Random() const { return *m_random; }

    // The one About box: made the first time it is asked for (hidden, owned by the window)
    // unless one was given, and reused after.
    void SetAboutBox(TAboutBox *aboutBox);
    TAboutBox *AboutBox();

    // Where the coach's message and report and the lesson introductions are shown;
    // nullptr restores the real message box and report window.
    void SetPresenter(TCoachPresenter *presenter);
    TCoachPresenter *Presenter() const { return m_presenter; }

    // What a screen reader hears beyond Qt's own: names, the hand, the spoken status.
    TScreenReader *ScreenReader() const { return m_screenReader; }

    // The chart, the mistakes drill and the saved history (ui/ProgressKeeper.h): the keeper's
    // menu entries are placed in the window's menus, the drill of mistakes is switched here.
    TProgressKeeper *Progress() const { return m_progress; }

    // Game > Rules..., the charts computed for chosen rules and [Rules] (ui/RulesKeeper.h): the
    // chart it puts in force is the window's.
    TRulesKeeper *RulesKeeper() const { return m_rules; }

    // Game > Deal from a Shoe and the drill from a shoe (ui/ShoeDrill.h): while it is on, the
    // hands come from its shoe, are graded by it, and the count shown is its own.
    TShoeDrill *ShoeDrill() const { return m_shoe; }

signals:
    // After a drill entry has switched the drill mode (and its introduction, if any, is on its way).
    void DrillModeChanged(const TDrillMode &before, const TDrillMode &after);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void BuildMenus();
    void ConnectHandlers();
    void LayOutClient(const QSize &client);
    void ShowTablePicture(const QSize &client);
    static QPixmap LoadTablePicture(qreal density);  // 1, 1.5 or 2; the 1x one where the dense one fails
    void SetCountText(const QString &text);
    void SetFlashText(const QString &text);
    void LessonClick(int lesson);
    // Puts `mode` in force: the flags, every drill entry's tick, then the introduction, if any.
    // Every drill entry switches through here, so switching one drill on switches the others off.
    void SwitchDrill(const TDrillMode &mode, const std::function<void()> &introduce = {});
    void SetTimedMode(bool on);
    void Answer(TChartPlay play);  // an answer button's play
    // The shoe's next hand on the table, when it has one to give (ShoeDrill).
    void DealFromShoe();
    void ConnectShoe();
    // The running count shown: the shoe's while it deals, else the coach's.
    int RunningCount() const;
    // The hand on the table as the chart in force reads it: the advice, the hints, the answers
    // offered.
    void AdviseHand();
    // Hands the chart window, if one is open, the computed chart in force (none: classic) and
    // the index plays the shoe grades by (none while they are not played).
    void ChartWindowFollows();
    void MakeSurrenderButton();
    bool OpensWindows() const;     // the presenter is the real message box and report window
    TCardValues Cards() const;     // the hand on the table: Card1, Card2 and the upcard Card3
    void AdjustForFrame();
    QStringList HelpFolders() const;

    const TConfigLocation m_config;
    TDrill m_drill;
    const std::unique_ptr<TRandomSource> m_random;
    // The count label's height for each text it has shown, in the font it was measured in:
    // the count takes few values, and laying the label out again at every hand is costly.
    QHash<QString, int> m_countHeights;
    QFont m_countFont;
    TCoachWindow m_coachWindow;
    TCoachPresenter *m_presenter = nullptr;
    TScreenReader *m_screenReader = nullptr;
    QPointer<TAboutBox> m_aboutBox;
    TProgressKeeper *m_progress = nullptr;
    TRulesKeeper *m_rules = nullptr;
    TShoeDrill *m_shoe = nullptr;
    TShoeKeeper *m_shoeKeeper = nullptr;

    qreal m_tableDensity = 0.0;   // the density the table picture was last decoded for; 0 before the first stretch
    QPixmap m_scaledPicture;  // stretched to m_scaledSize at m_scaledRatio; remade only when either changes
    QSize m_scaledSize;
    qreal m_scaledRatio = 1.0;
    bool m_tableShown = false; // the window has been shown: the picture follows the client area

    QSize m_placedSize;       // the outer size read by Initialize
    QPoint m_readPosition{DefaultLeft, DefaultTop};   // Left and Top as read by Initialize; stored again
                                                      // where the platform cannot report a position
    bool m_frameKnown = false;
};

// Unit-level state shared by every handler of the window.
extern QPointer<TBlackjack> Coach;
extern bool SoftHandsOnly;
extern bool PairsOnly;
extern bool Lesson1;
extern bool Lesson2;
extern bool Lesson3;
extern bool Lesson4;
extern bool Lesson5;
extern bool TimedMode;

// The program's main window, set by the start-up.
extern QPointer<TForm1> Form1;
