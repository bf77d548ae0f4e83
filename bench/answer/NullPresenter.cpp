#include "NullPresenter.h"

void TNullPresenter::ShowMessage(const QString &)
{
    ++messages;
}

void TNullPresenter::ShowReport(const QStringList &)
{
    ++reports;
}
