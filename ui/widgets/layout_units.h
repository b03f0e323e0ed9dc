#pragma once
// Geometry and fonts given in the layout's own pixels, kept on each widget,
// so that a window can draw itself again at another drawing scale
// (drawing_scale.h) while it runs: on a screen changed to one too small for
// it. Each figure is set as scaled() makes it, exactly as it would be set
// at the start at that scale.

#include <QRect>
#include <QString>

class QWidget;

namespace srednee::ui {

// Places the widget at the layout's rectangle times the drawing scale.
void setLayoutGeometry(QWidget& widget, const QRect& layout);

// Gives the widget pixelFont(face, pixelSize) (fonts.h).
void setLayoutFont(QWidget& widget, const QString& face, int pixelSize);

// Sets again, at the current drawing scale, the font and then the geometry
// of `window` and of every widget in it (not of other windows) that was
// given them by the two above, parents before their children; a label that
// sizes itself fits its text again from there, a picture box its picture.
// Anything else a window sizes itself (its own size, a panel's height) is
// its own to set again.
void applyLayoutUnits(QWidget& window);

}  // namespace srednee::ui
