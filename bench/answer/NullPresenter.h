#pragma once

#include "coach/CoachPresenter.h"

// Shows nothing and returns at once, as if the user had pressed OK straight away, so a
// wrong answer costs what the program does and not what a person takes to read.
class TNullPresenter : public TCoachPresenter
{
public:
    void ShowMessage(const QString &text) override;
    void ShowReport(const QStringList &lines) override;

    int messages = 0;
    int reports = 0;
};
