// cardgen: draws every card picture the program carries and a contact sheet of them.
// Run by hand after changing a drawing:  cardgen [source-tree] [--sheet-1x]
// (the source tree defaults to the current folder). The build never runs it. Output is
// deterministic, so unchanged drawings leave the committed files unchanged.

#include "BackPainter.h"
#include "BmpWriter.h"
#include "ContactSheet.h"
#include "FacePainter.h"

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
    const QString cards = root.filePath(QStringLiteral("resources/cards"));
    const QString images = root.filePath(QStringLiteral("docs/images"));
    if (!QDir().mkpath(cards) || !QDir().mkpath(images)) {
        std::fprintf(stderr, "cardgen: cannot create the output folders under %s\n", qPrintable(root.path()));
        return 1;
    }

    QList<QList<TContactSheet::Entry>> sheet;
    const TFacePainter faces;
    for (const char suit : {'C', 'D', 'H', 'S'}) {
        QList<TContactSheet::Entry> row;
        for (int value = 1; value <= 13; ++value) {
            const QString name = QLatin1Char(suit) + QString::number(value);
            const QByteArray bytes = TBmpWriter::Encode(faces.Paint(suit, value));
            if (!WriteFile(cards + QLatin1Char('/') + name + QStringLiteral(".bmp"), bytes))
                return 1;
            // The sheet shows what was written, decoded again, not what was drawn.
            row.append({name, QImage::fromData(bytes, "BMP")});
        }
        sheet.append(row);
    }

    const TBackPainter backs;
    QList<TContactSheet::Entry> backRow;
    for (const char *back : {"STD1", "STD2", "FISHES1", "FISHES2", "BEACH", "LEAVES1", "LEAVES2", "ROBOT", "ROSES",
                             "SHELL", "CASTLE", "HAND"}) {
        const QString name = QString::fromLatin1(back);
        const QByteArray bytes = TBmpWriter::Encode(backs.Paint(name));
        if (!WriteFile(cards + QLatin1Char('/') + name + QStringLiteral(".bmp"), bytes))
            return 1;
        backRow.append({name, QImage::fromData(bytes, "BMP")});
    }
    sheet.append(backRow);

    const int scale = smallSheet ? 1 : 2;
    const QString sheetPath = images + QStringLiteral("/cards.png");
    if (!TContactSheet::Compose(sheet, scale).save(sheetPath, "PNG")) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", qPrintable(sheetPath));
        return 1;
    }
    QTextStream(stdout) << "cardgen: wrote 64 pictures and the contact sheet\n";
    return 0;
}
