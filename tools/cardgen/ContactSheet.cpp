/*
 * Lays out card pictures in a grid of equal cells on a green sheet, each with its name centred
 * below. The cell size follows from the density and scale, and the sheet size from the longest
 * row. Each picture is copied, has its corners recoloured in its own pixels and is only then
 * enlarged, so the entries stay unchanged.
 */
#include "ContactSheet.h"

#include "CardFrame.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

QImage TContactSheet::Compose(const QList<QList<Entry>> &rows, int scale, const CardFrame::Density &d)
{
    const QColor table(0, 128, 0);
    // A sheet of denser pictures shows them at their own size, with margins and names to match.
    const int unit = d.ratio == 1.0 ? scale : qRound(d.ratio);
    // At 1.5x and 2x alike the unit is 2, since 1.5 rounds up; at 1x it is the scale itself.
    const int gap = 6 * unit;
    const int label = 14 * unit;
    const int shownWidth = d.width * scale;
    const int shownHeight = d.height * scale;
    const int cellWidth = shownWidth + gap;
    const int cellHeight = shownHeight + label + gap;
    qsizetype columns = 0;
    for (const QList<Entry> &row : rows)
        columns = std::max(columns, row.size());

    // Each cell carries its gap on the right and below, so one more gap closes the left and top
    // margins: 13 columns at 1x and scale 1 give 13 * 77 + 6 = 1007 pixels.
    QImage sheet(static_cast<int>(columns) * cellWidth + gap, static_cast<int>(rows.size()) * cellHeight + gap,
                 QImage::Format_RGB32);
    sheet.fill(table);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10 * unit);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);

    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const Entry &entry = rows[r][c];
            QImage card = entry.picture.convertToFormat(QImage::Format_RGB32);
            // The corners outside the outline take the table's colour, as in the program.
            for (int y = 0; y < card.height(); ++y) {
                // The test measures from the edges of d, so the corners are found only if the
                // picture has the size of d.
                for (int x = 0; x < card.width(); ++x) {
                    if (CardFrame::IsOutside(x, y, d))
                        card.setPixel(x, y, table.rgb());
                }
            }
            const int x = gap + c * cellWidth;
            const int y = gap + r * cellHeight;
            painter.drawImage(QRect(x, y, shownWidth, shownHeight), card);
            painter.drawText(QRect(x, y + shownHeight, shownWidth, label),
                             Qt::AlignCenter, entry.name);
        }
    }
    return sheet;
}
