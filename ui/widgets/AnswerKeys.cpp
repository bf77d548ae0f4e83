#include "ui/widgets/AnswerKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <algorithm>

TAnswerKeys::TAnswerKeys(QWidget *window, const QList<QAbstractButton *> &buttons, const QList<QWidget *> &typing)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("AnswerKeys"));
    for (QWidget *field : typing) {
        if (field)
            m_typing << field;
    }
    for (QAbstractButton *button : buttons) {
        if (!button)
            continue;
        // The access key is Alt and a letter; the letter alone is the answer.
        const QKeySequence access = QKeySequence::mnemonic(button->text());
        if (access.isEmpty())
            continue;
        const int key = access[0].key();
        if (key < Qt::Key_A || key > Qt::Key_Z)
            continue;
        auto *shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        m_letters << TLetter{button, button, shortcut, key};
        const TLetter letter = m_letters.constLast();
        connect(shortcut, &QShortcut::activated, this, [this, letter] { Answer(letter); });
    }
    connect(qApp, &QApplication::focusChanged, this, [this] { Update(); });
    // A read-only field (a score) would claim the letters as text it cannot take.
    qApp->installEventFilter(this);
    Update();
}

void TAnswerKeys::TakesTyping(QWidget *field)
{
    field->setProperty(TypingProperty, true);
}

bool TAnswerKeys::Typing() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->property(TypingProperty).toBool())
        return true;
    for (const QWidget *field : m_typing) {
        if (focus && (focus == field || field->isAncestorOf(focus)))
            return true;
    }
    return false;
}

void TAnswerKeys::Update()
{
    const bool typing = Typing();
    // Also while the window is being taken down: what is gone already is skipped.
    for (const TLetter &letter : m_letters) {
        if (letter.shortcut)
            letter.shortcut->setEnabled(!typing && letter.widget && letter.widget->isVisibleTo(m_window));
    }
}

void TAnswerKeys::Answer(const TLetter &letter) const
{
    if (!letter.widget)
        return;
    if (letter.widget->isEnabled()) {
        letter.button->click();
        return;
    }
    // Disabled: whatever the access key does now, it does (no shortcut of ours takes Alt).
    QKeyEvent press(QEvent::KeyPress, letter.key, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, letter.key, Qt::AltModifier);
    QPointer<QWidget> window = m_window;
    QApplication::sendEvent(window, &press);
    if (window)
        QApplication::sendEvent(window, &release);
}

bool TAnswerKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == m_window) {
        // Asked first whether the focus wants the key as text: outside the typing fields, a
        // bare letter of an answer is the answer's.
        const auto *key = static_cast<const QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            for (const TLetter &letter : m_letters) {
                if (letter.key == key->key() && letter.shortcut && letter.shortcut->isEnabled())
                    return true;
            }
        }
        return false;
    }
    // A button shown or hidden takes its letter along (a Surrender button shows only under
    // some rules).
    const bool button = std::any_of(m_letters.cbegin(), m_letters.cend(),
                                    [watched](const TLetter &letter) { return letter.widget == watched; });
    if (!button)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        Update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
