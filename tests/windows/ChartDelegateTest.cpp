// The chart window's cells at every count and time a run can reach: the play's letter and the
// result never run into each other, over the frame, the index mark or out of the cell, in
// either view, and a screen reader still reads the whole cell.

#include "coach/IndexAnalysis.h"
#include "coach/PlayNames.h"
#include "progress/ChartModel.h"
#include "ui/windows/ChartDelegate.h"
#include "ui/windows/ChartValuesModel.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QtTest>

namespace {

const QColor Outside(255, 0, 255);
const QPoint CellCorner(7, 5);

QFont WindowFont()
{
    // The chart window's own font.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

QString Text(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

bool Near(const QRect &ink, const QPoint &pixel)
{
    // Anti-aliasing may shade the pixel next to the measured ink.
    return ink.adjusted(-1, -1, 1, 1).contains(pixel);
}

// The index mark's pixels: the triangle in the top left-hand corner inside the frame.
bool InIndexMark(const QRect &cell, int frame, const QPoint &pixel)
{
    const int dx = pixel.x() - (cell.left() + frame);
    const int dy = pixel.y() - (cell.top() + frame);
    return dx >= 0 && dy >= 0 && dx + dy < TChartDelegate::IndexMarkSize;
}

// Whether an ink, or a pixel around it, lies in the index mark.
bool InkTouchesIndexMark(const QRect &cell, int frame, const QRect &ink)
{
    if (ink.isEmpty())
        return false;
    const QRect near = ink.adjusted(-1, -1, 1, 1);
    for (int y = near.top(); y <= near.bottom(); ++y) {
        for (int x = near.left(); x <= near.right(); ++x) {
            if (InIndexMark(cell, frame, QPoint(x, y)))
                return true;
        }
    }
    return false;
}

// The index marks a cell can carry, as the values model gives them: none, a play of the
// standard sets, another play.
const std::pair<const char *, int> IndexMarks[] = {{"", -1}, {", standard index", int(isIllustrious18)},
                                                   {", other index", int(isOther)}};

TChartDelegate::TIndexMark MarkOf(int indexSet)
{
    return indexSet < 0 ? TChartDelegate::NoIndex
           : indexSet == int(isOther) ? TChartDelegate::OtherIndex
                                      : TChartDelegate::StandardIndex;
}

} // namespace

class ChartDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void textsStayApartInsideTheFrame_data();
    void textsStayApartInsideTheFrame();
    void screenReaderHearsTheWholeCell();
    void valuesStayClearOfTheMark_data();
    void valuesStayClearOfTheMark();
};

void ChartDelegateTest::textsStayApartInsideTheFrame_data()
{
    QTest::addColumn<bool>("times");
    QTest::addColumn<int>("play");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("right");
    QTest::addColumn<double>("medianMs");
    QTest::addColumn<bool>("letterStays");   // short texts keep the letter beside them
    QTest::addColumn<int>("indexSet");       // TIndexSet, -1 for no index play

    struct TRow {
        const char *name;
        int answers;
        int right;
        double medianMs;
        bool letterStays;
    };
    const TRow rows[] = {
        {"never dealt", 0, 0, 0, true},
        {"1/1, 0.4 s", 1, 1, 400, true},
        {"3/5, 2.1 s", 5, 3, 2100, true},
        {"11/11, 58.5 s", 11, 11, 58500, false},
        {"44/45, 44.9 s", 45, 44, 44900, false},
        {"99/99, 9.9 s", 99, 99, 9900, false},
        {"100/100, 10.0 s", 100, 100, 10000, false},
        {"999/999, 99.9 s", 999, 999, 99900, false},
        {"0/999, 99.9 s", 999, 0, 99900, false},
        {"998/999, 99.9 s", 999, 998, 99950, false},
        {"999/999, 100.0 s", 999, 999, 100000, false},
        {"999/999, 999.9 s", 999, 999, 999900, false},
    };
    const std::pair<const char *, TPlay> plays[] = {{"H", plHit}, {"S", plStand}, {"D", plDouble}, {"P", plSplit}};
    for (bool times : {false, true}) {
        for (const TRow &row : rows) {
            for (const auto &[letter, play] : plays) {
                for (const auto &[marked, indexSet] : IndexMarks)
                    QTest::addRow("%s, %s, %s%s", times ? "times" : "answers", row.name, letter, marked)
                        << times << int(play) << row.answers << row.right << row.medianMs << row.letterStays
                        << indexSet;
            }
        }
    }
}

void ChartDelegateTest::textsStayApartInsideTheFrame()
{
    QFETCH(bool, times);
    QFETCH(int, play);
    QFETCH(int, answers);
    QFETCH(int, right);
    QFETCH(double, medianMs);
    QFETCH(bool, letterStays);
    QFETCH(int, indexSet);

    QStandardItemModel model(1, 1);
    QStandardItem *item = new QStandardItem;
    item->setData(TChartCells::PlayLetter(TPlay(play)), Qt::DisplayRole);
    item->setData(play, TChartModel::PlayRole);
    item->setData(answers, TChartModel::AnswersRole);
    item->setData(right, TChartModel::RightRole);
    if (answers > 0)
        item->setData(medianMs, TChartModel::MedianRole);
    if (indexSet >= 0)
        item->setData(indexSet, TChartValuesModel::IndexSetRole);
    model.setItem(0, 0, item);
    const QModelIndex index = model.index(0, 0);

    TChartDelegate delegate;
    delegate.SetShowTimes(times);
    QStyleOptionViewItem option;
    option.font = WindowFont();
    option.rect = QRect(CellCorner, QSize(TChartDelegate::CellWidth, TChartDelegate::CellHeight));
    const TChartDelegate::TCellLayout layout = delegate.Layout(option, index);
    const QRect inside = option.rect.adjusted(layout.frame, layout.frame, -layout.frame, -layout.frame);

    // Where the texts are meant to go.
    QCOMPARE(layout.frame, answers == 0 ? 0 : times ? TChartDelegate::TimeFrame(medianMs)
                                                    : TChartDelegate::MissFrame(answers - right));
    QCOMPARE(layout.result.isEmpty(), answers == 0);
    if (answers > 0) {
        QVERIFY2(layout.result.contains(times ? QString::number(medianMs / 1000, 'f', 1) : QString::number(answers)),
                 qPrintable(layout.result));
        QVERIFY(inside.contains(layout.resultInk));
        QVERIFY(!layout.resultInk.isEmpty());
    }
    if (letterStays)
        QCOMPARE(layout.letter, TChartCells::PlayLetter(TPlay(play)));
    if (!layout.letter.isEmpty()) {
        QVERIFY(inside.contains(layout.letterInk));
        QVERIFY2(!layout.letterInk.adjusted(-1, 0, 1, 0).intersects(layout.resultInk),
                 qPrintable(QStringLiteral("letter %1, result %2 at %3")
                                .arg(Text(layout.letterInk), layout.result, Text(layout.resultInk))));
        if (answers > 0)
            QVERIFY(layout.resultFont.pixelSize() >= TChartDelegate::SmallestResultPixels);
    }
    // The index mark, with every text a pixel clear of it.
    QCOMPARE(layout.indexMark, MarkOf(indexSet));
    if (indexSet >= 0) {
        QVERIFY2(!InkTouchesIndexMark(option.rect, layout.frame, layout.letterInk), qPrintable(Text(layout.letterInk)));
        QVERIFY2(!InkTouchesIndexMark(option.rect, layout.frame, layout.resultInk), qPrintable(Text(layout.resultInk)));
    }

    // And where the paint goes: nothing outside the cell, the frame untouched, the index mark
    // in its corner, and every other pixel inside that is not the play's colour a text's ink.
    QImage image(option.rect.size() + QSize(2 * CellCorner.x(), 2 * CellCorner.y()), QImage::Format_RGB32);
    image.fill(Outside);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
    }
    const QRgb fill = TChartDelegate::PlayColour(TPlay(play)).rgb();
    const QRgb frameColour = (times ? TChartDelegate::TimeColour() : TChartDelegate::MissColour()).rgb();
    int letterInk = 0;
    int resultInk = 0;
    int markPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint pixel(x, y);
            const QRgb colour = image.pixel(pixel);
            if (!option.rect.contains(pixel)) {
                QVERIFY2(colour == Outside.rgb(), qPrintable(QStringLiteral("painted outside at %1,%2").arg(x).arg(y)));
            } else if (!inside.contains(pixel)) {
                QVERIFY2(colour == frameColour, qPrintable(QStringLiteral("frame not whole at %1,%2").arg(x).arg(y)));
            } else if (indexSet >= 0 && InIndexMark(option.rect, layout.frame, pixel)) {
                // Filled for the standard sets; an open triangle, its edges alone, for the others.
                const int dx = x - inside.left();
                const int dy = y - inside.top();
                const bool edge = dx == 0 || dy == 0 || dx + dy == TChartDelegate::IndexMarkSize - 1;
                const bool inked = indexSet != int(isOther) || edge;
                QVERIFY2(colour == (inked ? TChartDelegate::IndexColour().rgb() : fill),
                         qPrintable(QStringLiteral("index mark wrong at %1,%2").arg(x).arg(y)));
                markPixels += inked;
            } else if (colour != fill) {
                const bool letter = !layout.letter.isEmpty() && Near(layout.letterInk, pixel);
                const bool result = !layout.result.isEmpty() && Near(layout.resultInk, pixel);
                QVERIFY2(letter || result, qPrintable(QStringLiteral("ink astray at %1,%2").arg(x).arg(y)));
                letterInk += letter;
                resultInk += result;
            }
        }
    }
    QCOMPARE(letterInk > 0, !layout.letter.isEmpty());
    QCOMPARE(resultInk > 0, !layout.result.isEmpty());
    QCOMPARE(markPixels > 0, indexSet >= 0);
}

