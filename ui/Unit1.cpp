#include "ui/Unit1.h"

#include "card/Card.h"
#include "card/PictureDensity.h"
#include "card/PictureLogging.h"
#include "coach/AccuracyText.h"
#include "coach/Blackjack.h"
#include "coach/Lessons.h"
#include "coach/PlayNames.h"
#include "platform/ConfigPlace.h"
#include "platform/HelpViewer.h"
#include "platform/JpegImage.h"
#include "platform/Logging.h"
#include "platform/Placement.h"
#include "platform/PlacementSettings.h"
#include "progress/MistakesDrillText.h"
#include "progress/StrategyChart.h"
#include "ui/ProgressKeeper.h"
#include "ui/RulesKeeper.h"
#include "ui/ShoeDrill.h"
#include "ui/ShoeKeeper.h"
#include "ui/TablePixels.h"
#include "ui/access/ScreenReader.h"
#include "ui/widgets/AnswerKeys.h"
#include "ui/widgets/ClickLabel.h"
#include "ui/widgets/FieldPanelStyle.h"
#include "ui/widgets/FormControls.h"
#include "ui/widgets/HintGrid.h"
#include "ui/widgets/MainMenu.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/ModalGuard.h"
#include "ui/widgets/PixelFont.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/Timer.h"
#include "ui/windows/About.h"
#include "ui/windows/ChartForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cstdint>

QPointer<TBlackjack> Coach;
bool SoftHandsOnly = false;
bool PairsOnly = false;
bool Lesson1 = false;
bool Lesson2 = false;
bool Lesson3 = false;
bool Lesson4 = false;
bool Lesson5 = false;
bool TimedMode = false;

QPointer<TForm1> Form1;

namespace {

const QString CountPrefix = QStringLiteral("The current count is: ");

// Where the anchored controls end at the design size: the scoreboard labels end 73 pixels
// and the fields 12 pixels before the right edge; the title is 193 pixels wide.
constexpr int ScoreLabelRight = 476;
constexpr int ScoreFieldLeft = 480;
constexpr int TitleLeft = 168;
constexpr int TitleWidth = 193;
constexpr int TitleHeight = 29;
constexpr int CountWidth = 71;
constexpr int CountHeight = 26;
constexpr int AnswerRow = 344;  // the answer buttons' top

// Where the shoe shows its tray, the round played out and its questions: right of the
// player's cards, under the scoreboard, above the answer buttons; it widens with the window.
QRect ShoeRoom(const QSize &client)
{
    constexpr int Left = 350;
    constexpr int Top = 172;
    constexpr int RightMargin = 12;
    return QRect(QPoint(Left, Top), QPoint(client.width() - RightMargin - 1, AnswerRow - 8));
}

using namespace FormControls;

QFont WindowFont()
{
    return PixelFont(QStringLiteral("MS Sans Serif"), 11);
}

// The room for text in a grid cell: the cell less the item's margins.
int GridCellTextRoom(const QWidget *grid)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return THintGrid::CellWidth - 2 * margin;
}

} // namespace

TForm1::TForm1(const TConfigLocation &config, std::unique_ptr<TRandomSource> random, QWidget *owner)
    : QMainWindow(owner)
    , m_config(config)
    , m_random(random ? std::move(random) : std::make_unique<TRandomSource>())
    , m_coachWindow(this)
    , m_presenter(&m_coachWindow)
{
    BuildLayout();
    // The chart beside the table shows the coach's own strategy.
    m_progress = new TProgressKeeper(this, centralWidget(), m_config, TStrategyChart::Basic());
    m_rules = new TRulesKeeper(this, m_config);
    BuildMenus();
    ConnectHandlers();
    TScreenReaderWidgets read;
    read.window = this;
    read.client = centralWidget();
    read.first = Card1;
    read.second = Card2;
    read.upcard = Card3;
    read.totalLabel = Label1;
    read.totalField = edtTotalHandsPlayed;
    read.correctLabel = Label2;
    read.correctField = edtHandsPlayedCorrectly;
    read.accuracyLabel = Label4;
    read.accuracyField = edtAccuracy;
    read.hit = btnHit;
    read.stand = btnStand;
    read.doubleDown = btnDouble;
    read.split = btnSplit;
    read.showCount = cbxShowRunningCount;
    read.count = lblCount;
    read.resetCount = mnuGameResetRunningCount;
    m_screenReader = new TScreenReader(read, this);
    connect(this, &TForm1::DrillModeChanged, m_screenReader, &TScreenReader::DrillSwitched);
    ConnectShoe();
    // The answers' letters without Alt beside their access keys (Surrender's once it is made).
    new TAnswerKeys(this, {btnHit, btnStand, btnDouble, btnSplit}, {SpinEdit1});
    FormCreate(this);
}

TForm1::~TForm1()
{
    // The seconds field loses the focus as the window goes; its change must not reach a window half taken down.
    SpinEdit1->disconnect(this);
}

