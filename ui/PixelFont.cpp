#include "ui/PixelFont.h"

#include <QStringList>

QFont PixelFont(const QString &family, int pixels, bool bold, bool italic)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
