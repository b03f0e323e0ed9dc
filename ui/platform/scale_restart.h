#pragma once
// Qt 6.4 takes its scale once, as the application object is made, from
// QT_SCALE_FACTOR and the desktop's resolution (QT_FONT_DPI, read once in a
// process, or Xft.dpi). So the user's settings are checked before the first
// application object, and where it came up at a scale other than the one
// to draw at, it is made again with QT_SCALE_FACTOR set for it alone; nothing
// of the first one is shown.

#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

#include "ui/platform/display_scale.h"
#include "ui/platform/platform_choice.h"

class QApplication;

namespace srednee::ui {

class ScaledStart {
 public:
  // Reads QT_SCALE_FACTOR and QT_FONT_DPI and gives Qt checked values in
  // their place (desktop_dpi.h, display_scale.h). `argc` and `argv` are the
  // program's own, for an application object made again; it must live as
  // long as the application object.
  ScaledStart(int argc, char** argv);
  ScaledStart(const ScaledStart&) = delete;
  ScaledStart& operator=(const ScaledStart&) = delete;

  // Given the first application object: where Qt scaled by an Xft.dpi no
  // screen has, made again at a scale that undoes it; then, where a window
  // of `client` size and these flags does not fit at Qt's scale, made again
  // at the scale that fits. Returns the scale chosen (chooseScale()).
  ScaleChoice fit(std::unique_ptr<QApplication>& application, QSize client, Qt::WindowFlags flags);

  // The user's QT_SCALE_FACTOR and QT_FONT_DPI as they were, for child
  // processes.
  void restoreUsersSettings() const;

  // On stderr: one line for each setting ignored, and one where the window
  // is drawn at another scale than `scale` wanted.
  void sayHowItIsDrawn(const ScaleChoice& scale) const;

 private:
  void makeAgain(std::unique_ptr<QApplication>& application, qreal setting);

  int argc_;
  char** argv_;
  std::optional<PlatformArguments> again_;
  std::optional<QByteArray> users_;
  ScaleSetting setting_;
  qreal userScale_ = 1;
  // What Qt is given as QT_SCALE_FACTOR: the user's, within what Qt can
  // make windows at, else 1.
  qreal givenToQt_ = 1;
  qreal qtSetting_ = 1;
  std::optional<QByteArray> usersDpi_;
  bool usersDpiUsable_ = false;
  QStringList dpiComplaints_;
};

}  // namespace srednee::ui
