#include "ModalPoller.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>

namespace {

constexpr int PollInterval = 10;      // ms
constexpr int Patience = 30 * 1000;   // ms a one-off poll waits for its window

} // namespace

void ModalPoller::Close(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

void ModalPoller::Once(QObject *context, std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> act,
                       TLeftOpen leftOpen)
{
    auto *poll = new QTimer(context ? context : qApp);
    poll->setInterval(PollInterval);
    const QDeadlineTimer deadline(Patience);
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, matches = std::move(matches), act = std::move(act), leftOpen, deadline] {
        if (deadline.hasExpired()) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !matches(modal))
            return;
        // Done with polling before the action runs: it may open a loop of its own, or end
        // the context that owns the poll.
        poll->stop();
        poll->deleteLater();
        const auto keep = act;
        const bool close = leftOpen == TLeftOpen::Close;
        QPointer<QWidget> guard(modal);
        keep(modal);
        if (close && guard && guard->isVisible())
            Close(guard);
    });
    poll->start();
}

TModalWatch::TModalWatch(QObject *context)
    : TModalWatch(context, nullptr)
{
}

TModalWatch::TModalWatch(QObject *context, std::function<void(QWidget *)> act)
{
    m_poll.setInterval(PollInterval);
    if (!act) {
        act = [this](QWidget *window) {
            m_seen = QString::fromLatin1(window->metaObject()->className());
            ModalPoller::Close(window);
        };
    }
    QObject::connect(&m_poll, &QTimer::timeout, context ? context : qApp, [act = std::move(act)] {
        if (QWidget *window = QApplication::activeModalWidget())
            act(window);
    });
    m_poll.start();
}

void TModalWatch::Start()
{
    m_poll.start();
}

void TModalWatch::Stop()
{
    m_poll.stop();
}

QString TModalWatch::Seen()
{
    QApplication::processEvents();
    return m_seen;
}
