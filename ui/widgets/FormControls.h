#pragma once

// The main window's controls as its layout makes them: each named, placed at its design
// position and given its accessible name; the table's labels in bold white over the picture.

#include "ui/widgets/PixelFont.h"

#include <QColor>
#include <QFont>
#include <QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStyle;
class QWidget;

namespace FormControls {

void SetTextColour(QWidget *widget, const QColor &colour);
// Fills the widget's background with the colour.
void SetBackground(QWidget *widget, const QColor &colour);

// A label of the table: bold white text drawn straight over the picture, sized to its text
// and kept within the width the layout gives it (room 0: as wide as its text).
template <typename Label>
Label *MakeLabel(QWidget *parent, const char *name, const QString &text, int x, int y, int room)
{
    auto *label = new Label(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = PixelFont(QStringLiteral("MS Sans Serif"), 11, true);
    if (room > 0)
        font = FitFont(font, text, room);
    label->setFont(font);
    SetTextColour(label, Qt::white);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->move(x, y);
    label->resize(LabelSize(font, text));
    return label;
}

// A check box of 17 x 17 pixels; its caption is a label of its own.
QCheckBox *MakeCheckBox(QWidget *parent, const char *name, const QString &accessibleName, int x, int y);
// A button of 75 x 25 pixels that Enter presses when it has the focus.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, const QString &accessibleName, int x, int y);
// A score field of 57 x 24 pixels, drawn in `style`.
QLineEdit *MakeField(QWidget *parent, QStyle *style, const char *name, const QString &accessibleName, int x, int y);
QAction *MakeItem(QMenu *menu, const char *name, const QString &caption, bool checkable = false);
QMenu *MakeMenu(QMenuBar *bar, const char *name, const QString &caption);

} // namespace FormControls
