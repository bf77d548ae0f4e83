// Writes a JPEG picture, decoded, as a C++ source file for the program to be built with:
//
//   tablepixels INPUT.jpg OUTPUT.cpp NAMESPACE
//
// The output defines NAMESPACE::Width, NAMESPACE::Height and NAMESPACE::Pixels (RGB32, as
// QImage::Format_RGB32 lays it out on this machine, rows without padding), declared in
// ui/TablePixels.h. The picture is decoded by the program's own decoder, so the pixels are the
// ones the program would get by decoding INPUT at run time. Exit status 0 on success, 1 when
// INPUT cannot be read or decoded or OUTPUT cannot be written, 2 on bad usage.

#include "platform/JpegImage.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tablepixels INPUT.jpg OUTPUT.cpp NAMESPACE\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tablepixels: cannot read %s: %s\n", argv[1], qPrintable(input.errorString()));
        return 1;
    }
    const QImage picture = TJpegImage::Decode(input.readAll());
    if (picture.isNull() || picture.format() != QImage::Format_RGB32) {
        std::fprintf(stderr, "tablepixels: %s does not decode\n", argv[1]);
        return 1;
    }

    QByteArray out;
    out += "// Written by tools/tablepixels from " + QByteArray(argv[1]).split('/').last() + "; do not edit.\n";
    out += "#include \"ui/TablePixels.h\"\n\nnamespace " + QByteArray(argv[3]) + " {\n";
    out += "const int Width = " + QByteArray::number(picture.width()) + ";\n";
    out += "const int Height = " + QByteArray::number(picture.height()) + ";\n";
    out += "alignas(64) const unsigned char Pixels[] = {\n";
    const qsizetype rowBytes = qsizetype(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        for (qsizetype i = 0; i < rowBytes; ++i) {
            out += QByteArray::number(row[i]);
            out += (i % 32 == 31) ? ",\n" : ",";
        }
    }
    out += "};\n}\n";

    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(out) != out.size() || !output.commit()) {
        std::fprintf(stderr, "tablepixels: cannot write %s: %s\n", argv[2], qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
