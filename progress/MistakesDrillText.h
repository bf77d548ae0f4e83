#pragma once

#include <QString>

// What the mistakes drill says, in the voice of the lessons' introductions.
namespace MistakesDrillText {

QString Introduction();     // when the drill is switched on
QString NothingToDrill();   // when it is asked for with no missed hand to drill
QString AllRetired();       // when the last missed hand has been answered right three times in a row

} // namespace MistakesDrillText
