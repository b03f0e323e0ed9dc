#pragma once
// Fonts by pixel size, so that the layout does not depend on the screen's
// dots per inch: 20 pt at 96 dpi is 27 px, 14 pt is 19 px, 8 pt is 11 px.

#include <QFont>
#include <QString>

namespace srednee::ui {

inline constexpr int kPx20pt = 27;
inline constexpr int kPx14pt = 19;
inline constexpr int kPx8pt = 11;

// The family that draws a face: the face itself where it is installed;
// where it is not, the family fontconfig serves it with, named directly
// (Liberation Sans, metric-compatible, for Arial; DejaVu Sans for Tahoma,
// which has no metric-compatible face in Debian). Asked for a family it
// does not have, Qt asks fontconfig for the whole sorted list of fallbacks,
// once for each script the face is first used for: some milliseconds of
// start-up for each face. Resolved once per face.
QString familyFor(const QString& face);

inline QFont pixelFont(const QString& face, int pixelSize) {
  QFont font(familyFor(face));
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace srednee::ui
