#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: created once at start, hidden, shown modally from Help > About... and reused.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *owner = nullptr);
    ~TAboutBox() override;

    QFrame *Panel1;
    QLabel *ProgramIcon;
    QLabel *Blackjack;
    QLabel *Version;
    QLabel *Copyright;
    QLabel *Comments;
    QPushButton *OKButton;

protected:
    void showEvent(QShowEvent *event) override;  // centres the box on the screen every time
};
