/*
 * Draws short texts from a table of hand-set glyphs, one image pixel per ink mark. Measuring and
 * drawing both go through the same lookup and the same advance of glyph width plus one, so a text
 * centred by its measured width lands where expected. Characters without a glyph are drawn as a
 * hollow box rather than skipped, and count towards the width in the same way.
 */
#include "PixelFont.h"

#include <QImage>

#include <array>
#include <cstring>

namespace {

// The rows of one glyph must be equally long, because its width is taken from the first; widths
// may differ between glyphs, as the narrow 1 shows. A null row draws nothing.
struct Glyph
{
    char letter;
    std::array<const char *, 9> rows;  // a ninth row only where a glyph descends (Q's tail)
};

// '#' is ink. Vertical strokes are two pixels wide and horizontal ones one, which reads as a
// bold face at this size.
constexpr std::array<Glyph, 15> Glyphs = {{
    {'A', {".###.", "##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##", nullptr}},
    {'2', {".###.", "##.##", "...##", "..##.", ".##..", "##...", "##...", "#####", nullptr}},
    {'3', {"####.", "...##", "...##", ".###.", "...##", "...##", "...##", "####.", nullptr}},
    {'4', {"##.##", "##.##", "##.##", "##.##", "#####", "...##", "...##", "...##", nullptr}},
    {'5', {"#####", "##...", "##...", "####.", "...##", "...##", "##.##", ".###.", nullptr}},
    {'6', {".###.", "##...", "##...", "####.", "##.##", "##.##", "##.##", ".###.", nullptr}},
    {'7', {"#####", "...##", "...##", "..##.", "..##.", ".##..", ".##..", ".##..", nullptr}},
    {'8', {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", "##.##", ".###.", nullptr}},
    {'9', {".###.", "##.##", "##.##", "##.##", ".####", "...##", "...##", ".###.", nullptr}},
    {'1', {".##", "###", ".##", ".##", ".##", ".##", ".##", ".##", nullptr}},
    {'0', {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", ".###.", nullptr}},
    {'J', {"..###", "...##", "...##", "...##", "...##", "...##", "##.##", ".###.", nullptr}},
    {'Q', {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", ".###.", "...##"}},
    {'K', {"##.##", "##.##", "####.", "###..", "###..", "####.", "##.##", "##.##", nullptr}},
    {'?', {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#####", nullptr}},
}};

const Glyph &Find(QChar letter)
{
    for (const Glyph &g : Glyphs) {
        if (QChar::fromLatin1(g.letter) == letter)
            return g;
    }
    // The fallback is whatever stands last in the table, so new glyphs go before the '?' entry.
    return Glyphs.back();
}

int Width(const Glyph &g)
{
    return static_cast<int>(std::strlen(g.rows[0]));
}

} // namespace

int TPixelFont::TextWidth(const QString &text)
{
    int width = 0;
    for (const QChar c : text)
        width += Width(Find(c)) + 1;
    // The loop adds a blank column after every glyph, and the last one is taken off again: "10"
    // gives (3 + 1) + (5 + 1) - 1 = 9. Empty text has no column to take off and stays 0.
    return width > 0 ? width - 1 : 0;
}

void TPixelFont::Draw(QImage &image, int x, int y, const QString &text, QColor colour)
{
    const QRgb ink = colour.rgb();
    for (const QChar c : text) {
        const Glyph &g = Find(c);
        for (int row = 0; row < static_cast<int>(g.rows.size()); ++row) {
            const char *line = g.rows[static_cast<std::size_t>(row)];
            if (line == nullptr)
                continue;
            for (int col = 0; line[col] != '\0'; ++col) {
                // Ink beyond the image's edge is dropped, so text may start at a negative position
                // or run over the side.
                if (line[col] == '#' && image.valid(x + col, y + row))
                    image.setPixel(x + col, y + row, ink);
            }
        }
        x += Width(g) + 1;
    }
}
