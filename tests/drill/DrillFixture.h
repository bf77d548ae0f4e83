#pragma once

// A main window for drill tests: its placement file in a temporary folder, a scripted random
// source of fixed seed, and a recorder in place of the message box and report window.

#include "card/Card.h"
#include "coach/Blackjack.h"
#include "ui/Unit1.h"

#include "ModalPoller.h"
#include "RecordingPresenter.h"
#include "ScriptedRandom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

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
        auto random = std::make_unique<TScriptedRandom>(20240611);
        m_random = random.get();
        m_random->Script(firstHand);
        form = std::make_unique<TForm1>(TConfigLocation::In(m_folder.path()), std::move(random));
        if (presenter == Recorded)
            form->SetPresenter(&recorder);
    }

    // The next hand Deal() puts on the table.
    void NextHand(TScriptedCard first, TScriptedCard second, TScriptedCard upcard) const
    {
        m_random->Script(HandDraws(first, second, upcard));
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
    TScriptedRandom *m_random = nullptr;   // the window's own
    std::unique_ptr<TForm1> form;
};
