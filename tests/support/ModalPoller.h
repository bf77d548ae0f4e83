#pragma once

// Answering modal windows from a test. A modal window runs its own event loop, so the code
// that opened it goes on only once it is closed: these pollers look for it from a timer
// inside that loop and hand it to the test. Whatever the test leaves open is closed, so a
// failing check can never leave a test waiting in a modal loop.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <type_traits>

enum class TLeftOpen {
    Close,   // what the test's action leaves open is closed at once
    Keep,    // the action has arranged to close it itself
};

namespace ModalPoller {

// Closes a modal window as a user's Esc would: a dialog is rejected (so exec() reports
// Rejected, not a button's result), any other window closed.
void Close(QWidget *window);

// The poll behind WhenModalOpens: `matches` picks the window, `act` gets it.
void Once(QObject *context, std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> act,
          TLeftOpen leftOpen);

} // namespace ModalPoller

// Hands the next modal window of type `Window` to `act` once it is open (a modal window of
// another type is passed over), then closes it unless told to keep it. The wait ends with
// `context` (the application when null) and after half a minute at the latest.
template <typename Window = QWidget>
void WhenModalOpens(QObject *context, std::type_identity_t<std::function<void(Window *)>> act,
                    TLeftOpen leftOpen = TLeftOpen::Close)
{
    ModalPoller::Once(
        context, [](QWidget *modal) { return qobject_cast<Window *>(modal) != nullptr; },
        [act = std::move(act)](QWidget *modal) { act(qobject_cast<Window *>(modal)); }, leftOpen);
}

// While it runs, every modal window found open is handed to an action: by default the window
// is remembered and closed, for steps that must open none; a given action decides itself
// what to do (answer a message box, close all but one window, ...). Runs from construction
// until Stop() or its end.
class TModalWatch
{
public:
    explicit TModalWatch(QObject *context = nullptr);
    TModalWatch(QObject *context, std::function<void(QWidget *)> act);

    void Start();
    void Stop();

    // The class of the last window the default action closed, empty when none was open.
    // Lets pending timers run first.
    QString Seen();

private:
    QTimer m_poll;
    QString m_seen;
};
