#include "card/CardBitmap.h"

#include <QResource>

#include <array>
#include <cstdint>
#include <utility>

namespace {

std::uint32_t Read32(const uchar *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t Read16(const uchar *p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

} // namespace

QImage CardBitmap::Read(const uchar *data, qsizetype size)
{
    constexpr qsizetype FileHeader = 14;
    constexpr qsizetype InfoHeader = 40;
    if (data == nullptr || size < FileHeader + InfoHeader || data[0] != 'B' || data[1] != 'M')
        return {};
    const std::uint32_t pixelsAt = Read32(data + 10);
    const std::uint32_t infoSize = Read32(data + 14);
    const auto width = std::int32_t(Read32(data + 18));
    const auto height = std::int32_t(Read32(data + 22));
    const std::uint16_t planes = Read16(data + 26);
    const std::uint16_t bits = Read16(data + 28);
    const std::uint32_t compression = Read32(data + 30);
    std::uint32_t colours = Read32(data + 46);
    if (infoSize < InfoHeader || planes != 1 || bits != 8 || compression != 0)
        return {};
    // Only the sizes a picture can have; a negative height (rows top-down) is not ours.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return {};
    if (colours == 0)
        colours = 256;
    if (colours > 256)
        return {};
    const qsizetype paletteAt = FileHeader + qsizetype(infoSize);
    if (paletteAt + qsizetype(colours) * 4 > size)
        return {};
    const qsizetype stride = (qsizetype(width) + 3) & ~qsizetype(3);
    if (qsizetype(pixelsAt) < paletteAt + qsizetype(colours) * 4
        || qsizetype(pixelsAt) + stride * height > size)
        return {};

    QRgb palette[256];
    for (std::uint32_t i = 0; i < colours; ++i) {
        const uchar *entry = data + paletteAt + qsizetype(i) * 4;
        palette[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Read at every paint of every card: the image's rows are reached once, and the pixels
    // four at a time.
    uchar *const pixels = image.bits();
    const qsizetype outStride = image.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const uchar *row = data + pixelsAt + stride * (height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(pixels + outStride * y);
        if (colours < 256) {
            for (int x = 0; x < width; ++x) {
                if (row[x] >= colours)
                    return {};
            }
        }
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            out[x] = palette[row[x]];
            out[x + 1] = palette[row[x + 1]];
            out[x + 2] = palette[row[x + 2]];
            out[x + 3] = palette[row[x + 3]];
        }
        for (; x < width; ++x)
            out[x] = palette[row[x]];
    }
    return image;
}

QByteArray CardBitmap::Stored(const QResource &resource)
{
    if (!resource.isValid() || resource.data() == nullptr)
        return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());

    // The last pictures inflated, the most recent first. A card asks at every paint, and the
    // window's few cards repaint far more often than they change.
    struct Kept
    {
        const uchar *packed = nullptr;
        qint64 packedSize = 0;
        QByteArray bytes;
    };
    static std::array<Kept, KeptPictures> kept;
    const uchar *const packed = resource.data();
    const qint64 packedSize = resource.size();
    std::size_t found = 0;
    while (found < kept.size() && (kept[found].packed != packed || kept[found].packedSize != packedSize))
        ++found;
    if (found == kept.size()) {
        const QByteArray bytes = resource.uncompressedData();
        if (bytes.isEmpty())
            return {};
        found = kept.size() - 1;   // the one asked for longest ago makes way
        kept[found] = Kept{packed, packedSize, bytes};
    }
    // Move it to the front.
    for (; found > 0; --found)
        std::swap(kept[found], kept[found - 1]);
    return kept.front().bytes;
}
