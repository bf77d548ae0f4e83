#include "CardPictureNames.h"

QStringList AllCardPictureNames()
{
    QStringList names;
    for (const char suit : {'C', 'D', 'H', 'S'}) {
        for (int value = 1; value <= 13; ++value)
            names << QLatin1Char(suit) + QString::number(value);
    }
    names << QStringLiteral("STD1") << QStringLiteral("STD2") << QStringLiteral("FISHES1")
          << QStringLiteral("FISHES2") << QStringLiteral("BEACH") << QStringLiteral("LEAVES1")
          << QStringLiteral("LEAVES2") << QStringLiteral("ROBOT") << QStringLiteral("ROSES")
          << QStringLiteral("SHELL") << QStringLiteral("CASTLE") << QStringLiteral("HAND");
    return names;
}
