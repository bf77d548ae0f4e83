#include "ui/Lessons.h"

#include <QTest>

class LessonsTest : public QObject {
    Q_OBJECT

private slots:
    void introductionsAreThreeParagraphs_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("second");
        const QString help = QStringLiteral(
            "If you are unsure what to do, you may want to review sections of the Help file discussing basic "
            "strategy.");
        QTest::newRow("Lesson 1") << 1 << 493
                                  << "Welcome to Lesson 1. All the hands in this lesson concentrate on conditions in "
                                     "which your cards either total at least 12 or less than 8."
                                  << help;
        QTest::newRow("Lesson 2") << 2 << 457
                                  << "Welcome to Lesson 2. This lesson introduces you to \"soft hands\"--hands "
                                     "containing an Ace."
                                  << help;
        QTest::newRow("Lesson 3") << 3 << 623
                                  << "Welcome to Lesson 3. This lesson focuses on the \"soft\" hands you did not "
                                     "practice in Lesson 2, i.e., A,8; A,9; and A,10."
                                  << help;
        QTest::newRow("Lesson 4") << 4 << 409
                                  << "Welcome to Lesson 4. This lesson focuses on hands totalling 9, 10, and 11."
                                  << "As always, if you are unsure what to do, you may want to review sections of "
                                     "the Help file discussing basic strategy.";
        QTest::newRow("Lesson 5") << 5 << 506
                                  << "Welcome to Lesson 5--the last lesson. The lesson concentrates on the pair "
                                     "situations you have not yet examined--2's, 3's, 6's,7's, and 9's--and also "
                                     "returns to A,7."
                                  << "As you undoubtedly know by now, if you are unsure what to do, you may want to "
                                     "review sections of the Help file discussing basic strategy.";
    }

    void introductionsAreThreeParagraphs()
    {
        QFETCH(int, lesson);
        QFETCH(int, length);
        QFETCH(QString, opening);
        QFETCH(QString, second);
        const QString text = TLessons::Introduction(lesson);
        QCOMPARE(text.size(), qsizetype(length));
        QVERIFY2(text.startsWith(opening), qPrintable(text.left(opening.size())));
        QVERIFY(!text.startsWith(QLatin1Char('\r')) && !text.startsWith(QLatin1Char('\n')));
        QVERIFY(!text.endsWith(QLatin1Char('\r')) && !text.endsWith(QLatin1Char('\n')));

        const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs.size(), qsizetype(3));
        for (const QString &paragraph : paragraphs) {
            QVERIFY(!paragraph.contains(QLatin1Char('\r')));
            QVERIFY(!paragraph.contains(QLatin1Char('\n')));
        }
        QCOMPARE(paragraphs.at(1), second);
        QCOMPARE(paragraphs.at(2), QStringLiteral("To end the lesson, simply select it again from menu, which will "
                                                  "also remove the check mark next to the lesson's entry."));
    }

    void lessonsTwoAndThreeEndTheirFirstParagraphWithABlank_data()
    {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("ending");
        QTest::newRow("Lesson 1") << 1 << "when playing blackjack.";
        QTest::newRow("Lesson 2") << 2 << "(A,2 to A,7). ";
        QTest::newRow("Lesson 3") << 3 << "never split pairs of 4's, 5's, or 10's. ";
        QTest::newRow("Lesson 4") << 4 << "most likely to double down.";
        QTest::newRow("Lesson 5") << 5 << "soft 18 is hard to remember.";
    }

    void lessonsTwoAndThreeEndTheirFirstParagraphWithABlank()
    {
        QFETCH(int, lesson);
        QFETCH(QString, ending);
        const QString first = TLessons::Introduction(lesson).section(QStringLiteral("\r\n\r\n"), 0, 0);
        QVERIFY2(first.endsWith(ending), qPrintable(first.right(ending.size())));
    }

    void lessonThreeKeepsItsEmoticon()
    {
        QVERIFY(TLessons::Introduction(3).contains(
            QStringLiteral("(I think you'll find the last of those choices pretty easy to understand :-) The lesson")));
    }

    void noIntroductionOutsideOneToFive()
    {
        QCOMPARE(TLessons::Introduction(0), QString());
        QCOMPARE(TLessons::Introduction(6), QString());
    }

    void introductionsDiffer()
    {
        for (int a = 1; a <= 5; ++a)
            for (int b = a + 1; b <= 5; ++b)
                QVERIFY(TLessons::Introduction(a) != TLessons::Introduction(b));
    }
};

QTEST_GUILESS_MAIN(LessonsTest)
#include "LessonsTest.moc"
