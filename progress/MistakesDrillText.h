#pragma once

#include <QString>

// What the mistakes drill says, in the voice of the lessons' introductions.
class TMistakesDrillText {
public:
    static QString Introduction();     // when the drill is switched on
    static QString NothingToDrill();   // when it is asked for with no missed hand to drill
    static QString AllRetired();       // when the last missed hand has been answered right three times in a row
};
