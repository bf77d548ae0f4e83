#pragma once

#include <QString>
#include <QStringList>

// What the coach shows to the user goes through this seam. The main window fills it with a
// real message box and report window; tests attach a recorder, so no test ever opens a
// modal window. Both calls are modal: they return once the user has closed what they showed.
class TCoachPresenter
{
public:
    virtual ~TCoachPresenter() = default;

    // The wrong-answer message: modal, one OK button, titled with the application's title.
    virtual void ShowMessage(const QString &text) = 0;

    // A new report window holding these lines, one line each, shown modally and then destroyed.
    virtual void ShowReport(const QStringList &lines) = 0;
};
