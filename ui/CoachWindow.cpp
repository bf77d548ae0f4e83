#include "ui/CoachWindow.h"

#include "ui/MessageBox.h"
#include "ui/ReportForm.h"

TCoachWindow::TCoachWindow(QWidget *window)
    : m_window(window)
{
}

void TCoachWindow::ShowMessage(const QString &text)
{
    MessageBox::Show(m_window, text);
}

void TCoachWindow::ShowReport(const QStringList &lines)
{
    TfrmReport::ShowLines(lines, m_window);
}
