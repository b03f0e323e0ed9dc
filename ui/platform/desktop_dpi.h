#pragma once
// The desktop's resolution as Qt takes it on X11: Xft.dpi in the X
// resources (what the "125 %" setting writes), or QT_FONT_DPI, which Qt puts
// before it. Qt 6.4 takes either as it is: at Xft.dpi 100000 it draws at a
// scale of 1042, the window a million pixels tall and off the screen, and
// nothing answers the keys. Both are checked before Qt uses them; a value
// no screen has is ignored, with one line, and the drill drawn at 96 dpi.

#include <QByteArray>
#include <QString>

#include <optional>

namespace srednee::ui {

// A desktop's scale from 50 % to 800 %, as far as QT_SCALE_FACTOR goes.
constexpr int kSmallestDpi = 48;
constexpr int kLargestDpi = 768;
// What Qt draws at scale 1 by.
constexpr int kPlainDpi = 96;

// A setting of the resolution: `usable` where it is a whole number of dots
// per inch from kSmallestDpi to kLargestDpi, `complaint` the one line that
// says why it is ignored otherwise. `name` is what it is called in the line.
struct DpiSetting {
  bool usable = true;
  QString complaint;
};
DpiSetting readDpiSetting(const char* name, const QByteArray& text);

// The value of Xft.dpi in the text of the X resources, as Qt finds it (the
// last line that sets it); nothing where none does.
std::optional<QByteArray> xftDpiIn(const QByteArray& resources);

// Xft.dpi in the X resources of the running application's display (X11
// only; nothing elsewhere, or where it is not set).
std::optional<QByteArray> desktopXftDpi();

}  // namespace srednee::ui
