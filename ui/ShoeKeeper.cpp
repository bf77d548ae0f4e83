#include "ui/ShoeKeeper.h"

#include "ui/access/Announcer.h"
#include "coach/Shoe.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/OnScreen.h"
#include "ui/windows/CountDownForm.h"
#include "ui/windows/ShoeSettingsForm.h"

#include <QAction>
#include <QWidget>

// The settings and the shoe share one range of penetration.
static_assert(TShoeOptions::MinPenetration == TShoe::MinPenetration);
static_assert(TShoeOptions::MaxPenetration == TShoe::MaxPenetration);
static_assert(TShoeOptions::DefaultPenetration == TShoe::DefaultPenetration);

namespace {
constexpr int Spacing = 8;   // between the table and the count-down window beside it
} // namespace

TShoeKeeper::TShoeKeeper(QWidget *window, TRandomSource &random, const TConfigLocation &config)
    : QObject(window)
    , m_window(window)
    , m_random(random)
    , m_config(config)
{
    setObjectName(QStringLiteral("Shoe"));
    // C is free in the Lessons menu (D is Drill My Mistakes'); S is taken in the Game menu.
    mnuLessonCountDown = new QAction(QStringLiteral("&Count Down a Deck..."), this);
    mnuLessonCountDown->setObjectName(QStringLiteral("mnuLessonCountDown"));
    mnuGameShoeSettings = new QAction(QStringLiteral("Shoe S&ettings..."), this);
    mnuGameShoeSettings->setObjectName(QStringLiteral("mnuGameShoeSettings"));
    connect(mnuLessonCountDown, &QAction::triggered, this, [this] { mnuLessonCountDownClick(mnuLessonCountDown); });
    connect(mnuGameShoeSettings, &QAction::triggered, this, [this] { mnuGameShoeSettingsClick(mnuGameShoeSettings); });
    AskSettings = [](TfrmShoeSettings &dialog) { return dialog.exec() == QDialog::Accepted; };
    ShowError = [this](const QString &message) { MessageBox::ShowError(m_window, message); };
}

TShoeKeeper::~TShoeKeeper() = default;

TfrmCountDown *TShoeKeeper::CountDownForm() const
{
    return m_countDown;
}

TAnnouncer *TShoeKeeper::CountDownAnnouncer() const
{
    return m_countDownAnnouncer;
}

void TShoeKeeper::mnuLessonCountDownClick(QObject *)
{
    if (!m_countDown) {
        m_countDown = new TfrmCountDown(m_random, m_window);
        m_countDownAnnouncer = new TAnnouncer(m_countDown);
        connect(m_countDown, &TfrmCountDown::Speak, m_countDownAnnouncer, &TAnnouncer::Say);
        connect(m_countDown, &TfrmCountDown::DeckCounted, this, &TShoeKeeper::DeckCounted);
        // Beside the table the first time, wholly on a screen; where it was after that.
        m_countDown->adjustSize();
        const QSize size = m_countDown->size();
        TOnScreen::Place(m_countDown, TOnScreen::Beside(m_window, size, Spacing), size, m_window);
    }
    m_countDown->show();
    m_countDown->raise();
    m_countDown->activateWindow();
}

const TShoeOptions &TShoeKeeper::ShoeOptions()
{
    if (!m_options)
        m_options = ShoeSettings::Read(m_config.FileName());
    return *m_options;
}

void TShoeKeeper::mnuGameShoeSettingsClick(QObject *)
{
    TfrmShoeSettings dialog(m_window);
    dialog.SetOptions(ShoeOptions());
    if (!AskSettings(dialog))
        return;
    m_options = dialog.Options();
    // Kept for this run either way; a file that cannot be written is said, with its place.
    const QString fileName = m_config.FileName();
    if (!ShoeSettings::Write(fileName, *m_options))
        ShowError(QStringLiteral("The shoe settings could not be saved to %1. They are used until Tablewit closes.")
                      .arg(fileName));
    Q_EMIT OptionsChanged();
}
