#include "coach/AccuracyText.h"

#include <cstdlib>

// The share is computed exactly, on integers: binary floating point cannot round half up
// at the fourth significant digit (1 of 64 is 1.5625, which must show as 1.563). All of it
// is 64-bit, since correct x 100 no longer fits 32 bits past 21,474,836 right answers.
namespace {

std::int64_t Pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Whether num / den >= 10^k, for num, den > 0. The callers keep both sides small enough
// for 64 bits (the share is below 10^12 and above 10^-11).
bool AtLeastPow10(std::int64_t num, std::int64_t den, int k)
{
    return k >= 0 ? num >= den * Pow10(k) : num * Pow10(-k) >= den;
}

} // namespace

QString AccuracyText::Format(std::int32_t correct, std::int32_t incorrect, const QLocale &locale)
{
    std::int64_t num = std::int64_t{correct} * 100;
    std::int64_t den = std::int64_t{correct} + std::int64_t{incorrect};
    if (den == 0)
        return QString();   // no graded hand: nothing to show, and no division by zero
    const bool negative = (num < 0) != (den < 0) && num != 0;
    num = std::llabs(num);
    den = std::llabs(den);
    if (num == 0)
        return QStringLiteral("0%");

    // e = floor(log10(share))
    int e = 0;
    while (AtLeastPow10(num, den, e + 1))
        ++e;
    while (!AtLeastPow10(num, den, e))
        --e;

    // Five significant digits, truncated; the fifth decides the rounding of the fourth.
    const int shift = 4 - e;
    const std::int64_t five = shift >= 0 ? num * Pow10(shift) / den : num / (den * Pow10(-shift));
    std::int64_t four = (five + 5) / 10;
    if (four == 10000) {    // 99.995 and up become 100
        four = 1000;
        ++e;
    }

    // The value is four x 10^(e-3): place the decimal separator, drop trailing zeros.
    QString digits = QString::number(four);
    QString whole;
    QString fraction;
    if (e >= 3) {
        whole = digits + QString(e - 3, QLatin1Char('0'));
    } else if (e >= 0) {
        whole = digits.left(e + 1);
        fraction = digits.mid(e + 1);
    } else {
        whole = QStringLiteral("0");
        fraction = QString(-e - 1, QLatin1Char('0')) + digits;
    }
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString text = negative ? QStringLiteral("-") : QString();
    text += whole;
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return text + QLatin1Char('%');
}
