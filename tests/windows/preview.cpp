// Shows the report window, the About box or the chart window over a plain stand-in for the
// main window, so each can be looked at, and photographed, on a real display. The chart comes
// with long runs on some cells: "chart" shows the answers, "chart-times" the median times,
// "chart-values" the values of the chart for 6 decks, the dealer hitting soft 17, double after
// split and late surrender; each with "-indices" after it ("chart-indices", ...) marks the
// index plays too, the default table's with the classic chart and the table's own with values.

#include "coach/ComputedChart.h"
#include "coach/IndexAnalysis.h"
#include "progress/ChartModel.h"
#include "ui/windows/About.h"
#include "ui/windows/ChartForm.h"
#include "ui/windows/ReportForm.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool about = argc == 2 && std::strcmp(argv[1], "about") == 0;
    const bool chart = argc == 2 && std::strncmp(argv[1], "chart", 5) == 0;
    const char *chartView = chart ? argv[1] + 5 : "";
    const bool indices = chart && std::strlen(chartView) >= 8
                         && std::strcmp(chartView + std::strlen(chartView) - 8, "-indices") == 0;
    const std::string view(chartView, chartView + std::strlen(chartView) - (indices ? 8 : 0));
    const bool times = view == "-times";
    const bool values = view == "-values";
    if (argc != 2 || (!about && !chart && std::strcmp(argv[1], "report") != 0)
        || (chart && !times && !values && !view.empty())) {
        std::fprintf(stderr, "usage: windows_preview report|about|chart[-times|-values][-indices]\n");
        return 2;
    }
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.bmp")));

    QWidget main;
    main.setWindowTitle(QStringLiteral("Tablewit"));
    main.setGeometry(60, 60, 500, 375);
    QPalette felt = main.palette();
    felt.setColor(QPalette::Window, QColor(0, 128, 0));
    main.setPalette(felt);  // the palette, not a style sheet, which would reach the windows it owns
    main.setAutoFillBackground(true);
    TAboutBox box(&main);
    main.show();

    if (chart) {
        // Runs of every length a cell can show, the longest at the top left.
        TChartModel model(TStrategyChart::Basic());
        struct TRun {
            TChartCell cell;
            int answers;
            int right;
            int milliseconds;
        };
        const TRun runs[] = {{{0, 0}, 999, 999, 99900}, {{0, 1}, 999, 0, 99900}, {{0, 2}, 999, 998, 9900},
                             {{1, 3}, 11, 11, 58500},   {{9, 8}, 45, 44, 44900}, {{19, 4}, 100, 97, 10000},
                             {{5, 9}, 5, 3, 2100},      {{12, 5}, 1, 1, 400},    {{24, 0}, 9, 9, 3200}};
        for (const TRun &run : runs) {
            for (int answer = 0; answer < run.answers; ++answer)
                model.Add(run.cell, answer < run.right, run.milliseconds);
        }
        QTemporaryDir folder;
        TfrmChart form(&model, TConfigLocation::In(folder.path()), &main);
        form.rbtTimes->setChecked(times);
        TRules rules;
        if (values) {
            rules.decks = 6;
            rules.hitSoft17 = true;
            rules.doubleAfterSplit = true;
            rules.lateSurrender = true;
            form.SetComputedChart(std::make_shared<const TComputedChart>(TComputedChart::Compute(rules)));
            form.rbtValues->setChecked(true);
        }
        if (indices)
            form.SetIndexPlays(std::make_shared<const TIndexAnalysis>(TIndexAnalysis::Compute(rules)));
        form.ShowBeside(&main);
        return app.exec();
    }

    QTimer::singleShot(300, &main, [&] {
        if (about) {
            box.exec();
        } else {
            TfrmReport::ShowLines(
                {QStringLiteral("(Repeated 2X) If you've got 9, double down against 3-6. Hit the rest of the time."),
                 QStringLiteral("(Repeated 3X) Always split A,A and 8,8."),
                 QStringLiteral("If your total is 12, hit against 2 or 3, stand against 4-6, and hit against 7 "
                                "or higher."),
                 QStringLiteral("Never split 5,5. Double against 2-9.\r\n\r\nSplit 9,9 against 2-9.")},
                &main);
        }
        app.quit();
    });
    return app.exec();
}
