#pragma once

#include <QByteArray>
#include <QImage>

class QResource;

// Reads the card pictures' own storage, an uncompressed 8-bit palette BMP, straight into a
// 32-bit image. A card loads its picture at every paint, and this is several times cheaper
// than going through a file object and the general image reader; the pixels come out the
// same (the card tests compare every picture with Qt's own reading).
//
// Read() returns a null image for anything else (another depth, compression, a cut-off file,
// an index past the palette): the caller then reads the picture the ordinary way.
namespace CardBitmap {
QImage Read(const uchar *data, qsizetype size);

// How many inflated pictures Stored() keeps: the main window's four cards and the count
// drill's two, with room to spare; about 8 KB each.
constexpr int KeptPictures = 8;

// A stored picture's bytes as they were before the resources packed them: where they lie
// when stored as they are; else inflated, and kept for the next paints among the last
// KeptPictures asked for. What is kept is found by the packed bytes it came from, so it is
// always the picture the resources hold now. Empty when the resource cannot be read. For the
// thread that paints only.
QByteArray Stored(const QResource &resource);
} // namespace CardBitmap
