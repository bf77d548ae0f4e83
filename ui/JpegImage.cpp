#include "ui/JpegImage.h"

#include <QtGlobal>

#include <csetjmp>
#include <cstdio>   // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace {

// A picture larger than this is no table picture of ours; refusing it before anything is
// allocated keeps a hostile header from asking for gigabytes.
constexpr JDIMENSION MaxSide = 8192;

// libjpeg's own error handler prints and calls exit(). Ours jumps back to the decoder,
// which then cleans up and gives an empty picture.
struct TErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    bool Corrupt = false;
};

extern "C" void ErrorExit(j_common_ptr info)
{
    TErrorManager *manager = reinterpret_cast<TErrorManager *>(info->err);
    std::longjmp(manager->Jump, 1);
}

// Warnings (level -1) mean damaged data that libjpeg papers over, such as a picture cut
// short and filled with grey; such a picture is refused like any other error.
extern "C" void EmitMessage(j_common_ptr info, int level)
{
    if (level < 0) {
        TErrorManager *manager = reinterpret_cast<TErrorManager *>(info->err);
        manager->Corrupt = true;
    }
}

extern "C" void OutputMessage(j_common_ptr)
{
}

// Everything that changes after setjmp lives in this object, reached through `this`, so
// nothing the jump returns to is a local whose value setjmp could not keep.
class TDecoder
{
public:
    jpeg_decompress_struct Info{};
    TErrorManager Errors{};
    QImage Image;

    bool Run(const unsigned char *data, unsigned long size);

private:
    bool Decompress(const unsigned char *data, unsigned long size);
};

bool TDecoder::Run(const unsigned char *data, unsigned long size)
{
    Info.err = jpeg_std_error(&Errors.Pub);
    Errors.Pub.error_exit = ErrorExit;
    Errors.Pub.emit_message = EmitMessage;
    Errors.Pub.output_message = OutputMessage;

    if (setjmp(Errors.Jump) != 0) {
        jpeg_destroy_decompress(&Info);
        Image = QImage();
        return false;
    }
    jpeg_create_decompress(&Info);
    const bool ok = Decompress(data, size);
    jpeg_destroy_decompress(&Info);
    if (!ok)
        Image = QImage();
    return ok;
}

bool TDecoder::Decompress(const unsigned char *data, unsigned long size)
{
    jpeg_mem_src(&Info, data, size);
    if (jpeg_read_header(&Info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (Info.image_width == 0 || Info.image_height == 0 || Info.image_width > MaxSide
        || Info.image_height > MaxSide)
        return false;

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    Info.out_color_space = JCS_EXT_BGRX;   // B, G, R, 0xFF in memory is 0xFFRRGGBB
#else
    Info.out_color_space = JCS_EXT_XRGB;
#endif
    jpeg_start_decompress(&Info);
    if (Info.output_components != 4 || Info.output_width == 0 || Info.output_height == 0
        || Info.output_width > MaxSide || Info.output_height > MaxSide) {
        jpeg_abort_decompress(&Info);
        return false;
    }

    Image = QImage(static_cast<int>(Info.output_width), static_cast<int>(Info.output_height),
                   QImage::Format_RGB32);
    if (Image.isNull()) {
        jpeg_abort_decompress(&Info);
        return false;
    }
    while (Info.output_scanline < Info.output_height) {
        JSAMPROW row = Image.scanLine(static_cast<int>(Info.output_scanline));
        if (jpeg_read_scanlines(&Info, &row, 1) != 1) {
            jpeg_abort_decompress(&Info);
            return false;
        }
    }
    jpeg_finish_decompress(&Info);
    return !Errors.Corrupt;
}

} // namespace

QImage TJpegImage::Decode(const QByteArray &jpeg)
{
    if (jpeg.isEmpty())
        return QImage();
    TDecoder decoder;
    if (!decoder.Run(reinterpret_cast<const unsigned char *>(jpeg.constData()),
                     static_cast<unsigned long>(jpeg.size())))
        return QImage();
    return decoder.Image;
}
