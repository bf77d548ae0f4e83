// The table's half of the shoe: hands dealt from a real shoe, the rest of each round shown one
// card a tick and counted into the tray only as it is shown, the count questions asked in the
// prompt and graded against the cards seen, insurance graded at the count of the deal, and a
// new shoe only when the decks change. Timers are driven by hand; the random source is pinned.

#include "coach/Chart.h"
#include "coach/IndexAnalysis.h"
#include "coach/Shoe.h"
#include "ScriptedRandom.h"
#include "ui/ShoeTable.h"
#include "ui/widgets/DiscardTray.h"
#include "ui/widgets/Timer.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <memory>

// Each test builds its own TFixture, opens a shoe with SetShoe, then takes the table through Deal
// and Answer and reads the outcome from its getters and signals. Deal is refused before SetShoe,
// after Stop and while a count question waits, so a test that plays on has to answer first. With a
// pace above 0 the round is shown by ticks the test emits itself; at pace 0 it is all shown by the
// time Answer returns. Expected counts are taken from the shoe or the dealt cards, so they do not
// depend on which cards a seed brings.
class TShoeTableTest : public QObject
{
    Q_OBJECT

private slots:
    void theRoundIsShownOneCardATick_data();
    void theRoundIsShownOneCardATick();
    void theCountIsCheckedInThePrompt_data();
    void theCountIsCheckedInThePrompt();
    void theShoeIsReshuffledAfterTheCheckAtTheCutCard();
    void aNewShoeOnlyWhenTheDecksChange();
    void insuranceIsGradedAtTheCountOfTheDeal();
    void theTrayAndThePromptStayOnTheTableAsItIsResized_data();
    void theTrayAndThePromptStayOnTheTableAsItIsResized();
    void aNoteStaysUntilTheNextHand();

private:
    // The random source is declared before the table widget, so it is built first and destroyed
    // last: the shoe table is handed both and must not outlive the source it draws from.
    struct TFixture
    {
        explicit TFixture(std::uint32_t seed = 7)
            : random(seed)
        {
            // Both sizes in the resize test differ from this one, 900 x 500 larger and 480 x 360
            // smaller, so the layout really has to move.
            table.resize(640, 420);
            shoe = new TShoeTable(&table, random);
        }
        TScriptedRandom random;
        QWidget table;
        TShoeTable *shoe;
    };
    // With every at 0 the only count question is the one at the cut card; with 1 it comes after
    // each round. A pace of 0 shows the round at once.
    static TShoeOptions Options(int pace, int every = 0, int penetration = 75)
    {
        TShoeOptions options;
        options.roundPace = pace;
        options.countCheckEvery = every;
        options.penetration = penetration;
        return options;
    }
    // Answers a question waiting with the right count.
    static void AnswerRight(TShoeTable &shoe)
    {
        // One check asks two questions, the true count following the running count, hence a loop.
        // It ends because a number is always given: text that is no count would be asked again.
        while (!shoe.Question().isEmpty()) {
            const TCountAt &asked = shoe.CountCheck().Asked();
            const bool running = shoe.Question() == TCountCheck::RunningQuestion();
            shoe.AnswerQuestion(QString::number(running ? asked.runningCount : asked.TrueCount()));
        }
    }
};

void TShoeTableTest::theRoundIsShownOneCardATick_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("pace");
    QTest::addColumn<std::uint32_t>("seed");
    // The u suffix is needed: QTest checks a value's type against its column, and a plain 7 would
    // be an int, not a std::uint32_t.
    QTest::newRow("stand, paced") << int(cpStand) << 600 << 7u;
    QTest::newRow("hit, paced") << int(cpHit) << 250 << 11u;
    QTest::newRow("double, paced") << int(cpDouble) << 3000 << 23u;
    // The same play and seed as the paced hit, so the two ways of showing a round are held to the
    // same final checks.
    QTest::newRow("hit, all at once") << int(cpHit) << 0 << 11u;
}

