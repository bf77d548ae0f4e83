#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>
#include <QRgb>


// Encodes a picture as the card format: an uncompressed Windows bitmap, 8 bits per pixel with
// a 256-entry palette, rows bottom-up and padded to four bytes. Written by hand because the
// toolkit's own BMP writer has no 8-bit palette output.
class TBmpWriter
{
public:
    static QByteArray Encode(const QImage &image);

    // The palette for `image`: its own colours when there are at most 256, otherwise a
    // median-cut reduction. Pure black and white are always kept exactly, because the
    // outline and the corners of every card are made of them.
    static QList<QRgb> Palette(const QImage &image);

    // The same palette and colour choice as an 8-bit indexed image, for pictures kept as PNG.
    static QImage Indexed(const QImage &image);

private:
    // The palette index of every pixel, row by row from the top: exact where the colour is in
    // the palette, the nearest entry otherwise.
    static QList<int> Indexes(const QImage &image, const QList<QRgb> &palette);
};
