// cardgen: draws every card picture the program carries and contact sheets of them.
// Run by hand after changing a drawing:  cardgen [source-tree] [--sheet-1x]
// (the source tree defaults to the current folder). The build never runs it. Output is
// deterministic, so unchanged drawings leave the committed files unchanged.
//
// Each card is drawn once per screen density from the same shapes: 71 x 96 BMPs under
// resources/cards for ordinary screens, and PNGs at 107 x 144 and 142 x 192 under
// resources/cards@1.5x and resources/cards@2x for screens of 1.5 and 2 device pixels to
// the logical pixel.

#include "BackPainter.h"
#include "BmpWriter.h"
#include "CardFrame.h"
#include "ContactSheet.h"
#include "FacePainter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The design's pictures are 8-bit BMPs; the denser ones are 8-bit PNGs with the same palette
// choice, a fraction of the size in the program.
QByteArray Encode(const QImage &drawn, const CardFrame::Density &d)
{
    if (d.ratio == 1.0)
        return TBmpWriter::Encode(drawn);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBmpWriter::Indexed(drawn).save(&buffer, "PNG");
    return bytes;
}

QString Folder(const QDir &root, const CardFrame::Density &d)
{
    return root.filePath(d.ratio == 1.0 ? QStringLiteral("resources/cards")
                                        : QStringLiteral("resources/cards@") + d.name);
}

QString Extension(const CardFrame::Density &d)
{
    return d.ratio == 1.0 ? QStringLiteral(".bmp") : QStringLiteral(".png");
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs a GUI application for fonts, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = QGuiApplication::arguments();
    args.removeFirst();
    const bool smallSheet = args.removeAll(QStringLiteral("--sheet-1x")) > 0;
    const QDir root(args.isEmpty() ? QDir::currentPath() : args.first());
    const QString images = root.filePath(QStringLiteral("docs/images"));
    if (!QDir().mkpath(images)) {
        std::fprintf(stderr, "cardgen: cannot create %s\n", qPrintable(images));
        return 1;
    }

    const TFacePainter faces;
    const TBackPainter backs;
    for (const CardFrame::Density &d : CardFrame::Densities()) {
        const QString cards = Folder(root, d);
        if (!QDir().mkpath(cards)) {
            std::fprintf(stderr, "cardgen: cannot create %s\n", qPrintable(cards));
            return 1;
        }
        const QString prefix = cards + QLatin1Char('/');
        const char *format = d.ratio == 1.0 ? "BMP" : "PNG";

        QList<QList<TContactSheet::Entry>> sheet;
        for (const char suit : {'C', 'D', 'H', 'S'}) {
            QList<TContactSheet::Entry> row;
            for (int value = 1; value <= 13; ++value) {
                const QString name = QLatin1Char(suit) + QString::number(value);
                const QByteArray bytes = Encode(faces.Paint(suit, value, d), d);
                if (!WriteFile(prefix + name + Extension(d), bytes))
                    return 1;
                // The sheet shows what was written, decoded again, not what was drawn.
                row.append({name, QImage::fromData(bytes, format)});
            }
            sheet.append(row);
        }

        QList<TContactSheet::Entry> backRow;
        for (const char *back : {"STD1", "STD2", "FISHES1", "FISHES2", "BEACH", "LEAVES1", "LEAVES2", "ROBOT",
                                 "ROSES", "SHELL", "CASTLE", "HAND"}) {
            const QString name = QString::fromLatin1(back);
            const QByteArray bytes = Encode(backs.Paint(name, d), d);
            if (!WriteFile(prefix + name + Extension(d), bytes))
                return 1;
            backRow.append({name, QImage::fromData(bytes, format)});
        }
        sheet.append(backRow);

        // The sheet of the design's pictures is shown enlarged; the 2x one at its own size.
        QString sheetPath;
        QImage composed;
        if (d.ratio == 1.0) {
            sheetPath = images + QStringLiteral("/cards.png");
            composed = TContactSheet::Compose(sheet, smallSheet ? 1 : 2, d);
        } else if (d.name == QLatin1String("2x")) {
            sheetPath = images + QStringLiteral("/cards-2x.png");
            composed = TContactSheet::Compose(sheet, 1, d);
        }
        if (!sheetPath.isEmpty() && !composed.save(sheetPath, "PNG")) {
            std::fprintf(stderr, "cardgen: cannot write %s\n", qPrintable(sheetPath));
            return 1;
        }
        QTextStream(stdout) << "cardgen: wrote 64 pictures at " << d.name << '\n';
    }
    return 0;
}
