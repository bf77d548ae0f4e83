#include "RecordingPresenter.h"

void TRecordingPresenter::ShowMessage(const QString &text)
{
    messages.append(text);
}

void TRecordingPresenter::ShowReport(const QStringList &lines)
{
    reports.append(lines);
}
