#pragma once
// Fonts by pixel size, so that the layout does not depend on the screen's
// dots per inch: 20 pt at 96 dpi is 27 px, 14 pt is 19 px, 8 pt is 11 px.

#include <QFont>
#include <QString>

namespace srednee::ui {

inline constexpr int kPx20pt = 27;
inline constexpr int kPx14pt = 19;
inline constexpr int kPx8pt = 11;

inline QFont pixelFont(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace srednee::ui
