// The program's random source and the tests' scripted one: seeded sequences repeat, the
// clock-seeded ones do not, scripted draws come first and in order, and every draw stays
// inside its range.

#include "card/Random.h"

#include "ScriptedRandom.h"

#include <QSet>
#include <QtTest>

namespace {

QList<int> Draws(TRandomSource &random, int count, int range)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << random.Random(range);
    return out;
}

} // namespace

class RandomTest : public QObject
{
    Q_OBJECT

private slots:
    void seededSequenceRepeats();
    void randomizeKeepsASeededSequence();
    void clockSeededSourcesDiffer();
    void scriptComesFirstThenSeededSequence();
    void drawsStayInRangeAndReachEveryValue_data();
    void drawsStayInRangeAndReachEveryValue();
    void scriptedDrawOutOfRangeIsClamped();
    void rangeBelowOneGivesZero();
};

void RandomTest::seededSequenceRepeats()
{
    TRandomSource first(1234);
    TRandomSource again(1234);
    TRandomSource other(4321);
    const QList<int> drawn = Draws(first, 20, 1000);
    QCOMPARE(Draws(again, 20, 1000), drawn);
    QVERIFY(Draws(other, 20, 1000) != drawn);
}

void RandomTest::randomizeKeepsASeededSequence()
{
    TRandomSource expected(77);
    TRandomSource random(77);
    random.Randomize();  // what every new card does
    QCOMPARE(Draws(random, 10, 1 << 20), Draws(expected, 10, 1 << 20));
}

void RandomTest::clockSeededSourcesDiffer()
{
    TRandomSource first;
    TRandomSource second;
    QVERIFY(Draws(first, 10, 1 << 20) != Draws(second, 10, 1 << 20));
    // Re-seeding from the clock starts another sequence.
    TRandomSource seeded;
    const QList<int> before = Draws(seeded, 10, 1 << 20);
    seeded.Randomize();
    QVERIFY(Draws(seeded, 10, 1 << 20) != before);
}

void RandomTest::scriptComesFirstThenSeededSequence()
{
    TRandomSource plain(5);
    const QList<int> seeded = Draws(plain, 3, 13);
    TScriptedRandom random(5);
    random.Script({3, 0, 12});
    QCOMPARE(Draws(random, 3, 13), QList<int>({3, 0, 12}));
    // The script used no draws of the seeded sequence.
    QCOMPARE(Draws(random, 3, 13), seeded);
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
    TRandomSource random(2024);
    QSet<int> seen;
    for (int draw : Draws(random, 2000, range)) {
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
    QTest::ignoreMessage(QtWarningMsg, "TScriptedRandom: scripted draw 13 is outside 0..12; clamped");
    QTest::ignoreMessage(QtWarningMsg, "TScriptedRandom: scripted draw -1 is outside 0..3; clamped");
    TScriptedRandom random(1);
    random.Script({13, -1});
    QCOMPARE(random.Random(13), 12);
    QCOMPARE(random.Random(4), 0);
#endif
}

void RandomTest::rangeBelowOneGivesZero()
{
    TRandomSource random(1);
    QCOMPARE(random.Random(0), 0);
    QCOMPARE(random.Random(-5), 0);
    // A script is not used up by a range that has no value to give.
    TScriptedRandom scripted(1);
    scripted.Script({2});
    QCOMPARE(scripted.Random(0), 0);
    QCOMPARE(scripted.Random(4), 2);
}

QTEST_GUILESS_MAIN(RandomTest)
#include "RandomTest.moc"