void TShoeTableTest::theRoundIsShownOneCardATick()
{
    QFETCH(int, answer);
    QFETCH(int, pace);
    QFETCH(std::uint32_t, seed);
    TFixture f(seed);
    // The spies are attached before the first hand, so their counts cover the whole test.
    QSignalSpy over(f.shoe, &TShoeTable::RoundOver);
    QSignalSpy spoken(f.shoe, &TShoeTable::Speak);
    f.shoe->SetShoe(6, Options(pace));
    // isVisibleTo asks whether the tray would be seen if the table were; isVisible would be false
    // here, as this test never shows the table.
    QVERIFY(f.shoe->Tray()->isVisibleTo(&f.table));
    QCOMPARE(f.shoe->Tray()->Decks(), 6);

    const std::optional<TShoeTable::TDealt> dealt = f.shoe->Deal();
    QVERIFY(dealt);
    QCOMPARE(f.shoe->Shoe()->CardsSeen(), 3);
    QCOMPARE(f.shoe->CardsShown(), 3);
    QCOMPARE(f.shoe->CountAtDeal().cardsSeen, 3);
    // Only the three face-up cards are counted, the hole card being still in the shoe. In Hi-Lo a
    // 5, a King and a 6 up make +1 - 1 + 1 = 1.
    QCOMPARE(f.shoe->CountAtDeal().runningCount, dealt->first.HiLo() + dealt->second.HiLo() + dealt->upcard.HiLo());
    QVERIFY(f.shoe->RoundText().contains(dealt->upcard.Name()));

    // The braces matter: with parentheses around TChart() this line would declare a function
    // instead of a book.
    const TPlayBook book{TChart()};
    QVERIFY(f.shoe->Answer(book, TChartPlay(answer)));
    QVERIFY(!f.shoe->Answer(book, TChartPlay(answer)));   // answered once only
    // Answer takes the whole rest of the round out of the shoe at once, even when it is paced.
    // This is therefore the number CardsShown has to reach by the last tick.
    const int seen = f.shoe->Shoe()->CardsSeen();
    QVERIFY(seen > 3);   // at least the hole card
    if (pace > 0) {
        // Nothing of the rest is counted in the tray before it is shown.
        QVERIFY(f.shoe->Showing());
        QVERIFY(f.shoe->PaceTimer()->Enabled());
        QCOMPARE(f.shoe->PaceTimer()->Interval(), pace);
        QCOMPARE(f.shoe->CardsShown(), 3);
        QCOMPARE(over.count(), 0);
        int ticks = 0;
        // The limit of 40 keeps a round that never finishes from hanging the test; the check on
        // Showing after the loop then fails.
        while (f.shoe->Showing() && ticks < 40) {
            const int lines = f.shoe->RoundText().count(QLatin1Char('\n'));
            // Emitting the signal stands in for the timer running out, so a pace of 3000 costs no
            // waiting.
            Q_EMIT f.shoe->PaceTimer()->Timer();
            ++ticks;
            QCOMPARE(f.shoe->RoundText().count(QLatin1Char('\n')), lines + 1);
            // section with -1 takes the text after the last line break, which is the line this
            // tick added. It must also be the last thing spoken, on the closing tick too.
            QCOMPARE(spoken.last().at(0).toString(), f.shoe->RoundText().section(QLatin1Char('\n'), -1));
            QCOMPARE(f.shoe->Tray()->Spoken(), TShoe::TrayText(f.shoe->CardsShown()));
        }
        QVERIFY(ticks >= 1);
    }
    QVERIFY(!f.shoe->Showing());
    QVERIFY(!f.shoe->PaceTimer()->Enabled());
    // Every card that left the shoe was shown, and the round is over on the shoe.
    QCOMPARE(f.shoe->CardsShown(), seen);
    QCOMPARE(f.shoe->Tray()->HalfDecks(), TShoe::HalfDecks(seen));
    QVERIFY(f.shoe->RoundText().contains(QStringLiteral("Dealer turns the ")));
    // Exactly one signal for the round in either mode; at pace 0 it was sent before Answer
    // returned.
    QCOMPARE(over.count(), 1);
    QVERIFY(f.shoe->Question().isEmpty());
    QVERIFY(f.shoe->Deal());
}

