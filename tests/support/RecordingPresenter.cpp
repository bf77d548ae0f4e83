#include "RecordingPresenter.h"

void TRecordingPresenter::ShowMessage(const QString &text)
{
    messages.append(text);
    if (whileMessageOpen)
        whileMessageOpen();
}

void TRecordingPresenter::ShowReport(const QStringList &lines)
{
    reports.append(lines);
}
