// icongen: draws Tablewit's 32 x 32, 16-colour icon and writes it as a 4-bit BMP.
//
// The letters are pixel patterns, so they come out the same whatever fonts are installed;
// the two suits are drawn large and reduced to whole pixels, which gives cleaner curves
// than drawing them at 32 pixels without antialiasing.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int Side = 32;

// The sixteen colours every 16-colour display has, in their usual order.
constexpr std::array<QRgb, 16> Palette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
constexpr std::uint8_t Black = 0, Green = 2, Red = 9, White = 15;

using Icon = std::array<std::array<std::uint8_t, Side>, Side>;  // [y][x] palette indexes

constexpr const char *LetterB[] = {
    "#######..",
    "########.",
    "##....###",
    "##.....##",
    "##....###",
    "#######..",
    "########.",
    "##....###",
    "##.....##",
    "##.....##",
    "##....###",
    "########.",
    "#######..",
};
constexpr const char *LetterJ[] = {
    "..#######",
    "..#######",
    ".....##..",
    ".....##..",
    ".....##..",
    ".....##..",
    ".....##..",
    ".....##..",
    ".....##..",
    "##...##..",
    "##...##..",
    "#######..",
    ".#####...",
};

// A white letter with a black shadow one pixel down and to the right, to stand off the felt.
template <std::size_t Rows>
void PutLetter(Icon &icon, const char *const (&rows)[Rows], int left, int top)
{
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        for (int y = 0; y < int(Rows); ++y)
            for (int x = 0; rows[y][x] != '\0'; ++x)
                if (rows[y][x] == '#')
                    icon[top + y + shift][left + x + shift] = pass == 0 ? Black : White;
    }
}

QPainterPath Heart(double cx, double top, double w)
{
    const double h = w;
    QPainterPath path;
    path.moveTo(cx, top + h);
    path.cubicTo(cx - w * 0.12, top + h * 0.78, cx - w * 0.52, top + h * 0.58, cx - w * 0.52, top + h * 0.30);
    path.cubicTo(cx - w * 0.52, top + h * 0.02, cx - w * 0.08, top - h * 0.06, cx, top + h * 0.26);
    path.cubicTo(cx + w * 0.08, top - h * 0.06, cx + w * 0.52, top + h * 0.02, cx + w * 0.52, top + h * 0.30);
    path.cubicTo(cx + w * 0.52, top + h * 0.58, cx + w * 0.12, top + h * 0.78, cx, top + h);
    return path;
}

QPainterPath Spade(double cx, double top, double w)
{
    const double h = w * 0.86;
    QPainterPath path;
    path.moveTo(cx, top);
    path.cubicTo(cx + w * 0.10, top + h * 0.22, cx + w * 0.52, top + h * 0.42, cx + w * 0.50, top + h * 0.70);
    path.cubicTo(cx + w * 0.48, top + h * 0.98, cx + w * 0.12, top + h * 1.02, cx + w * 0.02, top + h * 0.80);
    path.lineTo(cx + w * 0.22, top + h * 1.18);
    path.lineTo(cx - w * 0.22, top + h * 1.18);
    path.lineTo(cx - w * 0.02, top + h * 0.80);
    path.cubicTo(cx - w * 0.12, top + h * 1.02, cx - w * 0.48, top + h * 0.98, cx - w * 0.50, top + h * 0.70);
    path.cubicTo(cx - w * 0.52, top + h * 0.42, cx - w * 0.10, top + h * 0.22, cx, top);
    return path;
}

// Draws the shape at eight times the size and keeps the pixels it covers at least half.
void PutShape(Icon &icon, const QPainterPath &shape, std::uint8_t colour)
{
    constexpr int Scale = 8;
    QImage big(Side * Scale, Side * Scale, QImage::Format_Grayscale8);
    big.fill(0);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Scale, Scale);
    painter.fillPath(shape, QColor(255, 255, 255));
    painter.end();
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            int covered = 0;
            for (int dy = 0; dy < Scale; ++dy) {
                const uchar *line = big.constScanLine(y * Scale + dy);
                for (int dx = 0; dx < Scale; ++dx)
                    covered += line[x * Scale + dx];
            }
            if (covered * 2 >= 255 * Scale * Scale)
                icon[y][x] = colour;
        }
}

Icon DrawIcon()
{
    Icon icon{};
    for (auto &row : icon)
        row.fill(Green);
    PutLetter(icon, LetterB, 4, 2);
    PutLetter(icon, LetterJ, 18, 2);
    PutShape(icon, Spade(9.5, 18.0, 12.0), Black);
    PutShape(icon, Heart(22.5, 18.5, 12.0), Red);
    return icon;
}

void PutLE16(QByteArray &out, std::uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void PutLE32(QByteArray &out, std::uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// BITMAPFILEHEADER, BITMAPINFOHEADER, a 16-entry palette and bottom-up rows of two pixels a byte.
QByteArray EncodeBmp(const Icon &icon)
{
    constexpr std::uint32_t rowBytes = ((Side * 4 + 31) / 32) * 4;
    constexpr std::uint32_t imageBytes = rowBytes * Side;
    constexpr std::uint32_t headerBytes = 14 + 40 + 4 * Palette.size();

    QByteArray out;
    out.append("BM", 2);
    PutLE32(out, headerBytes + imageBytes);
    PutLE16(out, 0);
    PutLE16(out, 0);
    PutLE32(out, headerBytes);

    PutLE32(out, 40);
    PutLE32(out, Side);
    PutLE32(out, Side);  // positive: bottom-up
    PutLE16(out, 1);
    PutLE16(out, 4);
    PutLE32(out, 0);     // BI_RGB
    PutLE32(out, imageBytes);
    PutLE32(out, 3780);  // 96 dots per inch
    PutLE32(out, 3780);
    PutLE32(out, Palette.size());
    PutLE32(out, Palette.size());

    for (QRgb c : Palette) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = Side - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < Side; x += 2)
            row[x / 2] = char((icon[y][x] << 4) | icon[y][x + 1]);
        out.append(row);
    }
    return out;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTPUT.bmp\n");
        return 2;
    }
    const QByteArray bmp = EncodeBmp(DrawIcon());
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(bmp) != bmp.size() || !file.flush()) {
        std::fprintf(stderr, "icongen: cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    file.close();
    // Read it back: a file Qt cannot load is no icon.
    const QImage check(QString::fromLocal8Bit(argv[1]));
    if (check.isNull() || check.size() != QSize(Side, Side)) {
        std::fprintf(stderr, "icongen: %s does not read back as a %dx%d image\n", argv[1], Side, Side);
        return 1;
    }
    return 0;
}
