#pragma once

#include <QImage>

// Reads the card pictures' own storage, an uncompressed 8-bit palette BMP, straight into a
// 32-bit image. A card loads its picture at every paint, and this is several times cheaper
// than going through a file object and the general image reader; the pixels come out the
// same (the card tests compare every picture with Qt's own reading).
//
// Returns a null image for anything else (another depth, compression, a cut-off file, an
// index past the palette): the caller then reads the picture the ordinary way.
namespace CardBitmap {
QImage Read(const uchar *data, qsizetype size);
}
