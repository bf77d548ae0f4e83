#pragma once

#include <QColor>
#include <QString>

class QImage;

// The rank letters of the corner index, drawn pixel by pixel. At 71 x 96 a font renderer
// blurs or hints these few pixels differently from machine to machine; hand-set glyphs stay
// sharp and make the generator's output the same everywhere.
class TPixelFont
{
public:
    static constexpr int GlyphHeight = 8;

    // Width in pixels of `text` ("A", "10", "Q" ...), one blank column between glyphs.
    static int TextWidth(const QString &text);
    // Sets the glyph pixels of `text` with their top-left at (x, y).
    static void Draw(QImage &image, int x, int y, const QString &text, QColor colour);
};
