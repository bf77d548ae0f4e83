// Draws the blackjack table behind the main window and writes it as a baseline JFIF JPEG of
// 500 x 375 pixels, and again for dense screens at 750 x 563 (1.5x) and 1000 x 750 (2x),
// written beside it as table@1.5x.jpg and table@2x.jpg.
//
// The window stretches the picture to its client area of about 549 x 558 pixels, so the
// table is laid out in client coordinates, drawn at twice that size for smooth edges and
// then squeezed to 500 x 375: once the window stretches it back, circles are round and
// letters upright again. Everything that is printed on the felt keeps clear of the title,
// the scoreboard, the labels on the left, the buttons and the hint grid, and the felt where
// the cards lie stays close to RGB (0, 128, 0), because the cards' cut corners are painted
// in that colour.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

constexpr int ClientWidth = 549;
constexpr int ClientHeight = 558;
constexpr int JpegQuality = 90;

// One picture per screen density. Each is drawn from the same shapes at a size that keeps it
// sharper than the window shows it, then squeezed to its own size; its felt texture is made
// at its own resolution, so the fibres stay fine rather than growing with the picture.
struct Density
{
    const char *suffix;  // "" for the design's picture
    int width;
    int height;
    int oversample;      // the drawing canvas is the client area times this
    int textureCell;     // the size of the felt's blotches in pixels
};
constexpr Density Densities[] = {
    {"", 500, 375, 2, 6},
    {"@1.5x", 750, 563, 3, 9},
    {"@2x", 1000, 750, 4, 12},
};

const QColor Felt(0, 128, 0);
constexpr double RailBottom = 50.0;

// Where the cards lie, in client coordinates; the felt there must stay plain.
const QRectF DealerCards(221, 80, 113, 96);
const QRectF PlayerCards(221, 232, 113, 96);

// Text on a circle around `centre`, its baseline at `radius`, centred on the lowest point
// of the circle, glyphs upright towards the centre (a smile-shaped line of print).
void DrawArcText(QPainter &painter, const QPointF &centre, double radius, const QString &text,
                 const QFont &font, double letterSpacing)
{
    const QFontMetricsF metrics(font);
    double total = -letterSpacing;
    for (const QChar c : text)
        total += metrics.horizontalAdvance(c) + letterSpacing;

    painter.save();
    painter.setFont(font);
    // The lowest point of the circle lies at 90 degrees (y grows downwards); walking left
    // to right along the bottom of the circle the angle falls.
    double along = -total / 2.0;
    for (const QChar c : text) {
        const double glyph = metrics.horizontalAdvance(c);
        const double angle = pi / 2.0 - (along + glyph / 2.0) / radius;
        painter.save();
        painter.translate(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        painter.rotate((angle - pi / 2.0) * 180.0 / pi);
        painter.drawText(QPointF(-glyph / 2.0, 0.0), QString(c));
        painter.restore();
        along += glyph + letterSpacing;
    }
    painter.restore();
}

void DrawArc(QPainter &painter, const QPointF &centre, double radius, double fromX, double toX)
{
    QPainterPath path;
    const int steps = 200;
    for (int s = 0; s <= steps; ++s) {
        const double x = fromX + (toX - fromX) * s / steps;
        const double dx = x - centre.x();
        const double y = centre.y() + std::sqrt(radius * radius - dx * dx);
        if (s == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    painter.drawPath(path);
}

void DrawFelt(QPainter &painter)
{
    painter.fillRect(QRectF(0, 0, ClientWidth, ClientHeight), Felt);

    // A soft shadow towards the far corners; the middle, where the cards are, keeps the
    // plain felt colour.
    QRadialGradient shade(QPointF(277, 250), 420);
    shade.setColorAt(0.0, QColor(0, 0, 0, 0));
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 70));
    painter.fillRect(QRectF(0, 0, ClientWidth, ClientHeight), shade);
}

void DrawRail(QPainter &painter)
{
    // The shadow the padded rail throws onto the felt.
    QLinearGradient shadow(0, RailBottom, 0, RailBottom + 12);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 110));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(0, RailBottom, ClientWidth, 12), shadow);

    // Leather padding: dark at the outer edge, catching the light along its round top.
    QLinearGradient leather(0, 0, 0, RailBottom - 6);
    leather.setColorAt(0.0, QColor(28, 14, 8));
    leather.setColorAt(0.35, QColor(92, 46, 22));
    leather.setColorAt(0.55, QColor(118, 62, 30));
    leather.setColorAt(1.0, QColor(48, 24, 12));
    painter.fillRect(QRectF(0, 0, ClientWidth, RailBottom - 6), leather);

    // Stitching along the padding.
    QPen stitch(QColor(170, 120, 70, 150), 1.0, Qt::DashLine);
    stitch.setDashPattern({3.0, 3.0});
    painter.setPen(stitch);
    painter.drawLine(QPointF(0, 5), QPointF(ClientWidth, 5));
    painter.drawLine(QPointF(0, RailBottom - 11), QPointF(ClientWidth, RailBottom - 11));

    // The wooden trim where the rail meets the felt.
    QLinearGradient wood(0, RailBottom - 6, 0, RailBottom);
    wood.setColorAt(0.0, QColor(176, 122, 62));
    wood.setColorAt(0.5, QColor(140, 90, 42));
    wood.setColorAt(1.0, QColor(84, 52, 22));
    painter.fillRect(QRectF(0, RailBottom - 6, ClientWidth, 6), wood);
    painter.setPen(QPen(QColor(40, 24, 10), 1.0));
    painter.drawLine(QPointF(0, RailBottom), QPointF(ClientWidth, RailBottom));
}

