#include "ui/widgets/PixelFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRect>
#include <QStringList>

#include <algorithm>

namespace {

const QString DrawnFamily = QStringLiteral("DejaVu Sans");
const QString CondensedFamily = QStringLiteral("DejaVu Sans Condensed");

// Whether a family of exactly this name is installed. Asked of the font database's own list
// of families: QFontDatabase::hasFamily() would ask fontconfig, which answers yes for any
// name it has a substitute for.
bool Installed(const QString &family)
{
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

} // namespace

QFont PixelFont(const QString &family, int pixels, bool bold, bool italic)
{
    QFont font;
    // A missing first family makes Qt ask fontconfig for that family's fallbacks, once for
    // each size and style, before it tries the next family; the font it lands on is the
    // same, so where only the drawn family is there it is named alone.
    if (!Installed(family) && Installed(DrawnFamily))
        font.setFamilies({DrawnFamily});
    else
        font.setFamilies({family, DrawnFamily});
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont CondensedFont(QFont font)
{
    // Named alone where it is installed, as in PixelFont: a second family would make Qt ask
    // fontconfig for the first one's fallbacks as it loads the font.
    if (Installed(CondensedFamily))
        font.setFamilies({CondensedFamily});
    else
        font.setFamilies({CondensedFamily, DrawnFamily});
    font.setStretch(QFont::Condensed);
    return font;
}

QSize LabelSize(const QFont &font, const QString &text)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, text).size();
}

namespace {

constexpr int TightestSpacing = 81;   // percent

int LabelWidth(const QFont &font, const QString &text)
{
    return LabelSize(font, text).width();
}

} // namespace

QFont FitFont(QFont font, const QString &text, int room)
{
    // Each spacing tried is one more font to measure with, and start-up measures a dozen
    // labels, so the spacing is worked out from the text's metrics and then only checked:
    // the spacing scales the advances, while the side bearings and the rounding stay.
    const QFontMetrics metrics(font);
    const int natural = LabelWidth(font, text);
    if (natural <= room || text.isEmpty())
        return font;
    const int advance = std::max(1, metrics.horizontalAdvance(text));
    const int fixed = natural - advance;
    int spacing = std::clamp(100 * (room - fixed) / advance, TightestSpacing, 99);

    const auto fits = [&font, &text, room](int percent) {
        font.setLetterSpacing(QFont::PercentageSpacing, percent);
        return LabelWidth(font, text) <= room;
    };
    // The widest spacing that fits, as trying every spacing from 100 % down would find.
    if (fits(spacing)) {
        while (spacing < 99 && fits(spacing + 1))
            ++spacing;
    } else {
        while (spacing > TightestSpacing && !fits(spacing - 1))
            --spacing;
        if (spacing > TightestSpacing)
            --spacing;
    }
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    return font;
}
