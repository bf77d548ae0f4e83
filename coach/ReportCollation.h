#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>

// The order of the mistake report: locale-aware and case-insensitive, with the hyphen and the
// apostrophe weighing nothing unless two lines are otherwise equal (so "If your total ..."
// comes before "If you've got 9 ..."). Ties are broken case-insensitively on the whole text,
// then case-sensitively, then by code points, so only identical strings compare equal and a
// sort always brings identical report entries next to each other.
//
// The C/POSIX locale has no collation of its own (Qt falls back to byte order there, which
// puts every capital before every small letter), so it is replaced by English.
class TReportCollation
{
public:
    // The user's default locale, or English when that is C/POSIX.
    TReportCollation();
    explicit TReportCollation(const QLocale &locale);

    // The locale whose collation is actually used.
    QLocale locale() const { return m_primary.locale(); }

    // Negative, zero or positive as a sorts before, equal to or after b.
    int compare(const QString &a, const QString &b) const;
    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }

    // Sorts ascending. A long log repeats the same few sentences, so identical strings are
    // counted first and only the distinct ones go through the (costly) locale comparison.
    void sort(QStringList &list) const;

private:
    static QLocale CollatingLocale(const QLocale &wanted);
    static QString WithoutIgnoredMarks(const QString &text);
    static int CompareCodePoints(const QString &a, const QString &b);

    QCollator m_primary;        // case-insensitive, used on the text with '-' and '\'' removed
    QCollator m_caseSensitive;  // the last locale-aware tie-break
};