void DrawPrint(QPainter &painter)
{
    const QColor ink(236, 222, 150, 150);   // pale gold, half sunk into the felt
    painter.setPen(ink);

    // Between the dealer's cards and the player's, right of the labels and below the
    // scoreboard: the arc bottoms out at y 220 and stays below y 186 at its ends.
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(15);
    big.setBold(true);
    DrawArcText(painter, QPointF(372, 220 - 430), 430, QStringLiteral("BLACKJACK PAYS 3 TO 2"), big, 2.5);

    // Between the buttons (to y 369) and the hint grid (from y 408).
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    small.setBold(true);
    DrawArcText(painter, QPointF(300, 398 - 900), 900,
                QStringLiteral("DEALER MUST STAND ON 17 AND DRAW TO 16"), small, 1.6);

    // The insurance band below the hint grid (which ends at y 465).
    const QPointF bandCentre(274.5, -700);
    QPen line(ink, 1.4);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    DrawArc(painter, bandCentre, 1198, 40, 509);
    DrawArc(painter, bandCentre, 1232, 40, 509);
    painter.setPen(ink);
    QFont band(QStringLiteral("DejaVu Sans"));
    band.setPixelSize(13);
    band.setBold(true);
    DrawArcText(painter, bandCentre, 1220, QStringLiteral("INSURANCE PAYS 2 TO 1"), band, 2.0);
}

// Fine fibres and faint blotches, as in real baize. The amplitude is small so that the
// felt under the cards stays within a few levels of its colour.
void AddTexture(QImage &image, int cell)
{
    QRandomGenerator random(20240611);
    const int gw = image.width() / cell + 2;
    const int gh = image.height() / cell + 2;
    std::vector<double> blotch(static_cast<size_t>(gw * gh));
    for (double &b : blotch)
        b = random.bounded(2.0) - 1.0;

    for (int y = 0; y < image.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double fx = double(x) / cell;
            const double fy = double(y) / cell;
            const int ix = int(fx);
            const int iy = int(fy);
            const double tx = fx - ix;
            const double ty = fy - iy;
            auto at = [&](int gx, int gy) { return blotch[static_cast<size_t>(gy * gw + gx)]; };
            const double low = (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty)
                + (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
            const double fibre = (random.bounded(2.0) - 1.0) + (random.bounded(2.0) - 1.0);
            const double delta = 3.0 * low + 2.5 * fibre;

            const QColor c = QColor::fromRgb(row[x]);
            const auto clamp = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
            row[x] = qRgb(clamp(c.red() + 0.25 * delta), clamp(c.green() + delta),
                          clamp(c.blue() + 0.25 * delta));
        }
    }
}

// The mean colour of `area` (client coordinates) in the finished picture.
QColor MeanColour(const QImage &picture, const QRectF &area)
{
    const double sx = double(picture.width()) / ClientWidth;
    const double sy = double(picture.height()) / ClientHeight;
    const QRect pixels = QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy).toAlignedRect();
    double r = 0, g = 0, b = 0;
    qint64 count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++count;
        }
    }
    return QColor(int(std::lround(r / count)), int(std::lround(g / count)), int(std::lround(b / count)));
}

// Draws, checks and writes the picture for one density; false when it cannot.
bool Write(const Density &density, const QString &output)
{
    const int oversample = density.oversample;
    QImage canvas(ClientWidth * oversample, ClientHeight * oversample, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(oversample, oversample);
        DrawFelt(painter);
        DrawRail(painter);
        DrawPrint(painter);
    }

    QImage picture = canvas.scaled(density.width, density.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    AddTexture(picture, density.textureCell);

    // The cards' cut corners are painted in the felt colour, so the felt under them must
    // not drift from it, whatever is changed above.
    for (const QRectF &cards : {DealerCards, PlayerCards}) {
        const QColor mean = MeanColour(picture, cards);
        QTextStream(stdout) << "tablegen: felt under the cards " << mean.red() << ", " << mean.green() << ", "
                            << mean.blue() << '\n';
        if (std::abs(mean.red() - Felt.red()) > 3 || std::abs(mean.green() - Felt.green()) > 3
            || std::abs(mean.blue() - Felt.blue()) > 3) {
            QTextStream(stderr) << "tablegen: the felt under the cards is too far from " << Felt.name() << '\n';
            return false;
        }
    }

    // Qt's writer gives a baseline JFIF file unless asked for progressive or optimised
    // coding, which is what the program's decoder expects.
    QImageWriter writer(output, "jpeg");
    writer.setQuality(JpegQuality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(picture)) {
        QTextStream(stderr) << "tablegen: cannot write " << output << ": " << writer.errorString() << '\n';
        return false;
    }
    QTextStream(stdout) << "tablegen: wrote " << output << '\n';
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/table.jpg");
    // The denser pictures go beside the first: table.jpg, table@1.5x.jpg, table@2x.jpg.
    const QString stem = output.endsWith(QLatin1String(".jpg")) ? output.chopped(4) : output;
    for (const Density &density : Densities) {
        const QString path = *density.suffix == '\0' ? output : stem + QLatin1String(density.suffix) + QStringLiteral(".jpg");
        if (!Write(density, path))
            return 1;
    }
    return 0;
}
