#include "ContactSheet.h"

#include "CardFrame.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

QImage TContactSheet::Compose(const QList<QList<Entry>> &rows, int scale)
{
    const QColor table(0, 128, 0);
    const int gap = 6 * scale;
    const int label = 14 * scale;
    const int cellWidth = CardFrame::Width * scale + gap;
    const int cellHeight = CardFrame::Height * scale + label + gap;
    qsizetype columns = 0;
    for (const QList<Entry> &row : rows)
        columns = std::max(columns, row.size());

    QImage sheet(static_cast<int>(columns) * cellWidth + gap, static_cast<int>(rows.size()) * cellHeight + gap,
                 QImage::Format_RGB32);
    sheet.fill(table);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10 * scale);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);

    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const Entry &entry = rows[r][c];
            QImage card = entry.picture.convertToFormat(QImage::Format_RGB32);
            // The corners outside the outline take the table's colour, as in the program.
            for (int y = 0; y < card.height(); ++y) {
                for (int x = 0; x < card.width(); ++x) {
                    if (CardFrame::IsOutside(x, y))
                        card.setPixel(x, y, table.rgb());
                }
            }
            const int x = gap + c * cellWidth;
            const int y = gap + r * cellHeight;
            painter.drawImage(QRect(x, y, CardFrame::Width * scale, CardFrame::Height * scale), card);
            painter.drawText(QRect(x, y + CardFrame::Height * scale, CardFrame::Width * scale, label),
                             Qt::AlignCenter, entry.name);
        }
    }
    return sheet;
}