void TForm1::BuildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tablewit"));

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFont(WindowFont());
    // The cards colour their cut corners with their parent's Window colour, and the green
    // shows on its own should the table picture be missing.
    SetBackground(client, QColor(0, 128, 0));
    setCentralWidget(client);
    client->installEventFilter(this);

    // Created in stacking order: every widget lies above the ones made before it, and the
    // controls that take input come last, above the picture, the cards and the labels.
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Blackjack table"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setGeometry(0, 0, DesignClientWidth, DesignClientHeight);
    // The table picture is decoded when it is first stretched, once the window shows (see
    // ShowTablePicture).

    auto makeCard = [this, client](const char *name, int x, int y) {
        auto *card = new TCard(client, *m_random);
        card->setObjectName(QLatin1String(name));
        card->move(x, y);
        return card;
    };
    Card1 = makeCard("Card1", 221, 232);
    Card2 = makeCard("Card2", 261, 232);
    Card4 = makeCard("Card4", 223, 80);
    Card4->SetShowDeck(true);
    Card4->SetDeckType(TDecks::Standard1);

    Label1 = MakeLabel<QLabel>(client, "Label1", QStringLiteral("Total Hands Played:"), 360, 80, 116);
    Label2 = MakeLabel<QLabel>(client, "Label2", QStringLiteral("Hands Played Correctly:"), 339, 112, 137);
    Label4 = MakeLabel<QLabel>(client, "Label4", QStringLiteral("Accuracy:"), 418, 144, 58);

    lblCount = MakeLabel<QLabel>(client, "lblCount", QStringLiteral("The current count is:"), 32, 120, 0);
    // Wrapped within 71 pixels: "The current" on its first line, as the layout intends.
    lblCount->setFont(FitFont(lblCount->font(), QStringLiteral("The current"), CountWidth));
    lblCount->setWordWrap(true);
    lblCount->resize(CountWidth, std::max(CountHeight, lblCount->heightForWidth(CountWidth)));
    lblCount->hide();

    Label3 = MakeLabel<QLabel>(client, "Label3", QStringLiteral("Tablewit "), TitleLeft, 8, 0);
    Label3->setFont(PixelFont(QStringLiteral("Tahoma"), 24, true, true));
    Label3->setWordWrap(true);
    Label3->setAccessibleName(QStringLiteral("Tablewit"));

    // The flash is sized to its text each time it is shown (SetFlashText); measuring it now
    // would load its large font before the window's first paint, for a label that is hidden.
    lblCorrect = new QLabel(QStringLiteral("Correct!"), client);
    lblCorrect->setObjectName(QStringLiteral("lblCorrect"));
    lblCorrect->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 32, true));
    SetTextColour(lblCorrect, Qt::red);
    lblCorrect->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCorrect->move(213, 264);
    lblCorrect->hide();

    lblShowRunningCount = MakeLabel<TClickLabel>(client, "lblShowRunningCount", QStringLiteral("Show Running Count?"), 48, 88, 127);
    lblHint = MakeLabel<QLabel>(client, "lblHint", QStringLiteral("Hint?"), 56, 385, 31);

    Card3 = makeCard("Card3", 263, 80);

    lblTimerValue = MakeLabel<QLabel>(client, "lblTimerValue", QStringLiteral("Timer Value (sec):"), 40, 272, 104);
    lblTimerValue->hide();
    Label5 = MakeLabel<TClickLabel>(client, "Label5", QStringLiteral("Timer Mode On?"), 56, 240, 94);

    btnHit = MakeButton(client, "btnHit", QStringLiteral("&Hit"), QStringLiteral("Hit"), 117, AnswerRow);
    btnStand = MakeButton(client, "btnStand", QStringLiteral("&Stand"), QStringLiteral("Stand"), 197, AnswerRow);
    btnDouble = MakeButton(client, "btnDouble", QStringLiteral("&Double"), QStringLiteral("Double"), 277, AnswerRow);
    btnSplit = MakeButton(client, "btnSplit", QStringLiteral("S&plit"), QStringLiteral("Split"), 357, AnswerRow);

    // The fields change at every answer: their panels are drawn once and copied after.
    auto *fieldStyle = new TFieldPanelStyle(this);
    edtTotalHandsPlayed = MakeField(client, fieldStyle, "edtTotalHandsPlayed", QStringLiteral("Total hands played"), ScoreFieldLeft, 72);
    edtHandsPlayedCorrectly =
        MakeField(client, fieldStyle, "edtHandsPlayedCorrectly", QStringLiteral("Hands played correctly"), ScoreFieldLeft, 104);
    edtAccuracy = MakeField(client, fieldStyle, "edtAccuracy", QStringLiteral("Accuracy"), ScoreFieldLeft, 136);

    grid = new THintGrid(client);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(QStringLiteral("Hint grid"));
    grid->setGeometry(38, 408, 473, 57);
    // The hand's label "8 or less" is wider than a 41-pixel cell in DejaVu Sans; the
    // condensed cut of the same family keeps it whole without widening the column.
    grid->item(1, 0)->setFont(FitFont(CondensedFont(WindowFont()), QStringLiteral("8 or less"), GridCellTextRoom(grid)));

    cbxHint = MakeCheckBox(client, "cbxHint", QStringLiteral("Hint?"), 40, 384);
    cbxShowRunningCount = MakeCheckBox(client, "cbxShowRunningCount", QStringLiteral("Show Running Count?"), 32, 88);
    // Green like the table. A button fills with its Button colour unless told otherwise,
    // which left a light grey square here.
    cbxShowRunningCount->setBackgroundRole(QPalette::Window);
    SetBackground(cbxShowRunningCount, QColor(0, 128, 0));
    // Its label starts on the box's last column of pixels: the box paints only the columns
    // left of it, so the label keeps its first one.
    cbxShowRunningCount->setMask(QRegion(0, 0, lblShowRunningCount->x() - cbxShowRunningCount->x(), 17));

    SpinEdit1 = new TSpinEdit(client);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setAccessibleName(QStringLiteral("Timer value in seconds"));
    SpinEdit1->setRange(1, 5);
    SpinEdit1->setSingleStep(1);
    SpinEdit1->setValue(2);
    SpinEdit1->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    SpinEdit1->setGeometry(40, 288, 57, 22);
    SpinEdit1->hide();

    cbxTimerMode = MakeCheckBox(client, "cbxTimerMode", QStringLiteral("Timer Mode On?"), 40, 240);

    // The other two boxes fill no background: their labels start one pixel inside the box's
    // square, and a filled square would cut off the labels' first column of pixels.

    lblHint->setBuddy(cbxHint);
    lblShowRunningCount->setBuddy(cbxShowRunningCount);
    Label5->setBuddy(cbxTimerMode);
    lblTimerValue->setBuddy(SpinEdit1);
    Label1->setBuddy(edtTotalHandsPlayed);
    Label2->setBuddy(edtHandsPlayedCorrectly);
    Label4->setBuddy(edtAccuracy);

    QWidget *const tabOrder[] = {btnHit, btnStand, btnDouble, btnSplit, edtTotalHandsPlayed,
                                 edtHandsPlayedCorrectly, edtAccuracy, grid, cbxHint,
                                 cbxShowRunningCount, SpinEdit1, cbxTimerMode};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    btnHit->setFocus();

    Timer1 = new TTimer(this, 350);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetEnabled(false);
    Timer2 = new TTimer(this, SpinEdit1->value() * 1000);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->SetEnabled(false);

    LayOutClient(QSize(DesignClientWidth, DesignClientHeight));
}

