/*
 * Sorts card pixels by their distances to the nearest edges into outline, outside and drawing,
 * then repaints the first two classes over a finished picture. Both tests use the same corner cut,
 * so no pixel belongs to both.
 */
#include "CardFrame.h"

#include <QImage>

#include <algorithm>

namespace CardFrame {

namespace {
// Distances to the nearest vertical and horizontal edge; every corner is a mirror image.
int EdgeX(int x, const Density &d) { return std::min(x, d.width - 1 - x); }
int EdgeY(int y, const Density &d) { return std::min(y, d.height - 1 - y); }
} // namespace

bool IsOutline(int x, int y, const Density &d)
{
    const int ex = EdgeX(x, d);
    const int ey = EdgeY(y, d);
    // The corner must be ruled out first, as its pixels also lie within the edge lines: at 1x (0,
    // 0) sums to 0 and is outside, (1, 1) sums to 2 and is outline.
    if (ex + ey < d.cut)
        return false;
    return ex < d.line || ey < d.line || ex + ey < d.cut + d.diagonal;
}

bool IsOutside(int x, int y, const Density &d)
{
    return EdgeX(x, d) + EdgeY(y, d) < d.cut;
}

void Stamp(QImage &image, const Density &d, QColor outside)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb rest = outside.rgb();
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            if (IsOutline(x, y, d))
                image.setPixel(x, y, black);
            else if (IsOutside(x, y, d))
                image.setPixel(x, y, rest);
        }
    }
}

} // namespace CardFrame
