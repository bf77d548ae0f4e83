#pragma once

#include <QString>

#include <vector>

// The answers given on one cell of the chart: how many, how many right, and the answer
// times, kept sorted so the median is at hand however often the chart repaints.
class TCellStats
{
public:
    void Add(bool right, int milliseconds);
    void Clear();

    int Answers() const { return int(m_times.size()); }
    int Right() const { return m_right; }
    int Misses() const { return Answers() - m_right; }
    // The middle time, or the mean of the two middle ones; -1 with no answers.
    double MedianMs() const;

    // "5 answers, 3 right, median 2.1 seconds"; "not dealt yet" with no answers.
    QString Summary() const;
    static QString Summary(int answers, int right, double medianMs);

    static double Median(const std::vector<int> &sortedTimes);
    static QString Seconds(double milliseconds);   // "2.1"

private:
    std::vector<int> m_times;   // sorted
    int m_right = 0;
};
