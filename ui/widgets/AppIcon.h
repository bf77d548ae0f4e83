#pragma once

#include <QIcon>
#include <QPixmap>

class QWidget;

// The program's icon in the forms the desktop and the About box want it.
namespace AppIcon {

// Sizes the icon is drawn at for the desktop's menus, task bars and window frames, largest
// first: on X11 Qt hands the window manager every size in one property, in this order, and
// with the largest first the property is allocated once, at its final size, instead of
// growing (and being copied) as each size is added.
inline constexpr int Sizes[] = {256, 128, 64, 48, 32, 16};

// Every drawn size, for the window frame and the task bar to pick from. The pictures are
// only named here; each is decoded when something first asks for its size.
QIcon WindowIcon();

// Makes WindowIcon() the program's window icon once `window` has been painted for the first
// time (or minimised before that). On X11 Qt converts every size of a window's icon for the
// window manager as the window is made; given afterwards, the frame and the task bar take the
// icon a moment later, and the window's first picture does not wait for it.
void SetWindowIconWhenPainted(QWidget *window);

// The About box's picture for a screen of `devicePixelRatio`: the design's 32 x 32 icon on an
// ordinary screen, the 48 and 64 pixel pictures at 1.5 and 2 (their device pixel ratio set).
QPixmap AboutPicture(qreal devicePixelRatio);

} // namespace AppIcon
