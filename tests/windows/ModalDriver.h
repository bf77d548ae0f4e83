#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal window from inside its own event loop, so a test can look at it
// and close it. The action must close the window before it returns (clicks and key presses
// sent with QTest are synchronous); a window it leaves open is rejected at once, so a
// broken OK button fails the test, through the result of exec(), instead of hanging it.
class ModalDriver
{
public:
    static void Next(std::function<void(QWidget *)> action)
    {
        Poll(std::move(action), QDeadlineTimer(10000));
    }

private:
    static void Poll(std::function<void(QWidget *)> action, QDeadlineTimer deadline)
    {
        QTimer::singleShot(10, qApp, [action = std::move(action), deadline]() mutable {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) {
                if (!deadline.hasExpired())
                    Poll(std::move(action), deadline);
                return;
            }
            QPointer<QWidget> guard = modal;
            action(modal);
            if (guard && guard->isVisible())
                QMetaObject::invokeMethod(guard.data(), "reject");
        });
    }
};
