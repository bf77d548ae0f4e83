#pragma once

// A main window for drill tests: its placement file in a temporary folder, the random
// generator pinned, and a recorder in place of the message box and report window.

#include "card/Card.h"
#include "card/Random.h"
#include "coach/Blackjack.h"
#include "coach/CoachPresenter.h"
#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

class TRecordingPresenter : public TCoachPresenter
{
public:
    QStringList messages;
    QList<QStringList> reports;
    std::function<void()> whileMessageOpen;   // runs "inside" the modal message

    void ShowMessage(const QString &text) override
    {
        messages << text;
        if (whileMessageOpen)
            whileMessageOpen();
    }
    void ShowReport(const QStringList &lines) override { reports << lines; }
};

// One card as the generator is scripted for it: suit first, then value - 1.
struct TScriptedCard {
    TCardSuit suit;
    int value;
};

// The six draws that make Deal() put exactly this hand on the table (when it is valid for
// the drill flags in force).
inline QList<int> HandDraws(TScriptedCard first, TScriptedCard second, TScriptedCard upcard)
{
    QList<int> draws;
    for (const TScriptedCard &card : {first, second, upcard})
        draws << int(card.suit) << card.value - 1;
    return draws;
}

constexpr TScriptedCard Cd(int value, TCardSuit suit) { return {suit, value}; }
constexpr TCardSuit Clubs = TCardSuit::Clubs;
constexpr TCardSuit Diamonds = TCardSuit::Diamonds;
constexpr TCardSuit Hearts = TCardSuit::Hearts;
constexpr TCardSuit Spades = TCardSuit::Spades;

class TDrillWindow
{
public:
    enum Presenter { Recorded, Real };

    // `firstHand`, when given, is the hand the window deals as it is created.
    explicit TDrillWindow(Presenter presenter = Recorded, const QList<int> &firstHand = {})
    {
        TRandom::Pin(20240611);
        if (!firstHand.isEmpty())
            TRandom::Script(firstHand);
        TForm1::SetConfigFolder(m_folder.path());
        form = std::make_unique<TForm1>();
        if (presenter == Recorded)
            form->SetPresenter(&recorder);
    }

    ~TDrillWindow()
    {
        form.reset();
        TRandom::Unpin();
    }

    // The next hand Deal() puts on the table.
    static void NextHand(TScriptedCard first, TScriptedCard second, TScriptedCard upcard)
    {
        TRandom::Script(HandDraws(first, second, upcard));
    }

    // Timed mode's countdown at 5 s: room for a test to look at it before it ends.
    void GiveFiveSeconds() const { form->SpinEdit1->setValue(5); }

    TPlay RightPlay() const
    {
        return Coach->BasicStrategy(form->Card1->Value(), form->Card2->Value(), form->Card3->Value());
    }

    QPushButton *Button(TPlay play) const
    {
        switch (play) {
        case plHit: return form->btnHit;
        case plStand: return form->btnStand;
        case plDouble: return form->btnDouble;
        case plSplit: return form->btnSplit;
        }
        return nullptr;
    }

    // Presses the button of the right play, as a user would.
    void AnswerRight() const { Button(RightPlay())->click(); }

    // Presses Hit, or Stand when Hit is right: always enabled, always wrong.
    void AnswerWrong() const { Button(RightPlay() == plHit ? plStand : plHit)->click(); }

    // The hand on the table, for checking that something did or did not deal.
    QList<int> Hand() const
    {
        QList<int> hand;
        for (const TCard *card : {form->Card1, form->Card2, form->Card3})
            hand << int(card->Suit()) << card->Value();
        return hand;
    }

    QTemporaryDir m_folder;
    TRecordingPresenter recorder;
    std::unique_ptr<TForm1> form;
};

// Hands a modal window to `inspect` once it is open, then closes it should `inspect` not
// have; a check that fails inside can never leave a test waiting on a modal loop.
template <typename Window>
void WhenModalOpens(QObject *context, std::function<void(Window *)> inspect)
{
    auto *poll = new QTimer(context);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (!window)
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<Window> guard(window);
        inspect(window);
        if (guard && guard->isVisible())
            guard->close();
    });
    poll->start();
}

// Closes, and remembers, any modal window that opens while it lives: for steps that must
// open none.
class TModalWatch
{
public:
    explicit TModalWatch(QObject *context)
        : m_poll(context)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, context, [this] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                m_seen = window->metaObject()->className();
                window->close();
            }
        });
        m_poll.start();
    }

    // The class of the window that opened, empty when none did.
    QString Seen()
    {
        QApplication::processEvents();
        return m_seen;
    }

private:
    QTimer m_poll;
    QString m_seen;
};