void TShoeTableTest::theCountIsCheckedInThePrompt_data()
{
    // Both offsets are added to the right count before it is given, so 0 is a right answer and
    // anything else a wrong one.
    QTest::addColumn<int>("runningOff");
    QTest::addColumn<int>("trueOff");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("both right, typed with Enter") << 0 << 0 << true;
    QTest::newRow("running wrong") << 1 << 0 << false;
    QTest::newRow("true wrong, typed with Enter") << 0 << -1 << true;
}

void TShoeTableTest::theCountIsCheckedInThePrompt()
{
    QFETCH(int, runningOff);
    QFETCH(int, trueOff);
    QFETCH(bool, byKeyboard);
    TFixture f;
    f.table.show();
    // The prompt can have the keyboard focus only in a window that is really on screen, so the
    // table is shown here, unlike in most of the tests.
    QVERIFY(QTest::qWaitForWindowExposed(&f.table));
    QSignalSpy over(f.shoe, &TShoeTable::RoundOver);
    QSignalSpy checked(f.shoe, &TShoeTable::CountChecked);
    QSignalSpy spoken(f.shoe, &TShoeTable::Speak);
    f.shoe->SetShoe(6, Options(0, 1));
    QVERIFY(f.shoe->Deal());
    QVERIFY(f.shoe->Answer(TPlayBook{TChart()}, cpStand));

    // Due after every round: asked once the round is shown, before it is over.
    QCOMPARE(f.shoe->Question(), TCountCheck::RunningQuestion());
    // The end of the round is held back until both questions are answered; the signal is counted
    // again at the end.
    QCOMPARE(over.count(), 0);
    QVERIFY(f.shoe->PromptEdit()->isVisible());
    QCOMPARE(f.shoe->PromptLabel()->text(), TCountCheck::RunningQuestion());
    QCOMPARE(f.shoe->PromptEdit()->accessibleName(), TCountCheck::RunningQuestion());
    QCOMPARE(spoken.last().at(0).toString(), TCountCheck::RunningQuestion());
    QVERIFY(f.shoe->PromptEdit()->hasFocus());
    QVERIFY(!f.shoe->Deal());   // the question waits for its answer

    const auto answer = [&](const QString &text) {
        if (byKeyboard) {
            // Cleared first, so that text left over from a refused answer cannot run into the new
            // one.
            f.shoe->PromptEdit()->clear();
            QTest::keyClicks(f.shoe->PromptEdit(), text);
            QTest::keyClick(f.shoe->PromptEdit(), Qt::Key_Return);
        } else {
            f.shoe->AnswerQuestion(text);
        }
    };
    // What is no count is said so and asked again.
    answer(QStringLiteral("many"));
    QCOMPARE(f.shoe->Question(), TCountCheck::RunningQuestion());
    QCOMPARE(checked.count(), 0);
    QVERIFY(spoken.last().at(0).toString().startsWith(QStringLiteral("Type the count as a whole number")));

    // At pace 0 every card drawn is already shown, so the shoe's own count is the one being asked
    // for.
    const int running = f.shoe->Shoe()->RunningCount();
    QCOMPARE(f.shoe->CountCheck().Asked().runningCount, running);
    // With a running count of 3 and an offset of 1 the answer given is 4: graded wrong, with 3 as
    // expected. The signed form is accepted here as the plain number is in AnswerRight.
    answer(TCountAt::Signed(running + runningOff));
    QCOMPARE(checked.count(), 1);
    // The signal's first argument tells the two grades apart: true for the running count, false
    // for the true count.
    QCOMPARE(checked.last().at(0).toBool(), true);
    auto grade = checked.last().at(1).value<TCountCheck::TGrade>();
    QCOMPARE(grade.right, runningOff == 0);
    QCOMPARE(grade.expected, running);
    QVERIFY(f.shoe->RoundText().endsWith(grade.explanation));
    // The explanation is next to last because the true count question is spoken right after it.
    // That question comes even when the running count was wrong.
    QCOMPARE(spoken.at(spoken.count() - 2).at(0).toString(), grade.explanation);

    QCOMPARE(f.shoe->Question(), TCountCheck::TrueQuestion());
    QCOMPARE(f.shoe->PromptEdit()->accessibleName(), TCountCheck::TrueQuestion());
    QCOMPARE(spoken.last().at(0).toString(), TCountCheck::TrueQuestion());
    const int trueCount = f.shoe->Shoe()->TrueCount();
    answer(TCountAt::Signed(trueCount + trueOff));
    QCOMPARE(checked.count(), 2);
    QCOMPARE(checked.last().at(0).toBool(), false);
    grade = checked.last().at(1).value<TCountCheck::TGrade>();
    QCOMPARE(grade.right, trueOff == 0);
    QCOMPARE(grade.expected, trueCount);

    QVERIFY(f.shoe->Question().isEmpty());
    QVERIFY(!f.shoe->PromptEdit()->isVisible());
    QCOMPARE(over.count(), 1);
    QVERIFY(f.shoe->Deal());
}

