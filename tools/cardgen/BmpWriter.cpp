/*
 * Reduces a picture to a palette of 256 colours and writes it as an uncompressed 8-bit BMP in
 * memory. Palette counts the colours and, if there are too many, merges them by repeatedly
 * splitting groups of similar colours. Indexed and Encode both start from that palette: the first
 * returns an indexed QImage with the help of Indexes, the second writes headers, palette and pixel
 * rows as bytes. Alpha is ignored throughout, since each pixel is made opaque before it is looked
 * up.
 */
#include "BmpWriter.h"

#include <QHash>
#include <QImage>

#include <algorithm>
#include <limits>

namespace {

constexpr int PaletteSize = 256;

struct Weighted
{
    QRgb colour;
    int count;
};

// Axis 0 is red and 1 is green; any other value reads blue.
int Channel(QRgb c, int axis)
{
    switch (axis) {
    case 0: return qRed(c);
    case 1: return qGreen(c);
    default: return qBlue(c);
    }
}

// A group of colours that ends up as one palette entry. Palette never makes an empty one.
struct Box
{
    QList<Weighted> colours;

    // An empty box would give -255, because lo and hi keep their starting values.
    int Range(int axis) const
    {
        int lo = 255, hi = 0;
        for (const Weighted &w : colours) {
            lo = std::min(lo, Channel(w.colour, axis));
            hi = std::max(hi, Channel(w.colour, axis));
        }
        return hi - lo;
    }

    int LongestAxis() const
    {
        int best = 0;
        for (int axis = 1; axis < 3; ++axis) {
            // The comparison is strict, so on a tie red wins over green and green over blue.
            if (Range(axis) > Range(best))
                best = axis;
        }
        return best;
    }

    long long Weight() const
    {
        long long sum = 0;
        for (const Weighted &w : colours)
            sum += w.count;
        return sum;
    }

    // The average counts each colour by its pixels and rounds to nearest: 10 and 13 with one pixel
    // each give (23 + 1) / 2 = 12. The lower limit of 1 on n avoids a division by zero for an
    // empty box.
    QRgb Mean() const
    {
        long long r = 0, g = 0, b = 0, n = 0;
        for (const Weighted &w : colours) {
            r += static_cast<long long>(qRed(w.colour)) * w.count;
            g += static_cast<long long>(qGreen(w.colour)) * w.count;
            b += static_cast<long long>(qBlue(w.colour)) * w.count;
            n += w.count;
        }
        n = std::max(n, 1LL);
        return qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                    static_cast<int>((b + n / 2) / n));
    }
};

// BMP numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void Put16(QByteArray &out, int v)
{
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

void Put32(QByteArray &out, qint64 v)
{
    Put16(out, static_cast<int>(v & 0xffff));
    Put16(out, static_cast<int>((v >> 16) & 0xffff));
}

// A weighted squared distance, good only for comparing. A difference of 10 costs 400 in green, 300
// in red and 200 in blue. The largest result, 585225, fits easily in an int.
int Distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

} // namespace

QList<QRgb> TBmpWriter::Palette(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);

    QHash<QRgb, int> histogram;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++histogram[image.pixel(x, y) | 0xff000000u];
    }

    QList<Weighted> rest;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
        // Black and white have fixed places at indexes 0 and 1, so they take no part in the
        // merging and stay exact.
        if (it.key() != (black | 0xff000000u) && it.key() != (white | 0xff000000u))
            rest.append({it.key(), it.value()});
    }
    // Hash order differs between runs; sort so that the same drawing gives the same file.
    std::sort(rest.begin(), rest.end(), [](const Weighted &a, const Weighted &b) { return a.colour < b.colour; });

    QList<QRgb> palette{black | 0xff000000u, white | 0xff000000u};
    const int room = PaletteSize - static_cast<int>(palette.size());
    // Up to 254 other colours fit, and then the picture keeps its colours unchanged.
    if (rest.size() <= room) {
        for (const Weighted &w : rest)
            palette.append(w.colour);
    } else {
        QList<Box> boxes{Box{rest}};
        while (boxes.size() < room) {
            // Split the box whose longest side, weighted by the pixels it holds, is largest.
            int chosen = -1;
            double bestScore = -1.0;
            for (int i = 0; i < boxes.size(); ++i) {
                // A box with a single colour cannot be split.
                if (boxes[i].colours.size() < 2)
                    continue;
                const double score = static_cast<double>(boxes[i].Range(boxes[i].LongestAxis())) *
                                     static_cast<double>(boxes[i].Weight());
                if (score > bestScore) {
                    bestScore = score;
                    chosen = i;
                }
            }
            if (chosen < 0)
                break;
            Box box = boxes.takeAt(chosen);
            const int axis = box.LongestAxis();
            // The stable sort keeps colours with an equal channel in their earlier order, so the
            // result stays repeatable.
            std::stable_sort(box.colours.begin(), box.colours.end(), [axis](const Weighted &a, const Weighted &b) {
                return Channel(a.colour, axis) < Channel(b.colour, axis);
            });
            const long long half = box.Weight() / 2;
            long long running = 0;
            qsizetype cut = 1;
            // The cut falls where half the pixels are reached, but stops before the last colour so
            // that neither part is empty. Counts of 5, 1, 1, 1 cut after the first colour; counts
            // of 1, 1, 1, 5 cut after the third.
            for (qsizetype i = 0; i < box.colours.size() - 1; ++i) {
                running += box.colours[i].count;
                cut = i + 1;
                if (running >= half)
                    break;
            }
            boxes.append(Box{box.colours.mid(0, cut)});
            boxes.append(Box{box.colours.mid(cut)});
        }
        for (const Box &box : boxes)
            palette.append(box.Mean() | 0xff000000u);
    }
    // Padding brings the palette to exactly 256 entries, the number that Encode writes into its
    // header and allows for in its offsets.
    while (palette.size() < PaletteSize)
        palette.append(white | 0xff000000u);
    return palette;
}

