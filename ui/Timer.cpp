#include "ui/Timer.h"

#include <algorithm>

TTimer::TTimer(QObject *owner, int intervalMs)
    : QObject(owner), FTimer(this)
{
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setInterval(std::max(intervalMs, 0));
    connect(&FTimer, &QTimer::timeout, this, &TTimer::Timer);
}

bool TTimer::Enabled() const
{
    return FTimer.isActive();
}

void TTimer::SetEnabled(bool on)
{
    // QTimer::start() restarts a running timer; switching on a running timer must not
    // give the countdown fresh time.
    if (on) {
        if (!FTimer.isActive())
            FTimer.start();
    } else {
        FTimer.stop();
    }
}

int TTimer::Interval() const
{
    return FTimer.interval();
}

void TTimer::SetInterval(int ms)
{
    ms = std::max(ms, 0);
    // QTimer::setInterval() restarts a running timer even for the value it has.
    if (ms == FTimer.interval())
        return;
    if (FTimer.isActive())
        FTimer.start(ms);
    else
        FTimer.setInterval(ms);
}

int TTimer::RemainingTime() const
{
    return FTimer.isActive() ? FTimer.remainingTime() : -1;
}