void ChartDelegateTest::screenReaderHearsTheWholeCell()
{
    // Whatever the cell has room for, its text keeps the play, every count and the time.
    TChartModel model(TStrategyChart::Basic());
    const TChartCell cell{3, 8};
    for (int answer = 0; answer < 999; ++answer)
        model.Add(cell, true, 99900);
    const QModelIndex index = model.index(cell.row, cell.column);
    const QString heard = index.data(Qt::AccessibleTextRole).toString();
    const QString play = PlayNames::Name(model.Plays().Play(cell));
    QVERIFY2(heard.contains(play + QStringLiteral("; 999 answers, 999 right, median 99.9 seconds")), qPrintable(heard));
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), heard);
}

void ChartDelegateTest::valuesStayClearOfTheMark_data()
{
    QTest::addColumn<int>("play");
    QTest::addColumn<double>("margin");
    QTest::addColumn<bool>("differs");
    QTest::addColumn<int>("indexSet");        // TIndexSet, -1 for no index play
    QTest::addColumn<QString>("indexText");   // what the cell shows for it

    const std::pair<const char *, TChartPlay> plays[] = {
        {"H", cpHit}, {"S", cpStand}, {"D", cpDouble}, {"P", cpSplit}, {"R", cpSurrender}};
    for (double margin : {0.0, 0.0004, 0.012, 0.5, 0.9996, 1.5, 9.999}) {
        for (bool differs : {false, true}) {
            for (const auto &[letter, play] : plays)
                QTest::addRow("%s %.4f%s", letter, margin, differs ? ", marked" : "")
                    << int(play) << margin << differs << -1 << QString();
        }
    }
    // With an index play its index shows instead of the margin: the shortest and the widest.
    TIndexPlay widest;
    widest.when = iwAtMost;
    widest.index = TIndexAnalysis::MinCount;
    for (TChartPlay deviation : {cpStand, cpDouble, cpSurrender}) {
        widest.play = deviation;
        TIndexPlay shortest = widest;
        shortest.when = iwAtLeast;
        shortest.index = 0;
        for (const QString &shown : {TChartValuesModel::IndexText(shortest), TChartValuesModel::IndexText(widest)}) {
            for (bool differs : {false, true}) {
                for (const auto &[marked, indexSet] : IndexMarks) {
                    if (indexSet < 0)
                        continue;
                    for (const auto &[letter, play] : plays)
                        QTest::addRow("%s %s%s%s", letter, qPrintable(shown), differs ? ", marked" : "", marked)
                            << int(play) << 0.012 << differs << indexSet << shown;
                }
            }
        }
    }
}

