// The main window dealing from a shoe: every hand comes from one real shoe (no card more
// often than its decks hold, reshuffled at the cut card), the count shown is that of every
// card seen since the shuffle, an Ace up asks "Insurance?" before the play, the count checks
// wait for their answers, the index plays are graded at the true count of the deal, and all
// of it is kept in the history with the counts.

#include "../drill/DrillFixture.h"

#include "coach/ComputedChart.h"
#include "coach/IndexAnalysis.h"
#include "coach/PlayNames.h"
#include "coach/Shoe.h"
#include "ui/ProgressKeeper.h"
#include "ui/ShoeDrill.h"
#include "ui/ShoeKeeper.h"
#include "ui/access/Announcer.h"
#include "ui/access/ScreenReader.h"
#include "ui/widgets/DiscardTray.h"
#include "ui/widgets/Timer.h"
#include "ui/windows/ChartForm.h"
#include "ui/windows/ShoeSettingsForm.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include <map>

class TShoeDrillTest : public QObject
{
    Q_OBJECT

private slots:
    void handsComeFromOneRealShoe();
    void insuranceIsAskedFirstWithAnAceUp_data();
    void insuranceIsAskedFirstWithAnAceUp();
    void theRoundIsShownBeforeTheNextHand();
    void theRoundBeforeStaysInViewAboveTheNextHand_data();
    void theRoundBeforeStaysInViewAboveTheNextHand();
    void countChecksWaitForTheirAnswers();
    void indexPlaysAreGradedAtTheTrueCount();
    void theShoeAndTheOtherDrillsExcludeEachOther();
    void otherRulesBringAShoeOfTheirDecks();

private:
    struct TShoeWindow
    {
        explicit TShoeWindow(const TShoeOptions &options)
        {
            history = folder.filePath(QStringLiteral("history.sqlite"));
            w.form->Progress()->SetHistoryFile(history);
            keeper = w.form->findChild<TShoeKeeper *>(QStringLiteral("Shoe"));
            drill = w.form->ShoeDrill();
            keeper->AskSettings = [options](TfrmShoeSettings &dialog) {
                dialog.SetOptions(options);
                return true;
            };
            keeper->mnuGameShoeSettingsClick();
            drill->mnuGameDealFromShoe->trigger();
        }
        // Waits for the hand (the rules' index analysis is worked out first).
        bool Ready() const
        {
            const bool ready =
                QTest::qWaitFor([this] { return drill->HandWaiting() || drill->InsuranceWaiting(); }, 60000);
            if (!ready && drill->Table()) {
                TShoeTable *table = drill->Table();
                qWarning() << "no hand: on" << drill->On() << "showing" << table->Showing() << "question"
                           << table->Question() << "dealt" << bool(table->Dealt()) << "indices" << bool(drill->Indices());
            }
            return ready;
        }
        // The play the window grades as right for the dealt hand.
        TPlayBook::TDecision Decision() const
        {
            return drill->Book().Decide(w.form->Card1->Value(), w.form->Card2->Value(), w.form->Card3->Value(),
                                        drill->Table()->CountAtDeal());
        }
        QPushButton *Button(TChartPlay play) const
        {
            return play == cpSurrender ? w.form->btnSurrender : w.Button(TPlay(play));
        }
        // Declines insurance when asked, then gives the right play.
        void PlayRight() const
        {
            if (drill->InsuranceWaiting())
                drill->btnInsuranceNo->click();
            Button(Decision().play)->click();
            // The count asked at the shuffle, answered right.
            TShoeTable *table = drill->Table();
            if (table->Question() == TCountCheck::RunningQuestion())
                table->AnswerQuestion(QString::number(table->CountCheck().Asked().runningCount));
            if (table->Question() == TCountCheck::TrueQuestion())
                table->AnswerQuestion(QString::number(table->CountCheck().Asked().TrueCount()));
        }
        QStringList Rows(const QString &select) const
        {
            w.form->Progress()->SaveWaiting();
            QStringList rows;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read"));
                db.setDatabaseName(history);
                if (db.open()) {
                    QSqlQuery query(db);
                    if (query.exec(select)) {
                        while (query.next())
                            rows << query.value(0).toString();
                    }
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("read"));
            return rows;
        }

        QTemporaryDir folder;
        QString history;
        TDrillWindow w;
        TShoeKeeper *keeper = nullptr;
        TShoeDrill *drill = nullptr;
    };

    static TShoeOptions Options(int pace, int every = 0, bool indexPlays = false)
    {
        TShoeOptions options;
        options.roundPace = pace;
        options.countCheckEvery = every;
        options.indexPlays = indexPlays;
        return options;
    }
    static QString CountShown(const TShoeWindow &s) { return s.w.form->lblCount->text(); }
};

