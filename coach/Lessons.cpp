#include "coach/Lessons.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

const char *const HelpParagraph =
    "If you are unsure what to do, you may want to review sections of the Help file discussing basic strategy.";
const char *const EndParagraph =
    "To end the lesson, simply select it again from menu, which will also remove the check mark next to the "
    "lesson's entry.";

QString Join(const char *first, const char *second)
{
    // The report window shows each CR LF as a line break: two make the empty line
    // between paragraphs.
    return QStringList{QString::fromLatin1(first), QString::fromLatin1(second), QString::fromLatin1(EndParagraph)}
        .join(QStringLiteral("\r\n\r\n"));
}

} // namespace

QString Lessons::Introduction(int lesson)
{
    switch (lesson) {
    case 1:
        return Join("Welcome to Lesson 1. All the hands in this lesson concentrate on conditions in which your cards "
                    "either total at least 12 or less than 8. There's no Aces and no pairs. These most basic of "
                    "conditions make up most situations you'll encounter when playing blackjack.",
                    HelpParagraph);
    case 2:
        return Join("Welcome to Lesson 2. This lesson introduces you to \"soft hands\"--hands containing an Ace. All "
                    "the hands you'll practice with in this lesson include an Ace, paired with another card whose "
                    "value is between 2 and 7 (A,2 to A,7). ",
                    HelpParagraph);
    case 3:
        return Join("Welcome to Lesson 3. This lesson focuses on the \"soft\" hands you did not practice in Lesson 2, "
                    "i.e., A,8; A,9; and A,10. (I think you'll find the last of those choices pretty easy to "
                    "understand :-) The lesson also introduces you to some of the pairs you'll encounter. You begin "
                    "with the easiest ones to remember--always split pairs of Aces or 8's, and never split pairs of "
                    "4's, 5's, or 10's. ",
                    HelpParagraph);
    case 4:
        return Join("Welcome to Lesson 4. This lesson focuses on hands totalling 9, 10, and 11. In other words, the "
                    "lesson is about the situations where you are most likely to double down.",
                    "As always, if you are unsure what to do, you may want to review sections of the Help file "
                    "discussing basic strategy.");
    case 5:
        return Join("Welcome to Lesson 5--the last lesson. The lesson concentrates on the pair situations you have "
                    "not yet examined--2's, 3's, 6's,7's, and 9's--and also returns to A,7. Although you practiced "
                    "this in a previous lesson, soft 18 is hard to remember.",
                    "As you undoubtedly know by now, if you are unsure what to do, you may want to review sections "
                    "of the Help file discussing basic strategy.");
    default:
        return QString();
    }
}

bool Lessons::LessonAdmits(int lesson, int first, int second)
{
    switch (lesson) {
    case 1:
        return first != 1 && first != second && (first + second <= 8 || first + second >= 12);
    case 2:
        return first == 1 && second >= 2 && second <= 7;
    case 3: {
        static constexpr std::array<int, 8> pairs = {1, 4, 5, 8, 10, 11, 12, 13};
        return (first == second && std::find(pairs.begin(), pairs.end(), first) != pairs.end())
            || (first == 1 && second >= 8 && second <= 13);
    }
    case 4:
        return first + second >= 9 && first + second <= 11;
    case 5: {
        static constexpr std::array<int, 5> pairs = {2, 3, 6, 7, 9};
        return (first == 1 && second == 7)
            || (first == second && std::find(pairs.begin(), pairs.end(), first) != pairs.end());
    }
    default:
        return true;
    }
}
