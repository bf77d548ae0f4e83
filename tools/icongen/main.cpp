// icongen: draws Tablewit's 32 x 32, 16-colour icon and writes it as a 4-bit BMP; given a
// folder as well, draws the same picture for the desktop's menus and windows at 16, 32, 48,
// 64, 128 and 256 pixels and writes them there as tablewit-<size>.png:
//   icongen resources/icon.bmp resources/icons
//
// The letters are pixel patterns, so they come out the same whatever fonts are installed;
// the two suits are drawn large and reduced to whole pixels, which gives cleaner curves
// than drawing them at 32 pixels without antialiasing.
//
// The sized pictures are each drawn for their size, never enlarged from another: at 16 and
// 32 pixels the letters are set pixel by pixel (the 32's are the 16-colour icon's), from 48
// up they are outlines whose stems and bars are laid on whole pixels, and the suits are
// smooth outlines at every size.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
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

// The B and J of the 16-pixel picture, set by hand: at this size an outline would blur.
constexpr const char *SmallB[] = {
    "####.",
    "##.##",
    "##.##",
    "####.",
    "##.##",
    "##.##",
    "####.",
};
constexpr const char *SmallJ[] = {
    ".####",
    "...##",
    "...##",
    "...##",
    "...##",
    "##.##",
    ".###.",
};

const QColor SizedGreen(0, 128, 0);
const QColor SizedRed(255, 0, 0);

// A hand-set letter, white with a black shadow one pixel down and to the right.
template <std::size_t Rows>
void PutPixelLetter(QImage &image, const char *const (&rows)[Rows], int left, int top)
{
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        const QRgb ink = pass == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int y = 0; y < int(Rows); ++y)
            for (int x = 0; rows[y][x] != '\0'; ++x)
                if (rows[y][x] == '#')
                    image.setPixel(left + x + shift, top + y + shift, ink);
    }
}

// The stroke of the outline letters: two pixels of the 32-pixel icon up to 64, growing more
// slowly beyond, as large letters look heavy at the small sizes' proportions.
double LetterStroke(int side)
{
    const double u = side / 32.0;
    const double weight = side <= 64 ? 2.0 : side <= 128 ? 1.75 : 1.5;
    return std::max(1.0, std::round(weight * u));
}

// The letters' shadow, down and to the right: a pixel of the 32-pixel icon, but never more
// than three, so that at large sizes it stays an edge and does not become a second letter.
double ShadowOffset(int side)
{
    return std::clamp(std::round(side / 32.0), 1.0, 3.0);
}

// The letters as outlines for `side` pixels, laid out as on the 32-pixel icon: B in the box
// from (4, 2), J from (18, 2), 9 x 13 each. Every stem and bar has whole-pixel edges at this
// size, so the letters stay sharp.
QPainterPath Letters(int side)
{
    const double u = side / 32.0;
    const auto at = [u](double v) { return std::round(v * u); };
    const double stroke = LetterStroke(side);
    const double half = stroke / 2;
    const double top = at(2);
    const double bottom = top + at(13);

    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);

    // B: a stem and two bowls, the lower one wider, meeting at the middle bar.
    const double bLeft = at(4);
    const double middle = top + at(5) + half;
    QPainterPath b;
    b.addRect(bLeft, top, stroke, bottom - top);
    const auto bowl = [&](double from, double to, double right) {
        const double r = (to - from) / 2;
        QPainterPath p;
        p.moveTo(bLeft, from);
        p.lineTo(right - half - r, from);
        p.arcTo(QRectF(right - half - 2 * r, from, 2 * r, 2 * r), 90, -180);
        p.lineTo(bLeft, to);
        return stroker.createStroke(p);
    };
    b = b.united(bowl(top + half, middle, bLeft + at(8)));
    b = b.united(bowl(middle, bottom - half, bLeft + at(9)));

    // J: a bar across the top, a stem, and a hook that curls back up on the left.
    const double jLeft = at(18);
    QPainterPath j;
    j.addRect(jLeft + at(2), top, at(7), stroke);
    const double stem = jLeft + at(5) + half;
    const double leg = jLeft + half;
    const double r = (stem - leg) / 2;
    QPainterPath hook;
    hook.moveTo(stem, top);
    hook.lineTo(stem, bottom - half - r);
    hook.arcTo(QRectF(leg, bottom - half - 2 * r, 2 * r, 2 * r), 0, -180);
    hook.lineTo(leg, top + at(9));
    j = j.united(stroker.createStroke(hook));
    return b.united(j);
}

QImage DrawSized(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double u = side / 32.0;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The field is square at every size, as on the 16-colour icon, so the About box can
        // show any of them over its whole box.
        painter.fillRect(image.rect(), SizedGreen);
        if (side > 32) {
            const QPainterPath letters = Letters(side);
            const double shadow = ShadowOffset(side);
            painter.fillPath(letters.translated(shadow, shadow), QColor(0, 0, 0));
            painter.fillPath(letters, QColor(255, 255, 255));
        }
        painter.scale(u, u);
        painter.fillPath(Spade(9.5, 18.0, 12.0), QColor(0, 0, 0));
        painter.fillPath(Heart(22.5, 18.5, 12.0), SizedRed);
    }
    if (side == 16) {
        PutPixelLetter(image, SmallB, 1, 1);
        PutPixelLetter(image, SmallJ, 9, 1);
    } else if (side == 32) {
        PutPixelLetter(image, LetterB, 4, 2);
        PutPixelLetter(image, LetterJ, 18, 2);
    }
    return image;
}

bool WriteSized(const QString &folder)
{
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral("%1/tablewit-%2.png").arg(folder).arg(side);
        const QImage image = DrawSized(side).convertToFormat(QImage::Format_ARGB32);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
            return false;
        }
        const QImage check(path);
        if (check.size() != QSize(side, side)) {
            std::fprintf(stderr, "icongen: %s does not read back as a %dx%d image\n", qPrintable(path), side, side);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: icongen OUTPUT.bmp [PNG-FOLDER]\n");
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
    return argc == 3 && !WriteSized(QString::fromLocal8Bit(argv[2])) ? 1 : 0;
}
