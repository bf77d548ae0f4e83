#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The read-only text window used for the mistake report and the lesson introductions.
// A new one is made for each showing and destroyed afterwards.
class TfrmReport : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmReport(QWidget *owner = nullptr);
    ~TfrmReport() override;

    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1;

    // Memo1's text operations: Append starts a new line; a CR LF pair inside the text breaks the line.
    void Clear();
    void Append(const QString &text);
    QString Text() const;

    // The five steps: create, clear, append each string, show modally, destroy.
    static void ShowLines(const QStringList &lines, QWidget *owner = nullptr);
};
