#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// A font of the layout, by family and character height in pixels.
//
// The layouts name Windows fonts ("MS Sans Serif", "Tahoma"). Where they are missing, the
// family with the same metrics that this program is laid out for is asked for by name as
// the next choice, so the result does not depend on fontconfig's guesses on each machine;
// where that one is installed and the layout's is not, it is the only family named.
QFont PixelFont(const QString &family, int pixels, bool bold = false, bool italic = false);

// The font in the condensed cut of the family the layout is drawn for, at the same size and
// weight; where that cut is missing, the family itself, as narrow as it comes.
QFont CondensedFont(QFont font);

// The size a label of one line gives itself for `text` in `font` as its own font (what
// QLabel::sizeHint() gives: the text's bounding box, which rounds up past the bare advance),
// from one layout of the text where sizeHint() lays it out three times.
QSize LabelSize(const QFont &font, const QString &text);

// The font with its letters moved closer together, just enough for `text` to fit `room`
// pixels as a label measures itself; no closer than 81 % of their spacing. The font comes
// back unchanged when the text fits as it is.
//
// DejaVu Sans runs up to a tenth wider than the font the layout was drawn with, so some of
// the layout's texts would otherwise overrun the room it gives them.
QFont FitFont(QFont font, const QString &text, int room);
