// The program's one random generator and its test seam: pinned sequences repeat, scripted
// draws come first and in order, and every draw stays inside its range.

#include "card/Random.h"

#include <QSet>
#include <QtTest>

namespace {

QList<int> Draws(int count, int range)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << TRandom::Random(range);
    return out;
}

} // namespace

class RandomTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TRandom::Unpin(); }

    void pinnedSequenceRepeats();
    void randomizeIsIgnoredWhilePinned();
    void scriptComesFirstThenPinnedSequence();
    void drawsStayInRangeAndReachEveryValue_data();
    void drawsStayInRangeAndReachEveryValue();
    void scriptedDrawOutOfRangeIsClamped();
    void rangeBelowOneGivesZero();
};

void RandomTest::pinnedSequenceRepeats()
{
    TRandom::Pin(1234);
    const QList<int> first = Draws(20, 1000);
    TRandom::Pin(1234);
    QCOMPARE(Draws(20, 1000), first);
    TRandom::Pin(4321);
    QVERIFY(Draws(20, 1000) != first);
}

void RandomTest::randomizeIsIgnoredWhilePinned()
{
    TRandom::Pin(77);
    const QList<int> expected = Draws(10, 1 << 20);
    TRandom::Pin(77);
    TRandom::Randomize();  // what every new card does
    QCOMPARE(Draws(10, 1 << 20), expected);
}

void RandomTest::scriptComesFirstThenPinnedSequence()
{
    TRandom::Pin(5);
    const QList<int> pinned = Draws(3, 13);
    TRandom::Pin(5);
    TRandom::Script({3, 0, 12});
    QCOMPARE(Draws(3, 13), QList<int>({3, 0, 12}));
    // The script used no draws of the pinned sequence.
    QCOMPARE(Draws(3, 13), pinned);
}

void RandomTest::drawsStayInRangeAndReachEveryValue_data()
{
    QTest::addColumn<int>("range");
    QTest::newRow("one") << 1;
    QTest::newRow("suits") << 4;
    QTest::newRow("values") << 13;
}

void RandomTest::drawsStayInRangeAndReachEveryValue()
{
    QFETCH(int, range);
    TRandom::Pin(2024);
    QSet<int> seen;
    for (int draw : Draws(2000, range)) {
        QVERIFY2(draw >= 0 && draw < range, qPrintable(QString::number(draw)));
        seen.insert(draw);
    }
    QCOMPARE(int(seen.size()), range);
}

void RandomTest::scriptedDrawOutOfRangeIsClamped()
{
#ifndef QT_NO_DEBUG
    QSKIP("a scripted draw out of range asserts in debug builds");
#else
    QTest::ignoreMessage(QtWarningMsg, "TRandom: scripted draw 13 is outside 0..12; clamped");
    QTest::ignoreMessage(QtWarningMsg, "TRandom: scripted draw -1 is outside 0..3; clamped");
    TRandom::Script({13, -1});
    QCOMPARE(TRandom::Random(13), 12);
    QCOMPARE(TRandom::Random(4), 0);
#endif
}

void RandomTest::rangeBelowOneGivesZero()
{
    TRandom::Pin(1);
    QCOMPARE(TRandom::Random(0), 0);
    QCOMPARE(TRandom::Random(-5), 0);
}

QTEST_GUILESS_MAIN(RandomTest)
#include "RandomTest.moc"