void TShoeTableTest::theShoeIsReshuffledAfterTheCheckAtTheCutCard()
{
    TFixture f;
    // One deck cut at 50 brings the cut card within a few rounds, and with no regular checks any
    // question must come from it.
    f.shoe->SetShoe(1, Options(0, 0, 50));
    const TPlayBook book{TChart()};
    int rounds = 0;
    // A new shoe already counts one shuffle, so 2 means the first reshuffle.
    while (f.shoe->Shoe()->Shuffles() == 1 && rounds < 40) {
        QVERIFY(f.shoe->Deal());
        QVERIFY(f.shoe->Answer(book, cpStand));
        ++rounds;
        // Asked only at the round the cut card came out in, with the whole round counted.
        QCOMPARE(!f.shoe->Question().isEmpty(), f.shoe->Shoe()->ShuffleDue());
        if (!f.shoe->Question().isEmpty()) {
            QCOMPARE(f.shoe->CountCheck().Asked().cardsSeen, f.shoe->CardsShown());
            QVERIFY(f.shoe->CardsShown() >= f.shoe->Shoe()->CutCard());
            // The reshuffle waits for these answers: until they are given the shuffle is only due,
            // and the cards shown still stand.
            AnswerRight(*f.shoe);
        }
    }
    QCOMPARE(f.shoe->Shoe()->Shuffles(), 2);
    QCOMPARE(f.shoe->CardsShown(), 0);
    QCOMPARE(f.shoe->Tray()->HalfDecks(), 0);
    QCOMPARE(f.shoe->Tray()->Spoken(), TShoe::TrayText(0));
}

void TShoeTableTest::aNewShoeOnlyWhenTheDecksChange()
{
    TFixture f;
    QVERIFY(!f.shoe->Deal());   // no shoe yet
    f.shoe->SetShoe(6, Options(0));
    QVERIFY(f.shoe->Deal());
    QVERIFY(f.shoe->Answer(TPlayBook{TChart()}, cpStand));
    // Taken in mid-shoe, after a finished round, so that a kept shoe can be told from a fresh one,
    // where the number would be 0.
    const int seen = f.shoe->Shoe()->CardsSeen();
    const TShoe *first = f.shoe->Shoe();

    f.shoe->SetShoe(6, Options(300, 0, 60));   // the same decks: the same shoe, count and tray
    QCOMPARE(f.shoe->Shoe(), first);
    QCOMPARE(f.shoe->Shoe()->CardsSeen(), seen);
    // The new penetration is applied to the shoe in use, without a shuffle.
    QCOMPARE(f.shoe->Shoe()->Penetration(), 60);
    QCOMPARE(f.shoe->CardsShown(), seen);

    f.shoe->SetShoe(2, Options(300));
    QCOMPARE(f.shoe->Shoe()->Decks(), 2);
    QCOMPARE(f.shoe->Shoe()->CardsSeen(), 0);
    QCOMPARE(f.shoe->CardsShown(), 0);
    QCOMPARE(f.shoe->Tray()->Decks(), 2);

    f.shoe->Stop();
    QVERIFY(!f.shoe->On());
    QVERIFY(!f.shoe->Tray()->isVisibleTo(&f.table));
    QVERIFY(!f.shoe->Deal());
}

