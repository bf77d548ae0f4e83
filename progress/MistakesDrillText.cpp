#include "progress/MistakesDrillText.h"

#include <QStringList>

namespace {

QString Paragraphs(const QStringList &paragraphs)
{
    // As the lessons: the report window shows each CR LF as a line break, two make the empty line.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

} // namespace

QString MistakesDrillText::Introduction()
{
    return Paragraphs({
        QStringLiteral("Welcome to the drill of your mistakes. Every hand in this drill comes from a spot on the chart "
                       "where you went wrong--today or on an earlier day--and the spots you missed most come up most "
                       "often. Answer a spot right three times in a row and it leaves the drill; miss it again and "
                       "it comes back."),
        QStringLiteral("If you are unsure what to do, Report > Show Chart puts the whole chart beside the table, or "
                       "you may want to review sections of the Help file discussing basic strategy."),
        QStringLiteral("To end the drill, simply select it again from menu, which will also remove the check mark "
                       "next to its entry."),
    });
}

QString MistakesDrillText::NothingToDrill()
{
    return Paragraphs({
        QStringLiteral("There's nothing to drill yet: you have not missed a hand, or you've since answered every hand "
                       "you missed right three times in a row. (Not bad at all :-)"),
        QStringLiteral("The hands go on as before. Come back to this drill when you've made a mistake or two."),
    });
}

QString MistakesDrillText::AllRetired()
{
    return Paragraphs({
        QStringLiteral("Well done! You've answered every hand you missed right three times in a row, so the drill of "
                       "your mistakes is over."),
        QStringLiteral("From the next hand on the cards are dealt as before, and the check mark next to the drill's "
                       "entry is gone."),
    });
}