void TShoeDrillTest::handsComeFromOneRealShoe()
{
    TShoeWindow s(Options(0));
    QVERIFY(s.w.form->Progress()->OpenHistory());
    QVERIFY(s.drill->mnuGameDealFromShoe->isChecked());
    QVERIFY(s.Ready());
    TShoe *shoe = s.drill->Table()->Shoe();
    QCOMPARE(shoe->Decks(), 6);   // the classic chart's
    QVERIFY(s.drill->Table()->Tray()->isVisibleTo(s.w.form.get()));

    // Three shoes' worth of hands: between two shuffles no card comes more often than the six
    // decks hold it, the shuffle comes only past the cut card (the count is asked then), and
    // the count shown is that of every card seen since the shuffle.
    std::map<int, int> faces;   // face -> times dealt since the shuffle
    int shown = 0;
    int shownAtShuffle = 0;   // the cards the table had shown when they went back in the shoe
    connect(s.drill->Table(), &TShoeTable::CardsShownChanged, this, [&] {
        if (s.drill->Table()->CardsShown() == 0 && shown > 0)
            shownAtShuffle = shown;
        shown = s.drill->Table()->CardsShown();
    });
    QSignalSpy spoken(s.drill->Table(), &TShoeTable::Speak);
    const int start = shoe->Shuffles();
    int shuffles = start;
    int hands = 0;
    while (shoe->Shuffles() < start + 3) {
        QVERIFY(s.Ready());
        if (shoe->Shuffles() != shuffles) {
            QVERIFY2(shownAtShuffle >= shoe->CutCard(), qPrintable(QString::number(shownAtShuffle)));
            shuffles = shoe->Shuffles();
            faces.clear();
        }
        QVERIFY(shoe->CardsSeen() < shoe->CutCard() + 3);   // no hand dealt past the cut card
        for (const TCard *card : {s.w.form->Card1, s.w.form->Card2, s.w.form->Card3}) {
            const int face = (card->Value() - 1) * 4 + int(card->Suit());
            QVERIFY(++faces[face] <= 6);
        }
        QCOMPARE(s.drill->RunningCount(), shoe->RunningCount());   // every card drawn is shown at pace 0
        QCOMPARE(CountShown(s), QStringLiteral("The current count is: %1").arg(shoe->RunningCount()));
        s.PlayRight();
        ++hands;
        if (hands == 1) {
            // Heard in the order it happened: the answer's flash, the round played out, the
            // count, then the next hand.
            s.w.form->ScreenReader()->Flush();
            const QString heard = s.w.form->ScreenReader()->Announcer()->Said().last();
            QVERIFY2(heard.startsWith(QStringLiteral("Correct! ")), qPrintable(heard));
            const qsizetype hole = heard.indexOf(QStringLiteral("Dealer turns the "));
            const qsizetype count = heard.indexOf(QStringLiteral("The current count is: "));
            const qsizetype next = heard.indexOf(QStringLiteral("Your cards: "));
            QVERIFY2(hole > 0 && hole < count && count < next, qPrintable(heard));
        }
    }
    QCOMPARE(Coach->gCorrect, hands);
    // The tray is heard as it fills, half a deck at a time, and the shuffle too.
    QStringList said;
    for (const QList<QVariant> &text : spoken)
        said << text.at(0).toString();
    QVERIFY(said.contains(QStringLiteral("Discard tray: about half a deck played.")));
    QVERIFY(said.contains(QStringLiteral("Discard tray: about 4 decks played.")));
    QCOMPARE(said.count(TShoeTable::ShuffledText()), 3);
    // Each answer is kept with the count of its deal.
    const QStringList counted = s.Rows(QStringLiteral(
        "SELECT count(*) FROM answers WHERE running_count IS NOT NULL AND true_count IS NOT NULL"));
    QCOMPARE(counted, QStringList{QString::number(hands)});
}

void TShoeDrillTest::insuranceIsAskedFirstWithAnAceUp_data()
{
    QTest::addColumn<bool>("take");
    QTest::newRow("taken") << true;
    QTest::newRow("declined") << false;
}

