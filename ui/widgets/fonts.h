#pragma once
// Fonts by pixel size, so that the layout does not depend on the screen's
// dots per inch: 20 pt at 96 dpi is 27 px, 14 pt is 19 px, 8 pt is 11 px;
// times the windows' drawing scale (drawing_scale.h).

#include <QFont>
#include <QString>

#include "ui/widgets/drawing_scale.h"

namespace srednee::ui {

inline constexpr int kPx20pt = 27;
inline constexpr int kPx14pt = 19;
inline constexpr int kPx8pt = 11;

// The family that draws a face: for Arial and Tahoma one of the two built
// into the program (assets/fonts: Liberation Sans, metric-compatible with
// Arial, and DejaVu Sans, both subsets of the characters the drill shows),
// whatever the machine has installed, so that no caption wraps
// (docs/desktops.md). The first call registers them, and makes the wide one
// the application's default font (menus) at its size.
QString familyFor(const QString& face);

inline QFont pixelFont(const QString& face, int pixelSize) {
  QFont font(familyFor(face));
  // The built-in face alone: Qt would otherwise ask fontconfig for the
  // sorted list of every other font to fill in, at some milliseconds of
  // start-up, for characters the face already has.
  font.setStyleStrategy(QFont::NoFontMerging);
  // Hinted along the vertical only, as Debian's fontconfig hints by default
  // ("hintslight"), whatever fontconfig's configuration says, or where it
  // has none: full hinting rounds the glyphs' advances, and lines grew.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  const qreal size = pixelSize * drawingScale();
  font.setPixelSize(qRound(size));
  // Qt draws fonts at whole pixel sizes only. Drawn smaller, the glyphs'
  // advances make up for the rounding, so that a line of text is as long
  // as the layout's made smaller: it breaks where it breaks at full size,
  // and the numbers that sit in a caption's gaps still fit them.
  if (drawingScale() != 1) {
    font.setLetterSpacing(QFont::PercentageSpacing, 100 * size / qRound(size));
  }
  return font;
}

}  // namespace srednee::ui