void TForm1::BuildMenus()
{
    setMenuBar(new TMainMenu(this));
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    Game1 = MakeMenu(MainMenu1, "Game1", QStringLiteral("&Game"));
    mnuGameResetRunningCount = MakeItem(Game1, "mnuGameResetRunningCount", QStringLiteral("Reset &Running Count"));
    Reset1 = MakeItem(Game1, "Reset1", QStringLiteral("Reset &Hand Statistics"));
    mnuGameShowSoftHandsOnly = MakeItem(Game1, "mnuGameShowSoftHandsOnly", QStringLiteral("Show &Soft Hands Only"), true);
    mnuGameShowPairsOnly = MakeItem(Game1, "mnuGameShowPairsOnly", QStringLiteral("Show &Pairs Only"), true);
    mnuGameExit = MakeItem(Game1, "mnuGameExit", QStringLiteral("E&xit"));
    // The rules keeper's entry follows the Game menu's own entries, then the shoe's.
    Game1->addAction(m_rules->mnuGameRules);
    m_shoeKeeper = new TShoeKeeper(this, *m_random, m_config);
    m_shoe = new TShoeDrill(centralWidget(), m_shoeKeeper, m_progress, *m_random);
    Game1->addAction(m_shoe->mnuGameDealFromShoe);
    Game1->addAction(m_shoeKeeper->mnuGameShoeSettings);

    Report1 = MakeMenu(MainMenu1, "Report1", QStringLiteral("&Report"));
    mnuReportShowReport = MakeItem(Report1, "mnuReportShowReport", QStringLiteral("&Show Report"));
    mnuReportResetReport = MakeItem(Report1, "mnuReportResetReport", QStringLiteral("&Reset Report"));
    // The progress keeper's entries follow the design's in each menu.
    Report1->addAction(m_progress->mnuReportShowChart);
    Report1->addAction(m_progress->mnuReportShowProgress);
    Report1->addAction(m_progress->mnuReportResetProgress);

    Lessons1 = MakeMenu(MainMenu1, "Lessons1", QStringLiteral("&Lessons"));
    mnuLesson1 = MakeItem(Lessons1, "mnuLesson1", QStringLiteral("Lesson &1"), true);
    mnuLesson2 = MakeItem(Lessons1, "mnuLesson2", QStringLiteral("Lesson &2"), true);
    mnuLesson3 = MakeItem(Lessons1, "mnuLesson3", QStringLiteral("Lesson &3"), true);
    mnuLesson4 = MakeItem(Lessons1, "mnuLesson4", QStringLiteral("Lesson &4"), true);
    mnuLesson5 = MakeItem(Lessons1, "mnuLesson5", QStringLiteral("Lesson &5"), true);
    Lessons1->addAction(m_progress->mnuLessonDrillMistakes);
    Lessons1->addAction(m_shoeKeeper->mnuLessonCountDown);
    connect(m_shoeKeeper, &TShoeKeeper::DeckCounted, m_progress, &TProgressKeeper::DeckCounted);

    Mode1 = MakeMenu(MainMenu1, "Mode1", QStringLiteral("&Mode"));
    mnuTimedModeOn = MakeItem(Mode1, "mnuTimedModeOn", QStringLiteral("Timed Mode &On"), true);
    mnuTimedModeOff = MakeItem(Mode1, "mnuTimedModeOff", QStringLiteral("Timed Mode O&ff (Default)"), true);
    mnuTimedModeOff->setChecked(true);

    Help1 = MakeMenu(MainMenu1, "Help1", QStringLiteral("H&elp"));
    mnuHelpHelp = MakeItem(Help1, "mnuHelpHelp", QStringLiteral("&Help..."));
    About1 = MakeItem(Help1, "About1", QStringLiteral("&About..."));
}

void TForm1::ConnectHandlers()
{
    // Every way in asks the modal guard first: while one of the program's modal windows is
    // open the window takes no input, not even from accessibility actions, which reach the
    // controls past Qt's modality (ui/widgets/ModalGuard.h).
    const auto onButton = [this](QPushButton *button, void (TForm1::*handler)(QObject *)) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            if (!TModalGuard::Busy())
                (this->*handler)(button);
        });
    };
    onButton(btnHit, &TForm1::btnHitClick);
    onButton(btnStand, &TForm1::btnStandClick);
    onButton(btnDouble, &TForm1::btnDoubleClick);
    onButton(btnSplit, &TForm1::btnSplitClick);

    connect(Timer1, &TTimer::Timer, this, [this] { Timer1Timer(Timer1); });
    connect(Timer2, &TTimer::Timer, this, [this] { Timer2Timer(Timer2); });

    // toggled() comes with every change of the tick, by the user or by the program.
    const auto onBox = [this](QCheckBox *box, void (TForm1::*handler)(QObject *)) {
        connect(box, &QCheckBox::toggled, this, [this, box, handler] {
            if (!TModalGuard::RefuseToggle(box))
                (this->*handler)(box);
        });
    };
    onBox(cbxHint, &TForm1::cbxHintClick);
    onBox(cbxShowRunningCount, &TForm1::cbxShowRunningCountClick);
    onBox(cbxTimerMode, &TForm1::cbxTimerModeClick);

    const auto onLabel = [this](TClickLabel *label, void (TForm1::*handler)(QObject *)) {
        const auto run = [this, label, handler] {
            if (!TModalGuard::Busy())
                (this->*handler)(label);
        };
        connect(label, &TClickLabel::Click, this, run);
        connect(label, &TClickLabel::DblClick, this, run);
    };
    onLabel(lblShowRunningCount, &TForm1::cbxShowRunningCountClick);
    onLabel(Label5, &TForm1::cbxTimerModeClick);

    auto *spin = qobject_cast<TSpinEdit *>(SpinEdit1);
    connect(spin, &TSpinEdit::Change, this, [this, spin] {
        if (TModalGuard::Busy()) {
            // The field goes back to the interval in force (its own change then finds the
            // value as it was and stops there).
            spin->setValue(Timer2->Interval() / 1000);
            return;
        }
        SpinEdit1Change(spin);
    });

    const auto onMenu = [this](QAction *item, void (TForm1::*handler)(QObject *)) {
        connect(item, &QAction::triggered, this, [this, item, handler] {
            if (!TModalGuard::RefuseTrigger(item))
                (this->*handler)(item);
        });
    };
    onMenu(mnuGameResetRunningCount, &TForm1::mnuGameResetRunningCountClick);
    onMenu(Reset1, &TForm1::Reset1Click);
    onMenu(mnuGameShowSoftHandsOnly, &TForm1::mnuGameShowSoftHandsOnlyClick);
    onMenu(mnuGameShowPairsOnly, &TForm1::mnuGameShowPairsOnlyClick);
    onMenu(mnuGameExit, &TForm1::mnuGameExitClick);
    onMenu(mnuReportShowReport, &TForm1::mnuReportShowReportClick);
    onMenu(mnuReportResetReport, &TForm1::mnuReportResetReportClick);
    onMenu(mnuLesson1, &TForm1::mnuLesson1Click);
    onMenu(mnuLesson2, &TForm1::mnuLesson2Click);
    onMenu(mnuLesson3, &TForm1::mnuLesson3Click);
    onMenu(mnuLesson4, &TForm1::mnuLesson4Click);
    onMenu(mnuLesson5, &TForm1::mnuLesson5Click);
    onMenu(m_progress->mnuLessonDrillMistakes, &TForm1::mnuLessonDrillMistakesClick);
    onMenu(mnuTimedModeOn, &TForm1::mnuTimedModeOnClick);
    onMenu(mnuTimedModeOff, &TForm1::mnuTimedModeOffClick);
    onMenu(mnuHelpHelp, &TForm1::mnuHelpHelpClick);
    onMenu(About1, &TForm1::About1Click);

    // What the progress keeper has to say.
    connect(m_progress, &TProgressKeeper::Message, this, [this](const QString &message) {
        if (!message.isEmpty())
            m_presenter->ShowMessage(message);
    });
    connect(m_progress, &TProgressKeeper::MistakesRetired, this, [this] {
        SwitchDrill(TDrillMode(), [this] { m_presenter->ShowReport({MistakesDrillText::AllRetired()}); });
    });
    connect(m_rules, &TRulesKeeper::ChartInForceChanged, this,
            [this] { SetChart(TChart(m_rules->ChartInForce())); });
    // The chart window's Values view shows the chart in force, also in a window opened after
    // a change (the keeper opens it first: its handler was connected before this one).
    connect(m_progress->mnuReportShowChart, &QAction::triggered, this, [this] { ChartWindowFollows(); });
    connect(m_progress, &TProgressKeeper::ProgressReset, this, [this] {
        if (m_drill.Mode().Mistakes())
            SwitchDrill(TDrillMode());
    });
}