void TShoeDrillTest::insuranceIsAskedFirstWithAnAceUp()
{
    QFETCH(bool, take);
    TShoeWindow s(Options(0));
    QVERIFY(s.w.form->Progress()->OpenHistory());
    s.w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.w.form.get()));
    int hands = 0;
    while (s.Ready() && s.w.form->Card3->Value() != 1 && hands < 500) {
        QVERIFY(!s.drill->InsuranceWaiting());
        s.PlayRight();
        ++hands;
    }
    QCOMPARE(s.w.form->Card3->Value(), 1);
    QVERIFY(s.drill->InsuranceWaiting());
    QVERIFY(s.drill->lblInsurance->isVisible());
    QCOMPARE(s.drill->lblInsurance->text(), QStringLiteral("Insurance?"));
    // The play waits for the answer: the buttons are off, and a letter does nothing.
    QVERIFY(!s.w.form->btnHit->isEnabled());
    QVERIFY(!s.w.form->btnStand->isEnabled());
    const int answered = Coach->gCorrect + Coach->gIncorrect;
    QTest::keyClick(s.w.form.get(), Qt::Key_H);
    QCOMPARE(Coach->gCorrect + Coach->gIncorrect, answered);
    s.w.form->ScreenReader()->Flush();
    QVERIFY(s.w.form->ScreenReader()->Announcer()->Said().last().endsWith(QStringLiteral("Insurance?")));

    const auto indices = s.drill->Indices();
    QVERIFY(indices);
    const TCountAt count = s.drill->Table()->CountAtDeal();
    const TCountCheck::TInsurance expected = TCountCheck::GradeInsurance(*indices, count, take);
    const qsizetype messages = s.w.recorder.messages.size();
    // Y or N, as the buttons' letters.
    QTest::keyClick(s.w.form.get(), take ? Qt::Key_Y : Qt::Key_N);
    QVERIFY(!s.drill->InsuranceWaiting());
    QVERIFY(!s.drill->lblInsurance->isVisible());
    QVERIFY(s.w.form->btnHit->isEnabled());
    // A wrong answer is explained as a wrong play is.
    QCOMPARE(s.w.recorder.messages.size(), messages + (expected.right ? 0 : 1));
    if (!expected.right)
        QCOMPARE(s.w.recorder.messages.last(), expected.explanation);
    QCOMPARE(s.Rows(QStringLiteral("SELECT expected || '/' || given || '/' || correct || '/' || running_count || '/' "
                                   "|| true_count FROM count_answers WHERE kind = 'insurance'")),
             QStringList{QStringLiteral("%1/%2/%3/%4/%5")
                             .arg(int(expected.take))
                             .arg(int(take))
                             .arg(int(expected.right))
                             .arg(count.runningCount)
                             .arg(count.TrueCount())});
}

void TShoeDrillTest::theRoundIsShownBeforeTheNextHand()
{
    TShoeWindow s(Options(500));
    QVERIFY(s.Ready());
    if (s.drill->InsuranceWaiting())
        s.drill->btnInsuranceNo->click();
    const int upcard = s.w.form->Card3->Value();
    s.w.form->mnuTimedModeOnClick();
    s.w.Button(plStand)->click();
    // The rest of the round is shown card by card: no hand waits, the answers are off.
    TShoeTable *table = s.drill->Table();
    QVERIFY(table->Showing());
    QVERIFY(!s.drill->HandWaiting());
    QVERIFY(!s.w.form->btnHit->isEnabled());
    QCOMPARE(s.w.form->Card3->Value(), upcard);
    // The timed mode's seconds are not the round's: running out while it is shown costs nothing.
    const int answered = Coach->gCorrect + Coach->gIncorrect;
    Q_EMIT s.w.form->Timer2->Timer();
    QCOMPARE(Coach->gCorrect + Coach->gIncorrect, answered);
    QVERIFY(table->Showing());
    int steps = 0;
    while (table->Showing() && steps < 20) {
        Q_EMIT table->PaceTimer()->Timer();
        ++steps;
        QCOMPARE(s.drill->RunningCount(), table->RunningCountShown());
    }
    QVERIFY(steps >= 1);   // the hole card at least
    // The next hand comes once the round is shown.
    QVERIFY(s.Ready());
    QVERIFY(s.w.form->btnHit->isEnabled() || s.drill->InsuranceWaiting());
    QCOMPARE(s.drill->RunningCount(), table->Shoe()->RunningCount());
}

void TShoeDrillTest::theRoundBeforeStaysInViewAboveTheNextHand_data()
{
    QTest::addColumn<int>("pace");
    QTest::newRow("all at once") << 0;
    QTest::newRow("card by card") << 500;
}

