#include "CardFrame.h"

#include <QImage>

#include <algorithm>

namespace CardFrame {

namespace {
// Distances to the nearest vertical and horizontal edge; every corner is a mirror image.
int EdgeX(int x) { return std::min(x, Width - 1 - x); }
int EdgeY(int y) { return std::min(y, Height - 1 - y); }
} // namespace

bool IsOutline(int x, int y)
{
    const int ex = EdgeX(x);
    const int ey = EdgeY(y);
    return (ex == 0 && ey >= 2) || (ey == 0 && ex >= 2) || (ex == 1 && ey == 1);
}

bool IsOutside(int x, int y)
{
    return EdgeX(x) + EdgeY(y) <= 1;
}

void Stamp(QImage &image, QColor outside)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb rest = outside.rgb();
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (IsOutline(x, y))
                image.setPixel(x, y, black);
            else if (IsOutside(x, y))
                image.setPixel(x, y, rest);
        }
    }
}

} // namespace CardFrame
