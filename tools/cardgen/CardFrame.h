#pragma once

#include <QColor>

class QImage;

// The outline every card picture shares: one black pixel along the outermost rows and
// columns, each corner cut by a diagonal pixel so that three pixels lie outside it. The card
// control's corner fills depend on this exact shape, so it is stamped after all drawing and
// nothing (anti-aliasing included) can touch it.
namespace CardFrame {

constexpr int Width = 71;
constexpr int Height = 96;

bool IsOutline(int x, int y);
bool IsOutside(int x, int y);

// Paints the outline in pure black and the outside pixels in `outside`.
void Stamp(QImage &image, QColor outside = Qt::white);

} // namespace CardFrame
