// The help file: its strategy chart must be the coach's own table, every link must lead
// somewhere, and the compiled help.chm must carry every page.

#include "coach/Blackjack.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

QString HelpSource(const QString &name)
{
    return QDir(QStringLiteral(TABLEWIT_HELP_SOURCE_DIR)).filePath(name);
}

QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The files the project compiles into help.chm.
QStringList ProjectFiles()
{
    const QString project = ReadText(HelpSource(QStringLiteral("help.hhp")));
    const qsizetype start = project.indexOf(QStringLiteral("[FILES]"));
    if (start < 0)
        return {};
    QStringList files;
    for (const QString &line : project.mid(start).split(u'\n').mid(1)) {
        const QString name = line.trimmed();
        if (name.startsWith(u'['))
            break;
        if (!name.isEmpty())
            files << name;
    }
    return files;
}

struct TChartRow {
    int first = 0;
    int second = 0;
    QString letters;   // against 2..10 and the Ace
    QString advice;
};

QList<TChartRow> ChartRows()
{
    const QString page = ReadText(HelpSource(QStringLiteral("strategy.html")));
    static const QRegularExpression rowPattern(QStringLiteral("<tr id=\"hand-(\\d+)-(\\d+)\">(.*?)</tr>"));
    static const QRegularExpression letterPattern(QStringLiteral("<td class=\"([HSDP])\"[^>]*>([HSDP])</td>"));
    static const QRegularExpression advicePattern(QStringLiteral("<td class=\"advice\">(.*?)</td>"));

    QList<TChartRow> rows;
    for (auto match = rowPattern.globalMatch(page); match.hasNext();) {
        const QRegularExpressionMatch row = match.next();
        TChartRow chartRow;
        chartRow.first = row.captured(1).toInt();
        chartRow.second = row.captured(2).toInt();
        const QString cells = row.captured(3);
        for (auto letters = letterPattern.globalMatch(cells); letters.hasNext();) {
            const QRegularExpressionMatch letter = letters.next();
            // The class colours the cell; a cell coloured for one play but showing another would mislead.
            chartRow.letters += letter.captured(1) == letter.captured(2) ? letter.captured(2) : QStringLiteral("?");
        }
        chartRow.advice = advicePattern.match(cells).captured(1);
        rows << chartRow;
    }
    return rows;
}

QString CoachLetters(TBlackjack &coach, int first, int second)
{
    coach.BasicStrategy(static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second), 2);
    QString letters;
    for (int upcard = 2; upcard <= 11; ++upcard)
        letters += coach.Hints[static_cast<size_t>(upcard)];
    return letters;
}

} // namespace

class THelpTest : public QObject
{
    Q_OBJECT

private slots:
    void chartRowsAreTheCoachsTable();
    void everyHandHasItsRowInTheChart();
    void everyPageIsCompiledAndEveryLinkLeadsSomewhere();
    void compiledHelpCarriesEveryFile();
};

void THelpTest::chartRowsAreTheCoachsTable()
{
    const QList<TChartRow> rows = ChartRows();
    QCOMPARE(rows.size(), 21);

    TBlackjack coach;
    QSet<QString> seen;
    for (const TChartRow &row : rows) {
        const QString where = QStringLiteral("row of %1,%2").arg(row.first).arg(row.second);
        QVERIFY2(row.first >= 1 && row.first <= 13 && row.second >= 1 && row.second <= 13, qPrintable(where));
        QCOMPARE(row.letters, CoachLetters(coach, row.first, row.second));
        QCOMPARE(row.advice, coach.gStr);
        seen.insert(where);
    }
    QCOMPARE(seen.size(), 21);   // 21 classes, each with a hand of its own
}

void THelpTest::everyHandHasItsRowInTheChart()
{
    QSet<QString> chart;
    for (const TChartRow &row : ChartRows())
        chart.insert(row.letters + u'|' + row.advice);
    QVERIFY(!chart.isEmpty());

    TBlackjack coach;
    for (int first = 1; first <= 13; ++first) {
        for (int second = 1; second <= 13; ++second) {
            const QString letters = CoachLetters(coach, first, second);
            QVERIFY2(chart.contains(letters + u'|' + coach.gStr),
                     qPrintable(QStringLiteral("%1,%2: %3 %4").arg(first).arg(second).arg(letters, coach.gStr)));
        }
    }
}

void THelpTest::everyPageIsCompiledAndEveryLinkLeadsSomewhere()
{
    const QStringList files = ProjectFiles();
    QVERIFY(files.contains(QStringLiteral("index.html")));

    // Every page in the folder is compiled in, and every listed file exists.
    const QStringList pages = QDir(QStringLiteral(TABLEWIT_HELP_SOURCE_DIR))
                                  .entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files);
    for (const QString &page : pages)
        QVERIFY2(files.contains(page), qPrintable(page));
    for (const QString &file : files)
        QVERIFY2(QFile::exists(HelpSource(file)), qPrintable(file));

    static const QRegularExpression anchorPattern(QStringLiteral("<a name=\"([^\"]+)\""));
    QHash<QString, QSet<QString>> anchors;
    for (const QString &page : pages) {
        const QString text = ReadText(HelpSource(page));
        for (auto match = anchorPattern.globalMatch(text); match.hasNext();)
            anchors[page].insert(match.next().captured(1));
    }

    static const QRegularExpression linkPattern(
        QStringLiteral("(?:href=\"|<param name=\"Local\" value=\")([^\"]+)\""), QRegularExpression::CaseInsensitiveOption);
    QStringList sources = pages;
    sources << QStringLiteral("help.hhc") << QStringLiteral("help.hhk");
    int links = 0;
    for (const QString &source : sources) {
        const QString text = ReadText(HelpSource(source));
        for (auto match = linkPattern.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            const QString page = target.section(u'#', 0, 0);
            const QString anchor = target.section(u'#', 1);
            QVERIFY2(files.contains(page), qPrintable(source + QStringLiteral(" -> ") + target));
            if (!anchor.isEmpty())
                QVERIFY2(anchors.value(page).contains(anchor), qPrintable(source + QStringLiteral(" -> ") + target));
            ++links;
        }
    }
    QVERIFY(links > 0);
}

void THelpTest::compiledHelpCarriesEveryFile()
{
#ifndef TABLEWIT_HELP_CHM
    QSKIP("help.chm is not built here (chmcmd was not found)");
#else
    QFile chm(QStringLiteral(TABLEWIT_HELP_CHM));
    QVERIFY2(chm.open(QIODevice::ReadOnly), qPrintable(chm.fileName()));
    const QByteArray bytes = chm.readAll();
    QVERIFY(bytes.startsWith("ITSF"));
    // The directory of a CHM file stores each name as plain text, with a leading slash.
    for (const QString &file : ProjectFiles()) {
        if (file.endsWith(QStringLiteral(".hhp")))
            continue;
        QVERIFY2(bytes.contains(QByteArray("/") + file.toUtf8()), qPrintable(file));
    }
#endif
}

QTEST_GUILESS_MAIN(THelpTest)
#include "HelpTest.moc"
