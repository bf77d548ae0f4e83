#include "CountingPresenter.h"

void TCountingPresenter::ShowMessage(const QString &text)
{
    ++messages;
    lastMessage = text;
}

void TCountingPresenter::ShowReport(const QStringList &lines)
{
    ++reports;
    lastReport = lines;
}