// ---------------------------------------------------------------------------------------
// Start-up, placement and close

void TForm1::FormCreate(QObject *)
{
    Initialize();
    Coach = new TBlackjack(this);
    Coach->SetPresenter(m_presenter);
    cbxHint->setChecked(true);
    cbxShowRunningCount->setChecked(true);
    Coach->gCount = 0;
    SwitchDrill(TDrillMode());
    SetTimedMode(false);
    Deal();
    for (int column = 1; column <= 9; ++column)
        grid->item(0, column)->setText(QString::number(column + 1));
    grid->item(0, 10)->setText(QStringLiteral("A"));
}

QString TForm1::ConfigFolder() const
{
    return m_config.Folder();
}

QString TForm1::ConfigFileName() const
{
    return m_config.FileName();
}

// The location's help folder, then under the installed prefix.
QStringList TForm1::HelpFolders() const
{
    return THelpViewer::Folders(m_config.HelpFolder());
}

QString TForm1::HelpFileName() const
{
    // The first help.chm found; where none is, the place beside the program it was looked for.
    const QString found = THelpViewer::Find(HelpFolders()).chm;
    return found.isEmpty() ? QDir::toNativeSeparators(QDir(HelpFolders().constFirst()).filePath(QStringLiteral("help.chm")))
                           : QDir::toNativeSeparators(found);
}

void TForm1::Initialize()
{
    const TStoredPlacement stored =
        PlacementSettings::Read(ConfigFileName(), QLatin1String(PlacementSettings::MainWindowSection));
    // Each value takes effect before the next one. move() places the outer frame; resize()
    // sets the inner size, which is corrected by the frame once it is known.
    // Stored numbers are applied as they are, except that they are kept within what Qt's
    // geometry can hold: a position or size near the 32-bit limits would overflow when Qt
    // adds them up (left + width), and give a window nowhere.
    const auto limited = [](int value) { return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    const auto extent = [](std::optional<int> value, int fallback) {
        return std::clamp(value.value_or(fallback), 0, QWIDGETSIZE_MAX);
    };
    m_readPosition.setX(stored.left.value_or(DefaultLeft));
    move(limited(m_readPosition.x()), y());
    m_readPosition.setY(stored.top.value_or(DefaultTop));
    move(x(), limited(m_readPosition.y()));
    resize(extent(stored.width, DefaultWidth), height());
    resize(width(), extent(stored.height, DefaultHeight));
    m_placedSize = size();
    m_frameKnown = false;

    // A placement stored on a screen that is gone, or with the title bar above every screen,
    // would leave the user without a way to move or close the window; it opens nearby instead.
    // The file keeps what it holds until the window closes somewhere else. A Wayland
    // compositor places the window whatever we ask, so there is nothing to correct there.
    const QPoint reachable = TPlacement::ReachableNow(QRect(pos(), m_placedSize));
    if (reachable != pos()) {
        qCInfo(lcPlacement) << "stored placement" << QRect(pos(), m_placedSize) << "has its top edge on no screen of"
                            << TPlacement::AvailableAreas() << "- opening at" << reachable;
        move(reachable);
    }
    AdjustForFrame();
}

void TForm1::AdjustForFrame()
{
    // A window manager's frame is known only some time after show(); the stored numbers
    // are the outer frame, so the inner size gives way by the frame once, the first time
    // it shows up. Without a window manager there is no frame and nothing to do.
    if (m_frameKnown || !isVisible())
        return;
    const QSize frame = frameGeometry().size();
    const QSize inner = size();
    if (frame == inner)
        return;
    m_frameKnown = true;
    resize(m_placedSize.width() - (frame.width() - inner.width()),
           m_placedSize.height() - (frame.height() - inner.height()));
}

bool TForm1::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (!m_frameKnown) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            AdjustForFrame();
            break;
        default:
            break;
        }
    }
    // Shown, with the frame allowed for where it is already known: the picture's size is the
    // one the first paint shows.
    if (event->type() == QEvent::Show && !m_tableShown) {
        m_tableShown = true;
        ShowTablePicture(centralWidget()->size());
    }
    return handled;
}

