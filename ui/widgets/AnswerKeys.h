#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <QAbstractButton>
#include <QShortcut>

class QWidget;

// The answer buttons' letters without Alt, so the timed mode can be played with one hand: H,
// S, D and P (and whatever letter another answer button underlines) answer as a click on the
// button does. Each letter is its button's access key without the Alt: a button's text names
// it. A letter does nothing while the focus is in a field that takes typing (the seconds
// field, or one marked with TakesTyping()), nor for a button that is hidden; for a button
// that is disabled it does what the button's access key does then (Alt+P on a hand that is
// no pair is refused, and said so).
// Alt and the access keys stay as they are.
class TAnswerKeys : public QObject
{
    Q_OBJECT

public:
    // `buttons`: the answer buttons, in `window`; null entries (a button this window does
    // not have) are skipped. `typing`: the fields where a letter is typing, not an answer.
    TAnswerKeys(QWidget *window, const QList<QAbstractButton *> &buttons, const QList<QWidget *> &typing);

    // Marks a field, made at any time, where letters are typing for every window's answer keys
    // (a count typed on the table).
    static void TakesTyping(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr const char *TypingProperty = "tablewitTakesTyping";

    struct TLetter {
        // Watched as a widget: while a window is taken down its buttons pass through their
        // widget part's destruction, and events still come (the button is clicked only
        // through `button`, on a key press, never then).
        QPointer<QWidget> widget;
        QAbstractButton *button;
        QPointer<QShortcut> shortcut;
        int key;
    };

    void Answer(const TLetter &letter) const;
    void Update();
    bool Typing() const;

    QWidget *m_window;
    QList<TLetter> m_letters;
    QList<QWidget *> m_typing;
};
