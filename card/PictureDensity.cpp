#include "card/PictureDensity.h"

namespace PictureDensity {

qreal For(qreal devicePixelRatio)
{
    if (!(devicePixelRatio >= 1.25))  // also a ratio that is not a number
        return 1.0;
    if (devicePixelRatio <= 1.5)
        return 1.5;
    return 2.0;
}

QString Suffix(qreal density)
{
    if (density == 1.5)
        return QStringLiteral("@1.5x");
    if (density == 2.0)
        return QStringLiteral("@2x");
    return QString();
}

} // namespace PictureDensity
