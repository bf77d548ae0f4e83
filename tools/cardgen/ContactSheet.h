#pragma once

#include "CardFrame.h"

#include <QImage>
#include <QList>
#include <QString>

// A picture of all cards with their names, for the documentation. Cards are shown as the
// program shows them: corners in the table's green, enlarged without smoothing.
class TContactSheet
{
public:
    struct Entry
    {
        QString name;
        QImage picture;
    };

    // `rows` of entries drawn for density `d`; `scale` 1 or 2 enlarges them further.
    static QImage Compose(const QList<QList<Entry>> &rows, int scale,
                          const CardFrame::Density &d = CardFrame::Normal());
};
