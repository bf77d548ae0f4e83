// Shows the main window dealing from a shoe, brought to one moment of the drill, so it can be
// looked at, and photographed, on a real display:
//   mainwindow_preview shoe    about half the shoe played, a round being shown card by card
//   mainwindow_preview count   "Running count?" asked after a round
//   mainwindow_preview index   the chart's play given where the count changes it, and the message
// It prints "ready" once the window is there, and closes after a minute (or when closed).

#include "card/Card.h"
#include "coach/CountCheck.h"
#include "coach/IndexAnalysis.h"
#include "coach/Shoe.h"
#include "ui/ShoeDrill.h"
#include "ui/Unit1.h"
#include "ui/widgets/Timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

void WaitFor(const std::function<bool()> &done, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QPushButton *Button(TForm1 &form, TChartPlay play)
{
    switch (play) {
    case cpHit: return form.btnHit;
    case cpStand: return form.btnStand;
    case cpDouble: return form.btnDouble;
    case cpSplit: return form.btnSplit;
    case cpSurrender: return form.btnSurrender;
    }
    return form.btnHit;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tablewit"));
    const char *moment = argc == 2 ? argv[1] : "";
    const bool count = std::strcmp(moment, "count") == 0;
    const bool index = std::strcmp(moment, "index") == 0;
    if (!count && !index && std::strcmp(moment, "shoe") != 0) {
        std::fprintf(stderr, "usage: mainwindow_preview shoe|count|index\n");
        return 2;
    }
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("config.ini")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write("[Shoe]\nRoundPace=0\nCountCheckEvery=0\nIndexPlays=1\n");
    config.close();

    TForm1 form(TConfigLocation::In(folder.path()), std::make_unique<TRandomSource>(20270104));
    form.show();
    TShoeDrill *drill = form.ShoeDrill();
    drill->mnuGameDealFromShoe->trigger();
    TShoeTable *table = drill->Table();
    const auto ready = [drill] { return drill->HandWaiting() || drill->InsuranceWaiting(); };
    const auto decision = [&] {
        return drill->Book().Decide(form.Card1->Value(), form.Card2->Value(), form.Card3->Value(),
                                    table->CountAtDeal());
    };
    // Insurance answered right: a wrong answer's message would wait for its OK.
    const auto insureRight = [&] {
        if (!drill->InsuranceWaiting())
            return;
        const bool take = TCountCheck::GradeInsurance(*drill->Indices(), table->CountAtDeal(), true).right;
        (take ? drill->btnInsuranceYes : drill->btnInsuranceNo)->click();
    };
    const auto playRight = [&] {
        insureRight();
        Button(form, decision().play)->click();
        if (table->Question() == TCountCheck::RunningQuestion())
            table->AnswerQuestion(QString::number(table->CountCheck().Asked().runningCount));
        if (table->Question() == TCountCheck::TrueQuestion())
            table->AnswerQuestion(QString::number(table->CountCheck().Asked().TrueCount()));
    };
    WaitFor(ready);

    if (index) {
        // Right answers until the count changes the chart's play; then the chart's.
        for (int hands = 0; hands < 20000; ++hands) {
            WaitFor(ready);
            insureRight();
            const TPlayBook::TDecision right = decision();
            QPushButton *chartPlay = Button(form, right.chartPlay);
            if (right.play != right.chartPlay && right.index && !right.index->IsInsurance() && chartPlay
                && chartPlay->isEnabled() && table->CountAtDeal().TrueCount() > 0) {
                std::printf("ready\n");
                std::fflush(stdout);
                chartPlay->click();
                break;
            }
            playRight();
        }
    } else {
        // About half the shoe, then a round shown at its pace.
        while (table->CardsShown() < table->Shoe()->Size() / 2 - 10) {
            WaitFor(ready);
            playRight();
        }
        WaitFor(ready);
        TShoeOptions options;
        options.roundPace = count ? 0 : 1500;
        options.countCheckEvery = count ? 1 : 0;
        options.indexPlays = true;
        table->SetShoe(table->Shoe()->Decks(), options);
        insureRight();
        Button(form, decision().play == cpStand ? cpStand : cpHit)->click();
        if (count)
            table->PromptEdit()->setText(QStringLiteral("+4"));
        else
            WaitFor([] { return false; }, 1600);   // the hole card shown
        table->PaceTimer()->SetEnabled(false);
        std::printf("ready\n");
        std::fflush(stdout);
    }
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