void TShoeDrillTest::theRoundBeforeStaysInViewAboveTheNextHand()
{
    // The next hand is dealt as the round's last card is shown (at pace 0, the whole round at
    // once): that round must still be on the table, to its last card, while the hand waits.
    QFETCH(int, pace);
    TShoeWindow s(Options(pace));
    s.w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.w.form.get()));
    QVERIFY(s.Ready());
    if (s.drill->InsuranceWaiting())
        s.drill->btnInsuranceNo->click();
    TShoeTable *table = s.drill->Table();
    const QString hand = table->RoundText();
    QVERIFY(hand.startsWith(QStringLiteral("You: the ")));
    s.w.Button(plStand)->click();
    for (int ticks = 0; table->Showing() && ticks < 20; ++ticks)
        Q_EMIT table->PaceTimer()->Timer();
    QVERIFY(s.Ready());
    const QStringList lines = table->RoundText().split(QLatin1Char('\n'));
    QVERIFY2(lines.size() >= 3, qPrintable(table->RoundText()));   // the hand, its hole card at least, the next hand
    QCOMPARE(lines.first(), hand);
    const TShoeTable::TDealt dealt = *table->Dealt();
    QCOMPARE(lines.last(), QStringLiteral("You: the %1 and the %2. Dealer shows the %3.")
                               .arg(dealt.first.Name(), dealt.second.Name(), dealt.upcard.Name()));
    // Seen, not only read.
    QVERIFY2(table->RoundLabel()->text().contains(lines.at(lines.size() - 2)), qPrintable(table->RoundLabel()->text()));
    QCOMPARE(table->RoundLabel()->accessibleName(), table->RoundText());
    // Once the hand is answered its own round takes the table.
    if (s.drill->InsuranceWaiting())
        s.drill->btnInsuranceNo->click();
    s.w.Button(plStand)->click();
    QVERIFY(table->RoundText().startsWith(lines.last()));
}

void TShoeDrillTest::countChecksWaitForTheirAnswers()
{
    TShoeWindow s(Options(0, 1));
    QVERIFY(s.w.form->Progress()->OpenHistory());
    s.w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.w.form.get()));
    QVERIFY(s.Ready());
    if (s.drill->InsuranceWaiting())
        s.drill->btnInsuranceNo->click();
    s.Button(s.Decision().play)->click();
    TShoeTable *table = s.drill->Table();
    QCOMPARE(table->Question(), TCountCheck::RunningQuestion());
    QVERIFY(!s.drill->HandWaiting());
    QVERIFY(!s.w.form->btnHit->isEnabled());
    QVERIFY(table->PromptEdit()->hasFocus());
    const TCountAt asked = table->CountCheck().Asked();

    // Typed in the field: the letters there are typing, not answers.
    QTest::keyClicks(table->PromptEdit(), QString::number(asked.runningCount));
    QTest::keyClick(table->PromptEdit(), Qt::Key_Return);
    QCOMPARE(table->Question(), TCountCheck::TrueQuestion());
    const qsizetype messages = s.w.recorder.messages.size();
    QTest::keyClicks(table->PromptEdit(), QString::number(asked.TrueCount() + 2));
    QTest::keyClick(table->PromptEdit(), Qt::Key_Return);
    // The wrong true count is explained; then the next hand is dealt.
    QCOMPARE(s.w.recorder.messages.size(), messages + 1);
    QVERIFY(s.w.recorder.messages.last().contains(TCountAt::Signed(asked.TrueCount())));
    QVERIFY(table->Question().isEmpty());
    QVERIFY(s.Ready());
    QCOMPARE(s.Rows(QStringLiteral("SELECT kind || '/' || expected || '/' || given || '/' || correct FROM count_answers "
                                   "ORDER BY id")),
             (QStringList{QStringLiteral("running count/%1/%1/1").arg(asked.runningCount),
                          QStringLiteral("true count/%1/%2/0").arg(asked.TrueCount()).arg(asked.TrueCount() + 2)}));
}

