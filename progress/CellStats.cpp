#include "progress/CellStats.h"

#include <algorithm>

void TCellStats::Add(bool right, int milliseconds)
{
    const int time = std::max(0, milliseconds);
    m_times.insert(std::upper_bound(m_times.begin(), m_times.end(), time), time);
    if (right)
        ++m_right;
}

void TCellStats::Clear()
{
    m_times.clear();
    m_right = 0;
}

double TCellStats::MedianMs() const
{
    return Median(m_times);
}

double TCellStats::Median(const std::vector<int> &sortedTimes)
{
    const std::size_t n = sortedTimes.size();
    if (n == 0)
        return -1;
    if (n % 2 == 1)
        return sortedTimes[n / 2];
    return (double(sortedTimes[n / 2 - 1]) + double(sortedTimes[n / 2])) / 2.0;
}

QString TCellStats::Seconds(double milliseconds)
{
    // Always a full stop: the same text is spoken, stored in tests and shown on the chart.
    return QString::number(milliseconds / 1000.0, 'f', 1);
}

QString TCellStats::Summary() const
{
    return Summary(Answers(), m_right, MedianMs());
}

QString TCellStats::Summary(int answers, int right, double medianMs)
{
    if (answers <= 0)
        return QStringLiteral("not dealt yet");
    return QStringLiteral("%1 %2, %3 right, median %4 seconds")
        .arg(answers)
        .arg(answers == 1 ? QStringLiteral("answer") : QStringLiteral("answers"))
        .arg(right)
        .arg(Seconds(medianMs));
}
