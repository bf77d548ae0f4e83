#pragma once

// The window's half of the shoe: the Lessons menu's count-down of a deck, its window and the
// spoken status on it; and the shoe settings dialog over config.ini's [Shoe] section.
//
// The keeper offers its entries; the main window places them in its menus.

#include "coach/CountDown.h"
#include "platform/ConfigPlace.h"
#include "platform/ShoeSettings.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QWidget;
class TAnnouncer;
class TRandomSource;
class TfrmCountDown;
class TfrmShoeSettings;

class TShoeKeeper : public QObject
{
    Q_OBJECT

public:
    // `window`: the main window, owner of the keeper and of the windows it opens; `random`:
    // its random source, which shuffles the decks (it must outlive the keeper); `config`: where
    // the shoe settings are kept.
    TShoeKeeper(QWidget *window, TRandomSource &random, const TConfigLocation &config);
    ~TShoeKeeper() override;

    // Lessons > Count Down a Deck...; Game > Shoe Settings...
    QAction *mnuLessonCountDown = nullptr;
    QAction *mnuGameShoeSettings = nullptr;

    void mnuLessonCountDownClick(QObject *Sender = nullptr);
    void mnuGameShoeSettingsClick(QObject *Sender = nullptr);

    TfrmCountDown *CountDownForm() const;
    // What the count-down window has said, for the program's own checks.
    TAnnouncer *CountDownAnnouncer() const;

    // The shoe settings as config.ini holds them, read when first asked for (not at start-up)
    // and kept as the dialog changes them.
    const TShoeOptions &ShoeOptions();

    // Shows the settings dialog and answers whether OK closed it; a test answers in its place.
    std::function<bool(TfrmShoeSettings &dialog)> AskSettings;
    // Tells the user what went wrong; a test records it instead.
    std::function<void(const QString &message)> ShowError;

signals:
    void DeckCounted(const TCountDown::TAnswer &answer);   // the count-down window's, passed on
    // The settings dialog was closed with OK: ShoeOptions() holds what it set.
    void OptionsChanged();

private:
    QWidget *m_window;
    TRandomSource &m_random;
    const TConfigLocation m_config;
    QPointer<TfrmCountDown> m_countDown;
    QPointer<TAnnouncer> m_countDownAnnouncer;
    std::optional<TShoeOptions> m_options;
};