void TForm1::FormClose(QObject *, QCloseEvent *)
{
    const QString fileName = ConfigFileName();
    const QRect frame = frameGeometry();
    // A native Wayland client is never told where the compositor put it (Qt says 0, 0 less
    // its own title bar): storing that would wipe out a good position for the next X session.
    QPoint position = frame.topLeft();
    if (!TPlacement::PlatformReportsWindowPosition(QGuiApplication::platformName())) {
        qCInfo(lcPlacement) << "platform" << QGuiApplication::platformName() << "reports no window position"
                            << frame.topLeft() << "- keeping Left and Top as read:" << m_readPosition;
        position = m_readPosition;
    }
    // The placement is lost, but the program still ends: keeping the user in a window
    // that cannot be closed would be worse.
    if (!PlacementSettings::Write(fileName, QLatin1String(PlacementSettings::MainWindowSection), position,
                                  frame.size()))
        MessageBox::ShowError(this, QStringLiteral("Unable to write to ") + fileName + QLatin1Char('.'));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose(this, event);
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------------------
// Layout that follows the client area

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        LayOutClient(static_cast<QResizeEvent *>(event)->size());
    // On a screen of another density the table picture is chosen and stretched again.
    if (watched == centralWidget() && event->type() == QEvent::ScreenChangeInternal)
        ShowTablePicture(centralWidget()->size());
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::LayOutClient(const QSize &client)
{
    const int grow = client.width() - DesignClientWidth;
    for (QLabel *label : {Label1, Label2, Label4})
        label->move(ScoreLabelRight + grow - label->width(), label->y());
    for (QLineEdit *field : {edtTotalHandsPlayed, edtHandsPlayedCorrectly, edtAccuracy})
        field->move(ScoreFieldLeft + grow, field->y());
    const int titleWidth = std::max(0, TitleWidth + grow);
    Label3->setGeometry(TitleLeft, Label3->y(), titleWidth,
                        std::max(TitleHeight, Label3->heightForWidth(std::max(1, titleWidth))));
    Image1->setGeometry(QRect(QPoint(0, 0), client));
    if (m_shoe)
        m_shoe->SetRoom(ShoeRoom(client));
    ShowTablePicture(client);
}

QPixmap TForm1::LoadTablePicture(qreal density)
{
    // The picture for ordinary screens was decoded when the program was built: it is used
    // where it lies, and only the stretch copies it.
    if (density == 1.0)
        return QPixmap::fromImage(TablePixels::Image());
    const QString path = QStringLiteral(":/table%1.jpg").arg(PictureDensity::Suffix(density));
    QFile file(path);
    QImage picture;
    if (!file.open(QIODevice::ReadOnly))
        qCWarning(lcPictures) << "table picture" << path << "cannot be opened:" << file.errorString();
    else if ((picture = TJpegImage::Decode(file.readAll())).isNull())
        qCWarning(lcPictures) << "table picture" << path << "does not decode";
    if (picture.isNull())
        return QPixmap::fromImage(TablePixels::Image());  // blurred on a dense screen, but a table
    return QPixmap::fromImage(picture);
}

void TForm1::ShowTablePicture(const QSize &client)
{
    // Until the window is first shown its client area passes through several sizes (the
    // layout's, the placement's less the menu bar, less a frame): the picture is stretched
    // once the window shows, at the size it is painted at, and after that whenever it changes.
    if (!m_tableShown)
        return;
    // Stretched in device pixels, so a dense screen shows the picture at its full resolution.
    // Only the picture for this screen's density is decoded; another is decoded should the
    // window move to a screen of another density.
    const qreal ratio = Image1->devicePixelRatioF();
    const qreal density = PictureDensity::For(ratio);
    const bool otherDensity = density != m_tableDensity;
    if (!otherDensity && client == m_scaledSize && ratio == m_scaledRatio)
        return;
    // Only the stretched picture is kept: the ordinary screens' picture lies in the program
    // already decoded, and a dense screen's is decoded again for the next stretch, which takes
    // less time than the stretch itself.
    m_tableDensity = density;
    const QPixmap picture = LoadTablePicture(density);
    m_scaledSize = client;
    m_scaledRatio = ratio;
    const QSize pixels = (QSizeF(client) * ratio).toSize();
    m_scaledPicture = QPixmap();
    if (!pixels.isEmpty()) {
        // Kept at three bytes a pixel, as the picture has no transparency: a quarter less
        // memory for as long as the window shows it, and the same pixels painted.
        QImage stretched = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
        stretched = std::move(stretched).convertToFormat(QImage::Format_RGB888);
        m_scaledPicture = QPixmap::fromImage(std::move(stretched), Qt::NoFormatConversion);
    }
    m_scaledPicture.setDevicePixelRatio(ratio);
    Image1->setPixmap(m_scaledPicture);
    if (density == 1.0)
        TablePixels::SetAside();
}

void TForm1::SetCountText(const QString &text)
{
    lblCount->setText(text);
    if (lblCount->font() != m_countFont || m_countHeights.size() >= 256) {
        m_countHeights.clear();
        m_countFont = lblCount->font();
    }
    auto height = m_countHeights.constFind(text);
    if (height == m_countHeights.constEnd())
        height = m_countHeights.insert(text, std::max(CountHeight, lblCount->heightForWidth(CountWidth)));
    lblCount->resize(CountWidth, *height);
}

void TForm1::SetFlashText(const QString &text)
{
    lblCorrect->setText(text);
    lblCorrect->resize(lblCorrect->sizeHint());
    m_screenReader->Flash(text);
}

// ---------------------------------------------------------------------------------------
// Dealing

void TForm1::Deal()
{
    if (m_shoe->On()) {
        DealFromShoe();
        return;
    }
    // Every write to a card repaints it at once. While the cards are held those writes are
    // only kept, so a lesson that rejects dozens of draws paints (and names, for a screen
    // reader) only the hand it keeps. (Holding the cards rather than switching updates off on
    // the whole table keeps the final repaint to the cards' own area.)
    const std::array<TCard *, 3> dealt = {Card1, Card2, Card3};
    const bool painting = Card1->updatesEnabled();
    for (TCard *card : dealt)
        card->Hold();

    // The drill flags say which hands are dealt (they mirror the drill mode, and are what the
    // deal reads); the mistakes drill is the mode's alone.
    const TDrillMode dealing =
        TDrillMode::FromFlags(SoftHandsOnly, PairsOnly, {Lesson1, Lesson2, Lesson3, Lesson4, Lesson5});
    int first = 0;
    int second = 0;
    for (;;) {
        Card1->DealRandom();
        Card2->DealRandom();
        const TDrill::TTwoCards shaped = TDrill::Shape(dealing, Card1->Value(), Card2->Value());
        Card1->SetValue(shaped.first);
        Card2->SetValue(shaped.second);
        Card3->DealRandom();
        // The drill of mistakes puts a hand of a drilled cell on the cards just drawn (their
        // suits stay).
        if (const auto hand = m_progress->DrillHand(m_drill.Mode(), [this](int bound) {
                return m_random->Random(bound);
            })) {
            Card1->SetValue(hand->first);
            Card2->SetValue(hand->second);
            Card3->SetValue(hand->upcard);
        }

        first = Card1->Value();
        second = Card2->Value();
        if (!Card1->DiffersFrom(Card2) || !Card1->DiffersFrom(Card3) || !Card2->DiffersFrom(Card3))
            continue;
        if (!TDrill::Admits(dealing, first, second))
            continue;
        break;
    }

    QRegion area;
    for (TCard *card : dealt) {
        card->Release();
        area += card->geometry();
    }
    if (painting) {
        // One synchronous pass over the three cards: the accepted hand is on screen before
        // control goes back to the event loop, and each card is painted once.
        Card1->parentWidget()->repaint(area);
    }

    AdviseHand();
    m_screenReader->HandDealt();
    m_progress->Dealt();
}

void TForm1::AdviseHand()
{
    const int first = Card1->Value();
    const int second = Card2->Value();
    Coach->BasicStrategy(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second), Card3->Value());
    // From a shoe the answers wait while the round before is shown, a question is asked or
    // insurance is offered.
    const bool open = !m_shoe->On() || m_shoe->HandWaiting();
    btnSplit->setEnabled(open && m_drill.Offers(first, second, cpSplit));
    btnDouble->setEnabled(open && m_drill.Offers(first, second, cpDouble));
    if (m_shoe->On()) {
        const bool wasOpen = btnHit->isEnabled();
        for (QPushButton *button : {btnHit, btnStand, btnSurrender}) {
            if (button)
                button->setEnabled(open);
        }
        if (open && !wasOpen)
            btnHit->setFocus();
    }
    grid->item(1, 0)->setText(TBlackjack::HandLabel(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)));
    // With the index plays, the row at the shoe's true count.
    const std::optional<TChart::TRow> row = m_shoe->HintRow();
    for (int column = 1; column <= 10; ++column)
        grid->item(1, column)->setText(row ? PlayNames::Letter((*row)[std::size_t(column - 1)])
                                           : Coach->Hints[static_cast<std::size_t>(column + 1)]);
}

