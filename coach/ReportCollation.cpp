#include "coach/ReportCollation.h"

#include <QHash>
#include <utility>
#include <algorithm>

TReportCollation::TReportCollation()
    : TReportCollation(QLocale())
{
}

TReportCollation::TReportCollation(const QLocale &locale)
    : m_primary(CollatingLocale(locale))
    , m_caseSensitive(CollatingLocale(locale))
{
    m_primary.setCaseSensitivity(Qt::CaseInsensitive);
    m_caseSensitive.setCaseSensitivity(Qt::CaseSensitive);
    // Ignoring punctuation would sort every "(Repeated ..." line last; and numeric mode would
    // put a count of 2 before 10, where the report wants the counts compared as text.
    m_primary.setIgnorePunctuation(false);
    m_caseSensitive.setIgnorePunctuation(false);
    m_primary.setNumericMode(false);
    m_caseSensitive.setNumericMode(false);
}

QLocale TReportCollation::CollatingLocale(const QLocale &wanted)
{
    if (wanted.language() == QLocale::C || wanted.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return wanted;
}

QString TReportCollation::WithoutIgnoredMarks(const QString &text)
{
    if (!text.contains(u'-') && !text.contains(u'\''))
        return text;
    QString stripped;
    stripped.reserve(text.size());
    for (QChar c : text) {
        if (c != u'-' && c != u'\'')
            stripped.append(c);
    }
    return stripped;
}

int TReportCollation::CompareCodePoints(const QString &a, const QString &b)
{
    // UTF-16 order differs from code-point order once surrogates meet U+E000..U+FFFF.
    const QList<uint> ua = a.toUcs4();
    const QList<uint> ub = b.toUcs4();
    if (ua < ub)
        return -1;
    return ub < ua ? 1 : 0;
}

int TReportCollation::compare(const QString &a, const QString &b) const
{
    if (int r = m_primary.compare(WithoutIgnoredMarks(a), WithoutIgnoredMarks(b)))
        return r;
    if (int r = m_primary.compare(a, b))
        return r;
    if (int r = m_caseSensitive.compare(a, b))
        return r;
    return CompareCodePoints(a, b);
}

void TReportCollation::sort(QStringList &list) const
{
    // compare() is a total order (only identical strings tie), so sorting the distinct strings
    // and repeating each as often as it occurred is the same as sorting the whole list.
    QHash<QString, qsizetype> occurrences;
    QStringList distinct;
    for (const QString &s : std::as_const(list)) {
        auto it = occurrences.find(s);
        if (it == occurrences.end()) {
            occurrences.insert(s, 1);
            distinct.append(s);
        } else {
            ++it.value();
        }
    }
    std::sort(distinct.begin(), distinct.end(), *this);

    QStringList sorted;
    sorted.reserve(list.size());
    for (const QString &s : std::as_const(distinct)) {
        for (qsizetype n = occurrences.value(s); n > 0; --n)
            sorted.append(s);
    }
    list = std::move(sorted);
}
