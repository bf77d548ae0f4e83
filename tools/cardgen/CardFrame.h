#pragma once

#include <QColor>
#include <QString>

#include <array>

class QImage;

// The outline every card picture shares: a black line along the outermost rows and columns,
// each corner cut by a diagonal so that a small triangle of pixels lies outside it. The card
// control's corner fills depend on this exact shape, so it is stamped after all drawing and
// nothing (anti-aliasing included) can touch it.
//
// The card is 71 x 96 on a screen of ordinary density and is drawn again, from the same
// shapes, for screens of 1.5 and 2 device pixels to the logical pixel. A density says how
// large the picture is there and how the outline is drawn in its pixels: as thick as one
// logical pixel rounds to, the corner cut two logical pixels in, so that the card looks the
// same at every density while each picture stays sharp on its own pixel grid.
namespace CardFrame {

constexpr int Width = 71;
constexpr int Height = 96;

struct Density
{
    QString name;   // "1x", "1.5x", "2x"
    qreal ratio;    // device pixels to the logical pixel
    int width;      // the picture's size in device pixels
    int height;
    int line;       // outline thickness in device pixels
    int cut;        // pixels whose distances to the two nearest edges add up to less lie outside
    int diagonal;   // how many diagonals of pixels make the cut's outline

    qreal ScaleX() const { return qreal(width) / Width; }
    qreal ScaleY() const { return qreal(height) / Height; }
};

// 1x is the design's picture: one-pixel outline, three pixels outside at each corner.
inline const std::array<Density, 3> &Densities()
{
    static const std::array<Density, 3> all = {{
        {QStringLiteral("1x"), 1.0, 71, 96, 1, 2, 1},
        {QStringLiteral("1.5x"), 1.5, 107, 144, 2, 3, 2},
        {QStringLiteral("2x"), 2.0, 142, 192, 2, 4, 3},
    }};
    return all;
}

inline const Density &Normal() { return Densities()[0]; }

bool IsOutline(int x, int y, const Density &d = Normal());
bool IsOutside(int x, int y, const Density &d = Normal());

// Paints the outline in pure black and the outside pixels in `outside`.
void Stamp(QImage &image, const Density &d = Normal(), QColor outside = Qt::white);

} // namespace CardFrame