void TForm1::DealFromShoe()
{
    // What the shoe says of the deal (insurance, the tray) is heard after the hand.
    const qsizetype said = m_screenReader->Said();
    const std::optional<TShoeTable::TDealt> dealt = m_shoe->Deal();
    if (!dealt) {
        AdviseHand();   // the answers wait; the hand comes with DealDue
        return;
    }
    const std::array<std::pair<TCard *, TShoeCard>, 3> cards = {
        {{Card1, dealt->first}, {Card2, dealt->second}, {Card3, dealt->upcard}}};
    for (const auto &[card, shoeCard] : cards) {
        card->Hold();
        card->SetSuit(TCardSuit(shoeCard.suit));
        card->SetValue(shoeCard.value);
        card->Release();
    }
    AdviseHand();
    m_screenReader->HandDealt(said);
    m_progress->Dealt();
    if (TimedMode) {
        Timer2->SetEnabled(false);
        Timer2->SetEnabled(true);
    }
}

void TForm1::ConnectShoe()
{
    connect(m_shoe, &TShoeDrill::Switched, this, [this](bool on) {
        // Dealing from the shoe is a drill of its own: the others are switched off, and a
        // drill switched on puts the shoe away.
        if (on) {
            SwitchDrill(TDrillMode());
        } else {
            for (QPushButton *button : {btnHit, btnStand, btnSurrender}) {
                if (button)
                    button->setEnabled(true);
            }
        }
        Deal();
        ChartWindowFollows();
    });
    connect(this, &TForm1::DrillModeChanged, m_shoe, [this](const TDrillMode &, const TDrillMode &after) {
        if (after != TDrillMode())
            m_shoe->SetOn(false);
    });
    connect(m_shoe, &TShoeDrill::DealDue, this, [this] { Deal(); });
    connect(m_shoe, &TShoeDrill::HandWaitingChanged, this, [this] {
        const bool wasOpen = btnHit->isEnabled();
        AdviseHand();
        // The timed mode's seconds are the play's: they start when it may be given.
        if (TimedMode && m_shoe->HandWaiting() && !wasOpen) {
            Timer2->SetEnabled(false);
            Timer2->SetEnabled(true);
        }
    });
    connect(m_shoe, &TShoeDrill::IndexPlaysChanged, this, [this] {
        AdviseHand();
        ChartWindowFollows();
    });
    connect(m_shoe, &TShoeDrill::CountShown, this, [this] {
        if (cbxShowRunningCount->isChecked())
            SetCountText(CountPrefix + QString::number(RunningCount()));
    });
    connect(m_shoe, &TShoeDrill::Speak, m_screenReader, &TScreenReader::Say);
    connect(m_shoe, &TShoeDrill::Explain, this, [this](const QString &text) {
        if (OpensWindows())
            TModalGuard::Defer(this, [this, text] { m_presenter->ShowMessage(text); });
        else
            m_presenter->ShowMessage(text);
    });
    connect(m_shoeKeeper, &TShoeKeeper::OptionsChanged, m_shoe, &TShoeDrill::OptionsChanged);
    m_shoe->SetChart(m_drill.Chart());
    m_shoe->SetRoom(ShoeRoom(centralWidget()->size()));
}

int TForm1::RunningCount() const
{
    return m_shoe->On() ? m_shoe->RunningCount() : Coach->gCount;
}

void TForm1::MakeSurrenderButton()
{
    // Made the first time a chart with surrender is put in force: under the classic chart the
    // window holds its four answer buttons alone.
    btnSurrender = MakeButton(centralWidget(), "btnSurrender", QStringLiteral("S&urrender"), QStringLiteral("Surrender"),
                              btnSplit->x() + btnSplit->x() - btnDouble->x(), AnswerRow);
    btnSurrender->setFont(btnSplit->font());
    btnSurrender->setStyle(btnSplit->style());
    btnSurrender->stackUnder(edtTotalHandsPlayed);
    setTabOrder(btnSplit, btnSurrender);
    setTabOrder(btnSurrender, edtTotalHandsPlayed);
    connect(btnSurrender, &QPushButton::clicked, this, [this] {
        if (!TModalGuard::Busy())
            btnSurrenderClick(btnSurrender);
    });
    m_screenReader->SetSurrender(btnSurrender);
    new TAnswerKeys(this, {btnSurrender}, {SpinEdit1});
}