QImage TBmpWriter::Indexed(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QList<QRgb> palette = Palette(image);
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    // The indexes come row by row without padding, so pixel (x, y) is at y * width + x. scanLine
    // finds each row's start in the image, whose rows may be padded.
    const QList<int> indexes = Indexes(image, palette);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = indexed.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = static_cast<uchar>(indexes[y * image.width() + x]);
    }
    return indexed;
}

QList<int> TBmpWriter::Indexes(const QImage &image, const QList<QRgb> &palette)
{
    QHash<QRgb, int> exact;
    // Inserting from the end lets the lowest index win when a colour repeats. White therefore maps
    // to 1 and not to a padding entry.
    for (int i = static_cast<int>(palette.size()) - 1; i >= 0; --i)
        exact.insert(palette[i], i);
    QList<int> indexes;
    indexes.reserve(qsizetype(image.width()) * image.height());
    // Remembers the search result for each colour that is not in the palette, so the full scan
    // runs once per colour and not once per pixel.
    QHash<QRgb, int> nearest;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            int index = exact.value(c, -1);
            if (index < 0) {
                index = nearest.value(c, -1);
                if (index < 0) {
                    int best = std::numeric_limits<int>::max();
                    for (int i = 0; i < palette.size(); ++i) {
                        const int d = Distance(c, palette[i]);
                        if (d < best) {
                            best = d;
                            index = i;
                        }
                    }
                    nearest.insert(c, index);
                }
            }
            indexes.append(index);
        }
    }
    return indexes;
}

QByteArray TBmpWriter::Encode(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QList<QRgb> palette = Palette(image);

    QHash<QRgb, int> exact;
    for (int i = static_cast<int>(palette.size()) - 1; i >= 0; --i)
        exact.insert(palette[i], i);

    const int width = image.width();
    const int height = image.height();
    // BMP rows are padded to a multiple of four bytes: a width of 71 gives 74 / 4 * 4 = 72.
    const int stride = (width + 3) / 4 * 4;
    const int pixelBytes = stride * height;
    // File header, info header and four bytes per palette entry make 1078 bytes, which is also the
    // offset of the first pixel. A 71 x 96 picture adds 72 * 96 = 6912, for 7990 in all.
    const int headerBytes = 14 + 40 + PaletteSize * 4;

    QByteArray out;
    out.reserve(headerBytes + pixelBytes);
    // BITMAPFILEHEADER
    out.append("BM", 2);
    Put32(out, headerBytes + pixelBytes);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, headerBytes);
    // BITMAPINFOHEADER
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);  // positive: rows run bottom-up
    Put16(out, 1);       // planes
    Put16(out, 8);       // bits per pixel
    Put32(out, 0);       // BI_RGB
    Put32(out, pixelBytes);
    Put32(out, 2835);    // 72 dpi
    Put32(out, 2835);
    Put32(out, PaletteSize);
    Put32(out, 0);
    // Palette entries are stored as blue, green, red and a zero byte.
    for (const QRgb c : palette) {
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }

    QHash<QRgb, int> nearest;
    // The last row is written first, to match the positive height in the header. The lookup
    // follows the same rules as Indexes, so both choose the same index for a pixel.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            int index = exact.value(c, -1);
            if (index < 0) {
                index = nearest.value(c, -1);
                if (index < 0) {
                    int best = std::numeric_limits<int>::max();
                    for (int i = 0; i < palette.size(); ++i) {
                        const int d = Distance(c, palette[i]);
                        if (d < best) {
                            best = d;
                            index = i;
                        }
                    }
                    nearest.insert(c, index);
                }
            }
            out.append(static_cast<char>(index));
        }
        // Fills the row up to the stride; at a width of 71 that is one zero byte.
        for (int pad = width; pad < stride; ++pad)
            out.append('\0');
    }
    return out;
}
