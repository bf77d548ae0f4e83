#pragma once

#include <QImage>

// The table picture for ordinary screens, decoded when the program was built (by
// tools/tablepixels, from resources/table.jpg). The start stretches it from where it lies in
// the program: it neither reads nor decodes a JPEG, nor loads libjpeg's code to do so, and
// makes no copy of the picture beside the stretched one. The dense screens' pictures stay
// JPEGs, decoded only where they are shown.
namespace TablePixels {
extern const int Width;
extern const int Height;
extern const unsigned char Pixels[];

// The picture as a read-only image over Pixels (Format_RGB32, no copy).
QImage Image();

// Tells the system that Pixels will not be read again soon, once a stretch has read it: its
// pages leave the program's resident memory (the stretched copy is what the window paints
// from) and are read back from the program's file if a later stretch needs them.
void SetAside();
}