void TForm1::SetChart(const TChart &chart)
{
    if (chart == m_drill.Chart())
        return;
    m_drill.SetChart(chart);
    Coach->SetChart(chart);
    const bool newShoe = m_shoe->SetChart(chart);
    const bool surrender = chart.Offers(1, 2, cpSurrender);
    if (surrender && !btnSurrender)
        MakeSurrenderButton();
    if (btnSurrender)
        btnSurrender->setVisible(surrender);
    m_progress->SetChartInForce(chart);
    ChartWindowFollows();
    if (newShoe) {
        Deal();   // the hand on the table went with the old shoe
        return;
    }
    AdviseHand();
    m_screenReader->HandDealt();
}

void TForm1::ChartWindowFollows()
{
    if (TfrmChart *chartForm = m_progress->ChartForm()) {
        chartForm->SetComputedChart(m_drill.Chart().ComputedShared());
        // The index plays the shoe grades by, marked on the chart while they are played.
        chartForm->SetIndexPlays(m_shoe->IndexPlays() ? m_shoe->Indices() : nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Answers, feedback and the scoreboard

void TForm1::btnHitClick(QObject *)
{
    Answer(cpHit);
}

void TForm1::btnStandClick(QObject *)
{
    Answer(cpStand);
}

void TForm1::btnDoubleClick(QObject *)
{
    Answer(cpDouble);
}

void TForm1::btnSplitClick(QObject *)
{
    Answer(cpSplit);
}

void TForm1::btnSurrenderClick(QObject *)
{
    Answer(cpSurrender);
}

void TForm1::Answer(TChartPlay play)
{
    // From a shoe the shoe grades (the index plays at its true count, when they are on).
    std::optional<TPlayBook::TDecision> shoe;
    std::optional<TShoeCount> count;
    if (m_shoe->On()) {
        shoe = m_shoe->Answer(play);
        if (!shoe)
            return;   // no hand waits for its answer
        count = m_shoe->CountAtDeal();
    }
    // Asked once: the advice it writes (gStr) is what a wrong answer logs and shows.
    const TChartPlay advised = Coach->Advise(Card1->Value(), Card2->Value(), Card3->Value());
    if (shoe && !shoe->sentence.isEmpty())
        Coach->gStr = shoe->sentence;
    const bool right = (shoe ? shoe->play : advised) == play;
    // The history marks the hand before the window's own effects and saves it after them,
    // with the window's grade.
    const auto graded = [this, play, right, count] {
        const auto answer = m_progress->Mark(Cards(), play, right, m_drill.Mode(), TimedMode, count);
        YouSelectedCorrectly(right);
        m_progress->Record(answer);
    };
    if (right || !OpensWindows()) {
        graded();
        return;
    }
    // A wrong answer opens the message box: the press returns first, and the answer is
    // graded and recorded right after, from the event loop, in the usual order.
    TModalGuard::Defer(this, graded);
}

TCardValues TForm1::Cards() const
{
    return {Card1->Value(), Card2->Value(), Card3->Value()};
}

bool TForm1::OpensWindows() const
{
    return m_presenter == &m_coachWindow;
}

void TForm1::YouSelectedCorrectly(bool correct)
{
    if (correct) {
        lblCorrect->show();
        SetFlashText(QStringLiteral("Correct!"));
        Timer1->SetEnabled(true);
        Coach->ScoreAnswer(Card1->Value(), Card2->Value(), Card3->Value(), true);
        PaintScoreboard();
        Deal();
        if (TimedMode) {
            Timer2->SetEnabled(false);
            Timer2->SetEnabled(true);
        }
        return;
    }

    // The hint row of the hand just answered stays in view while the message is read.
    const bool hinted = cbxHint->isChecked();
    cbxHint->setChecked(true);
    if (TimedMode)
        Timer2->SetEnabled(false);
    Coach->ScoreAnswer(Card1->Value(), Card2->Value(), Card3->Value(), false);
    cbxHint->setChecked(hinted);
    PaintScoreboard();
    Deal();
    if (TimedMode)
        Timer2->SetEnabled(true);
}

void TForm1::PaintScoreboard()
{
    edtHandsPlayedCorrectly->setText(QString::number(Coach->gCorrect));
    edtAccuracy->setText(AccuracyText::Format(Coach->gCorrect, Coach->gIncorrect));
    // Summed wide: two counters near their limit must not wrap into a negative total.
    edtTotalHandsPlayed->setText(QString::number(std::int64_t{Coach->gCorrect} + Coach->gIncorrect));
    if (cbxShowRunningCount->isChecked())
        SetCountText(CountPrefix + QString::number(RunningCount()));
}

void TForm1::Timer1Timer(QObject *)
{
    lblCorrect->hide();
    Timer1->SetEnabled(false);
}

void TForm1::Timer2Timer(QObject *)
{
    // From a shoe the clock runs for a hand waiting for its play, not for the round shown
    // or a question asked.
    if (m_shoe->On() && !m_shoe->HandWaiting())
        return;
    const auto timedOut = m_progress->Mark(Cards(), std::nullopt, false, m_drill.Mode(), TimedMode,
                                           m_shoe->On() ? std::optional(m_shoe->CountAtDeal()) : std::nullopt);
    Timer2->SetEnabled(false);
    SetFlashText(QStringLiteral("Too slow!"));
    lblCorrect->show();
    Timer1->SetEnabled(true);
    Coach->gIncorrect += 1;
    PaintScoreboard();
    Deal();
    Timer2->SetEnabled(true);
    m_progress->Record(timedOut);
}

// ---------------------------------------------------------------------------------------
// Timed mode

void TForm1::mnuTimedModeOnClick(QObject *)
{
    mnuTimedModeOn->setChecked(true);
    mnuTimedModeOff->setChecked(false);
    // Ticking an unticked box runs cbxTimerModeClick, which runs this once more from the
    // start; that inner run finds the box ticked and completes, and the rest here repeats it.
    cbxTimerMode->setChecked(true);
    SetTimedMode(true);
    Timer2->SetEnabled(true);
    lblTimerValue->show();
    SpinEdit1->show();
}

void TForm1::mnuTimedModeOffClick(QObject *)
{
    mnuTimedModeOff->setChecked(true);
    mnuTimedModeOn->setChecked(false);
    cbxTimerMode->setChecked(false);
    SetTimedMode(false);
    Timer2->SetEnabled(false);
    lblTimerValue->hide();
    SpinEdit1->hide();
}

void TForm1::cbxTimerModeClick(QObject *Sender)
{
    if (cbxTimerMode->isChecked())
        mnuTimedModeOnClick(Sender);
    if (!cbxTimerMode->isChecked())
        mnuTimedModeOffClick(Sender);
}

void TForm1::SpinEdit1Change(QObject *)
{
    Timer2->SetInterval(SpinEdit1->value() * 1000);
}

// ---------------------------------------------------------------------------------------
// Hint grid and running count

void TForm1::cbxHintClick(QObject *)
{
    grid->setVisible(cbxHint->isChecked());
}

void TForm1::cbxShowRunningCountClick(QObject *)
{
    if (cbxShowRunningCount->isChecked()) {
        lblCount->show();
        SetCountText(CountPrefix + QString::number(RunningCount()));
    } else {
        lblCount->hide();
    }
}

void TForm1::mnuGameResetRunningCountClick(QObject *)
{
    Coach->gCount = 0;
    SetCountText(CountPrefix + QString::number(0));
}

void TForm1::Reset1Click(QObject *)
{
    Coach->gCorrect = 0;
    Coach->gIncorrect = 0;
    edtHandsPlayedCorrectly->setText(QStringLiteral("0"));
    edtAccuracy->setText(QString());
    edtTotalHandsPlayed->setText(QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------
// Drills and lessons

void TForm1::mnuGameShowSoftHandsOnlyClick(QObject *)
{
    SwitchDrill(m_drill.Mode().SoftHandsToggled());
}

void TForm1::mnuGameShowPairsOnlyClick(QObject *)
{
    SwitchDrill(m_drill.Mode().PairsToggled());
}

void TForm1::LessonClick(int lesson)
{
    const TDrillMode mode = m_drill.Mode().LessonToggled(lesson);
    if (mode.Lesson() != lesson) {
        SwitchDrill(mode);
        return;
    }
    // The lesson is already in force while its introduction is read; the window opens once
    // the menu's action has returned.
    SwitchDrill(mode, [this, lesson] {
        if (OpensWindows())
            TModalGuard::Defer(this, [this, lesson] { m_presenter->ShowReport({Lessons::Introduction(lesson)}); });
        else
            m_presenter->ShowReport({Lessons::Introduction(lesson)});
    });
}

void TForm1::mnuLessonDrillMistakesClick(QObject *)
{
    const TDrillMode mode = m_drill.Mode().MistakesToggled();
    if (mode.Mistakes() && !m_progress->HasMistakes()) {
        // Nothing is switched: whatever drill was on goes on.
        m_progress->mnuLessonDrillMistakes->setChecked(false);
        m_presenter->ShowReport({MistakesDrillText::NothingToDrill()});
        return;
    }
    if (!mode.Mistakes()) {
        SwitchDrill(mode);
        return;
    }
    // The drill is already in force while its introduction is read.
    SwitchDrill(mode, [this] { m_presenter->ShowReport({MistakesDrillText::Introduction()}); });
}

void TForm1::SwitchDrill(const TDrillMode &mode, const std::function<void()> &introduce)
{
    const TDrillMode before = m_drill.Mode();
    m_drill.SetMode(mode);
    SoftHandsOnly = mode.SoftHandsOnly();
    PairsOnly = mode.PairsOnly();
    const std::array<bool *, 5> lessons = {&Lesson1, &Lesson2, &Lesson3, &Lesson4, &Lesson5};
    const std::array<QAction *, 5> items = {mnuLesson1, mnuLesson2, mnuLesson3, mnuLesson4, mnuLesson5};
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        *lessons[i] = mode.Lesson() == int(i) + 1;
        items[i]->setChecked(*lessons[i]);
    }
    mnuGameShowSoftHandsOnly->setChecked(SoftHandsOnly);
    mnuGameShowPairsOnly->setChecked(PairsOnly);
    m_progress->mnuLessonDrillMistakes->setChecked(mode.Mistakes());
    if (introduce)
        introduce();
    if (mode != before)
        emit DrillModeChanged(before, mode);
}

void TForm1::SetTimedMode(bool on)
{
    TimedMode = on;
}

void TForm1::mnuLesson1Click(QObject *) { LessonClick(1); }
void TForm1::mnuLesson2Click(QObject *) { LessonClick(2); }
void TForm1::mnuLesson3Click(QObject *) { LessonClick(3); }
void TForm1::mnuLesson4Click(QObject *) { LessonClick(4); }
void TForm1::mnuLesson5Click(QObject *) { LessonClick(5); }

// ---------------------------------------------------------------------------------------
// Game, Report and Help menus

void TForm1::mnuGameExitClick(QObject *)
{
    close();
}

void TForm1::mnuReportShowReportClick(QObject *)
{
    if (OpensWindows())
        TModalGuard::Defer(this, [] { Coach->ShowReport(); });
    else
        Coach->ShowReport();
}

void TForm1::mnuReportResetReportClick(QObject *)
{
    Coach->ResetReport();
}

void TForm1::mnuHelpHelpClick(QObject *)
{
    // Help that cannot be shown says so and what to install, rather than nothing at all.
    const QStringList folders = HelpFolders();
    const QString message = THelpViewer::Show(THelpViewer::Find(folders), folders, THelpViewer::Desktop());
    if (!message.isEmpty())
        MessageBox::Show(this, message);
}

void TForm1::SetAboutBox(TAboutBox *aboutBox)
{
    m_aboutBox = aboutBox;
}

TAboutBox *TForm1::AboutBox()
{
    if (m_aboutBox.isNull())
        m_aboutBox = new TAboutBox(this);
    return m_aboutBox;
}

void TForm1::About1Click(QObject *)
{
    // Shown once the menu's action has returned (ui/widgets/ModalGuard.h).
    TModalGuard::Defer(this, [this] { AboutBox()->exec(); });
}

void TForm1::SetPresenter(TCoachPresenter *presenter)
{
    m_presenter = presenter != nullptr ? presenter : &m_coachWindow;
    if (Coach)
        Coach->SetPresenter(m_presenter);
}