void TShoeDrillTest::indexPlaysAreGradedAtTheTrueCount()
{
    TShoeWindow s(Options(0, 0, true));
    QVERIFY(s.w.form->Progress()->OpenHistory());
    // Hands are played right until one where the count changes the chart's play.
    int hands = 0;
    TPlayBook::TDecision decision;
    for (;;) {
        QVERIFY(s.Ready());
        if (s.drill->InsuranceWaiting())
            s.drill->btnInsuranceNo->click();
        decision = s.Decision();
        if (decision.play != decision.chartPlay && s.Button(decision.chartPlay) && s.Button(decision.chartPlay)->isEnabled())
            break;
        QVERIFY2(++hands < 20000, "no deviation in 20000 hands");
        s.Button(decision.play)->click();
    }
    QVERIFY(decision.index);
    QVERIFY(decision.sentence.startsWith(QStringLiteral("At true count ")));
    // The hint row shows the deviation at this count.
    const int column = s.w.form->Card3->Value() == 1 ? 10 : std::min(10, int(s.w.form->Card3->Value())) - 1;
    QCOMPARE(s.w.form->grid->item(1, column)->text(), PlayNames::Letter(decision.play));

    // The chart's play is wrong here, and the message says why at this count.
    const TCountAt count = s.drill->Table()->CountAtDeal();
    const qsizetype messages = s.w.recorder.messages.size();
    s.Button(decision.chartPlay)->click();
    QCOMPARE(s.w.recorder.messages.size(), messages + 1);
    QVERIFY2(s.w.recorder.messages.last().endsWith(decision.sentence), qPrintable(s.w.recorder.messages.last()));
    QVERIFY(s.w.recorder.messages.last().startsWith(QStringLiteral("You've got ")));
    const QStringList kept = s.Rows(QStringLiteral(
        "SELECT expected || '/' || given || '/' || correct || '/' || running_count || '/' || true_count "
        "FROM count_answers WHERE kind = 'index play' ORDER BY id DESC LIMIT 1"));
    QCOMPARE(kept, QStringList{QStringLiteral("%1/%2/0/%3/%4")
                                   .arg(int(decision.play))
                                   .arg(int(decision.chartPlay))
                                   .arg(count.runningCount)
                                   .arg(count.TrueCount())});

    // The chart window marks the index plays graded by while they are played, and only then.
    s.w.form->Progress()->mnuReportShowChart->trigger();
    TfrmChart *chart = s.w.form->Progress()->ChartForm();
    QVERIFY(chart);
    QCOMPARE(chart->IndexPlays(), s.drill->Indices().get());
    s.drill->SetOn(false);
    QCOMPARE(chart->IndexPlays(), nullptr);
}

void TShoeDrillTest::theShoeAndTheOtherDrillsExcludeEachOther()
{
    TDrillWindow w;
    TShoeDrill *drill = w.form->ShoeDrill();
    w.form->mnuGameShowSoftHandsOnly->trigger();
    QVERIFY(SoftHandsOnly);
    // The shoe switches the drill off.
    drill->mnuGameDealFromShoe->trigger();
    QVERIFY(drill->On());
    QVERIFY(!SoftHandsOnly);
    QVERIFY(!w.form->mnuGameShowSoftHandsOnly->isChecked());
    QVERIFY(QTest::qWaitFor([drill] { return drill->HandWaiting() || drill->InsuranceWaiting(); }, 60000));
    // A drill switches the shoe off, and the window deals as before: the drill's hands, every
    // answer open.
    w.form->mnuLesson2->trigger();
    QVERIFY(!drill->On());
    QVERIFY(!drill->mnuGameDealFromShoe->isChecked());
    QVERIFY(!drill->Table()->Tray()->isVisibleTo(w.form.get()));
    QVERIFY(!drill->lblInsurance->isVisibleTo(w.form.get()));
    QVERIFY(w.form->btnHit->isEnabled());
    QVERIFY(w.form->btnStand->isEnabled());
    QVERIFY(Lesson2);
    // And the tick puts it back on.
    drill->mnuGameDealFromShoe->trigger();
    QVERIFY(drill->On());
    QVERIFY(!Lesson2);
}

void TShoeDrillTest::otherRulesBringAShoeOfTheirDecks()
{
    TShoeWindow s(Options(0, 0, true));
    QVERIFY(s.Ready());
    TRules rules;
    rules.decks = 2;
    rules.lateSurrender = true;
    s.w.form->SetChart(TChart(std::make_shared<const TComputedChart>(TComputedChart::Compute(rules))));
    // A new shoe of the rules' decks, and a hand from it once their index plays are worked out.
    QCOMPARE(s.drill->Table()->Shoe()->Decks(), 2);
    QVERIFY(s.Ready());
    QCOMPARE(s.drill->Table()->Shoe()->CardsSeen(), 3);
    QVERIFY(s.drill->Indices());
    QCOMPARE(s.drill->Indices()->Rules(), rules);
    QVERIFY(s.w.form->btnSurrender && s.w.form->btnSurrender->isVisibleTo(s.w.form.get()));
    // Surrender is an answer like the others here: graded by the rules' chart and index plays.
    if (s.drill->InsuranceWaiting())
        s.drill->btnInsuranceNo->click();
    QVERIFY(s.w.form->btnSurrender->isEnabled());
    const int right = Coach->gCorrect;
    s.PlayRight();
    QCOMPARE(Coach->gCorrect, right + 1);
}

QTEST_MAIN(TShoeDrillTest)
#include "ShoeDrillTest.moc"
