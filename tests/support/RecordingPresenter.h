#pragma once

#include "coach/CoachPresenter.h"

#include <QList>
#include <QStringList>

#include <functional>

// Stands in for the main window's message box and report window: it keeps what the coach
// would have shown, and returns at once as if the user had pressed OK.
class TRecordingPresenter : public TCoachPresenter
{
public:
    void ShowMessage(const QString &text) override;
    void ShowReport(const QStringList &lines) override;

    QStringList messages;
    QList<QStringList> reports;
    // Runs "inside" each message, where the real message box would be open.
    std::function<void()> whileMessageOpen;
};
