#pragma once

#include <QFont>
#include <QString>

// A font of the layout, by family and character height in pixels.
//
// The layouts name Windows fonts ("MS Sans Serif", "Tahoma"). Where they are missing, the
// family with the same metrics that this program is laid out for is asked for by name as
// the next choice, so the result does not depend on fontconfig's guesses on each machine.
QFont PixelFont(const QString &family, int pixels, bool bold = false, bool italic = false);