void ChartDelegateTest::valuesStayClearOfTheMark()
{
    QFETCH(int, play);
    QFETCH(double, margin);
    QFETCH(bool, differs);
    QFETCH(int, indexSet);
    QFETCH(QString, indexText);

    // A cell of the Values view as the values model gives it (never dealt in this run).
    QStandardItemModel model(1, 1);
    QStandardItem *item = new QStandardItem;
    item->setData(PlayNames::Letter(TChartPlay(play)), Qt::DisplayRole);
    item->setData(int(plHit), TChartModel::PlayRole);
    item->setData(0, TChartModel::AnswersRole);
    item->setData(play, TChartValuesModel::ChartPlayRole);
    item->setData(margin, TChartValuesModel::MarginRole);
    item->setData(differs, TChartValuesModel::DiffersRole);
    if (indexSet >= 0) {
        item->setData(indexSet, TChartValuesModel::IndexSetRole);
        item->setData(indexText, TChartValuesModel::IndexTextRole);
    }
    model.setItem(0, 0, item);
    const QModelIndex index = model.index(0, 0);

    TChartDelegate delegate;
    delegate.SetView(TChartDelegate::Values);
    QStyleOptionViewItem option;
    option.font = WindowFont();
    option.rect = QRect(CellCorner, QSize(TChartDelegate::CellWidth, TChartDelegate::CellHeight));
    const TChartDelegate::TCellLayout layout = delegate.Layout(option, index);

    QCOMPARE(layout.frame, 0);
    QCOMPARE(layout.mark, differs);
    QCOMPARE(layout.letter, PlayNames::Letter(TChartPlay(play)));
    QCOMPARE(layout.result, indexSet >= 0 ? indexText : TChartValuesModel::MarginText(margin));
    QCOMPARE(layout.indexMark, MarkOf(indexSet));
    if (indexSet >= 0) {
        QVERIFY(!InkTouchesIndexMark(option.rect, 0, layout.letterInk));
        QVERIFY(!InkTouchesIndexMark(option.rect, 0, layout.resultInk));
    }
    QVERIFY(option.rect.contains(layout.letterInk));
    QVERIFY(option.rect.contains(layout.resultInk));
    QVERIFY(!layout.letterInk.adjusted(-1, 0, 1, 0).intersects(layout.resultInk));
    QVERIFY(layout.resultFont.pixelSize() >= TChartDelegate::SmallestResultPixels);
    // The mark: the corner's triangle; no ink comes within a pixel of it.
    const auto inEar = [&option](const QPoint &pixel) {
        const int fromRight = option.rect.right() - pixel.x();
        const int fromTop = pixel.y() - option.rect.top();
        return fromRight >= 0 && fromTop >= 0 && fromRight + fromTop < TChartDelegate::MarkSize;
    };
    const QRect nearResult = layout.resultInk.adjusted(-1, -1, 1, 1);
    QVERIFY(!inEar(QPoint(nearResult.right(), nearResult.top())));

    QImage image(option.rect.size() + QSize(2 * CellCorner.x(), 2 * CellCorner.y()), QImage::Format_RGB32);
    image.fill(Outside);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
    }
    const QRgb fill = TChartDelegate::PlayColour(TChartPlay(play)).rgb();
    int markPixels = 0;
    int indexPixels = 0;
    int resultInk = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint pixel(x, y);
            const QRgb colour = image.pixel(pixel);
            if (!option.rect.contains(pixel)) {
                QVERIFY2(colour == Outside.rgb(), qPrintable(QStringLiteral("painted outside at %1,%2").arg(x).arg(y)));
            } else if (colour == TChartDelegate::MarkColour().rgb()) {
                QVERIFY2(inEar(pixel), qPrintable(QStringLiteral("mark astray at %1,%2").arg(x).arg(y)));
                ++markPixels;
            } else if (colour == TChartDelegate::IndexColour().rgb()) {
                QVERIFY2(indexSet >= 0 && InIndexMark(option.rect, 0, pixel),
                         qPrintable(QStringLiteral("index mark astray at %1,%2").arg(x).arg(y)));
                ++indexPixels;
            } else if (colour != fill) {
                const bool letter = Near(layout.letterInk, pixel);
                const bool result = Near(layout.resultInk, pixel);
                QVERIFY2(letter || result, qPrintable(QStringLiteral("ink astray at %1,%2").arg(x).arg(y)));
                resultInk += result;
            }
        }
    }
    QCOMPARE(markPixels > 0, differs);
    QCOMPARE(indexPixels > 0, indexSet >= 0);
    QVERIFY(resultInk > 0);
}

QTEST_MAIN(ChartDelegateTest)
#include "ChartDelegateTest.moc"
