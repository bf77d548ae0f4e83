#pragma once

#include "coach/CoachPresenter.h"

#include <QString>
#include <QStringList>

// Stands in for the message box and the report window in long runs: it returns at once, as
// if the user had pressed OK, and keeps only counts and the last thing shown, so that what
// it records never grows with the length of the run.
class TCountingPresenter : public TCoachPresenter
{
public:
    void ShowMessage(const QString &text) override;
    void ShowReport(const QStringList &lines) override;

    int messages = 0;
    int reports = 0;
    QString lastMessage;
    QStringList lastReport;
};