void TShoeTableTest::insuranceIsGradedAtTheCountOfTheDeal()
{
    static const TIndexAnalysis indices = TIndexAnalysis::Compute(TRules{});
    TFixture f(5);
    f.shoe->SetShoe(6, Options(0));
    const TPlayBook book{TChart()};
    bool offered = false;
    // Hands are stood on until insurance is offered, and the loop leaves before answering that
    // one, so its play is still open below.
    for (int round = 0; round < 300 && !offered; ++round) {
        QVERIFY(f.shoe->Deal());
        offered = f.shoe->InsuranceOffered();
        if (offered)
            break;
        QVERIFY(f.shoe->Answer(book, cpStand));
        // The cut card may come out on the way; left unanswered, its question would make the next
        // Deal fail.
        AnswerRight(*f.shoe);
    }
    QVERIFY(offered);
    QCOMPARE(f.shoe->Dealt()->upcard.value, 1);
    const TCountAt atDeal = f.shoe->CountAtDeal();
    QCOMPARE(atDeal.cardsSeen, f.shoe->Shoe()->CardsSeen());
    // Insurance can be graded twice on one hand, unlike the play, which Answer takes once. With an
    // index of 3 and a true count of 3 or more, taking is right and declining wrong.
    for (const bool took : {false, true}) {
        const TCountCheck::TInsurance graded = f.shoe->AnswerInsurance(indices, took);
        // The index is optional; this check leaves the test before the next line would read an
        // empty one.
        QVERIFY(graded.index);
        QCOMPARE(graded.take, atDeal.TrueCount() >= *graded.index);
        QCOMPARE(graded.right, took == graded.take);
        QVERIFY(!graded.explanation.isEmpty());
    }
    // Playing the hand out does not change the count the insurance was graded at.
    QVERIFY(f.shoe->Answer(book, cpStand));
    QVERIFY(f.shoe->Shoe()->CardsSeen() > atDeal.cardsSeen);
}

void TShoeTableTest::theTrayAndThePromptStayOnTheTableAsItIsResized_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider") << QSize(900, 500);
    QTest::newRow("narrower") << QSize(480, 360);
}

void TShoeTableTest::theTrayAndThePromptStayOnTheTableAsItIsResized()
{
    QFETCH(QSize, size);
    TFixture f;
    f.shoe->SetShoe(6, Options(0, 1));
    QVERIFY(f.shoe->Deal());
    QVERIFY(f.shoe->Answer(TPlayBook{TChart()}, cpStand));
    QVERIFY(!f.shoe->Question().isEmpty());
    f.table.resize(size);
    // A hidden widget may get its resize event only when it is shown, so the geometry is read
    // after the window is exposed.
    QCoreApplication::sendPostedEvents();
    f.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.table));
    const QRect table = f.table.rect();
    // The casts give the list a single element type; three different pointer types would not
    // compile here.
    for (const QWidget *widget : {static_cast<QWidget *>(f.shoe->Tray()), static_cast<QWidget *>(f.shoe->PromptEdit()),
                                  static_cast<QWidget *>(f.shoe->PromptLabel())}) {
        QVERIFY2(table.contains(widget->geometry()), qPrintable(widget->objectName()));
    }
    // The tray by the table's right edge, the prompt at its foot.
    QVERIFY(f.shoe->Tray()->geometry().right() > table.right() - 20);
    // QRect's bottom is the last row inside: at a height of 500 it is 499, so the prompt must
    // reach below 459.
    QVERIFY(f.shoe->PromptEdit()->geometry().bottom() > table.bottom() - 40);
    QVERIFY(!f.shoe->Tray()->geometry().intersects(f.shoe->RoundLabel()->geometry()));
}

void TShoeTableTest::aNoteStaysUntilTheNextHand()
{
    TFixture f;
    f.shoe->SetShoe(6, Options(0));
    const QString note = QStringLiteral("Working out the index plays for these rules...");
    // The note takes the place of the round's text, before any hand is dealt, and the next Deal
    // replaces it.
    f.shoe->ShowNote(note);
    QVERIFY(f.shoe->RoundLabel()->isVisibleTo(&f.table));
    QCOMPARE(f.shoe->RoundText(), note);
    QCOMPARE(f.shoe->RoundLabel()->accessibleName(), note);
    QVERIFY(f.shoe->Deal());
    QVERIFY(!f.shoe->RoundText().contains(note));
    QVERIFY(f.shoe->RoundText().startsWith(QStringLiteral("You: the ")));
}

QTEST_MAIN(TShoeTableTest)
#include "ShoeTableTest.moc"
