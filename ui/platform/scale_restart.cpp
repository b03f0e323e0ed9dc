#include "ui/platform/scale_restart.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

#include "ui/platform/desktop_dpi.h"
#include "ui/platform/qt_messages.h"

namespace srednee::ui {

namespace {

void giveQt(std::optional<qreal> value) {
  if (value) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(*value, 'g', 12));
  } else {
    qunsetenv("QT_SCALE_FACTOR");
  }
}

std::optional<QByteArray> setting(const char* name) {
  return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

}  // namespace

ScaledStart::ScaledStart(int argc, char** argv)
    : argc_(argc),
      argv_(argv),
      users_(setting("QT_SCALE_FACTOR")),
      setting_(readScaleSetting(users_)),
      usersDpi_(setting("QT_FONT_DPI")) {
  // Qt reads QT_SCALE_FACTOR as it is and draws at a negative scale, or
  // none, or at one it cannot make windows for. Far below or above what a
  // screen can show, Qt starts at the desktop's own scale, and the setting
  // counts only in the choice of scale.
  userScale_ = setting_.value.value_or(1);
  givenToQt_ = userScale_ >= kSmallestQtScale && userScale_ <= 8 ? userScale_ : 1;
  if (users_) giveQt(setting_.value ? std::optional(givenToQt_) : std::nullopt);
  qtSetting_ = users_ ? givenToQt_ : 1;
  // QT_FONT_DPI goes before the desktop's Xft.dpi.
  const DpiSetting check = usersDpi_ ? readDpiSetting("QT_FONT_DPI", *usersDpi_) : DpiSetting{};
  usersDpiUsable_ = usersDpi_ && check.usable;
  if (usersDpi_ && !usersDpiUsable_) {
    dpiComplaints_ << check.complaint;
    qunsetenv("QT_FONT_DPI");
  }
}

void ScaledStart::makeAgain(std::unique_ptr<QApplication>& application, qreal setting) {
  application.reset();
  dropHeldQtMessages();
  giveQt(setting);
  // The command line afresh: Qt takes the arguments it knows (-platform
  // ...) out of the list it is given.
  again_.emplace(argc_, argv_);
  application = std::make_unique<QApplication>(again_->argc(), again_->argv());
}

ScaleChoice ScaledStart::fit(std::unique_ptr<QApplication>& application, QSize client,
                             Qt::WindowFlags flags) {
  if (const std::optional<QByteArray> xftDpi = usersDpiUsable_ ? std::nullopt : desktopXftDpi()) {
    if (const DpiSetting desktops = readDpiSetting("Xft.dpi", *xftDpi); !desktops.usable) {
      dpiComplaints_ << desktops.complaint;
      // Qt read it as its application object was made; QT_FONT_DPI set now
      // would not count.
      const QScreen* primary = QGuiApplication::primaryScreen();
      const qreal drawnAt = primary ? primary->devicePixelRatio() : qtSetting_;
      if (!qFuzzyCompare(drawnAt, qtSetting_) && drawnAt > 0) {
        qtSetting_ *= qtSetting_ / drawnAt;
        makeAgain(application, qtSetting_);
      }
    }
  }
  const ScaleChoice scale = chooseScale(client, flags, userScale_ / givenToQt_);
  if (scale.changesQtScale()) makeAgain(application, scale.scaleFactorSetting(qtSetting_));
  return scale;
}

void ScaledStart::restoreUsersSettings() const {
  if (users_) {
    qputenv("QT_SCALE_FACTOR", *users_);
  } else {
    qunsetenv("QT_SCALE_FACTOR");
  }
  if (usersDpi_) {
    qputenv("QT_FONT_DPI", *usersDpi_);
  } else {
    qunsetenv("QT_FONT_DPI");
  }
}

void ScaledStart::sayHowItIsDrawn(const ScaleChoice& scale) const {
  if (!setting_.complaint.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(setting_.complaint));
  for (const QString& complaint : std::as_const(dpiComplaints_)) {
    std::fprintf(stderr, "%s\n", qPrintable(complaint));
  }
  // Figures with a point, whatever the locale.
  const QString wanted = QString::number(scale.wanted), chosen = QString::number(scale.chosen);
  if (scale.belowSmallest) {
    std::fprintf(stderr,
                 "srednee: the window does not fit the screen even at scale %s, the smallest it "
                 "is drawn at; drawn at %s with its title bar on the screen\n",
                 qPrintable(QString::number(kSmallestScale)), qPrintable(chosen));
  } else if (scale.wanted < kSmallestScale) {
    std::fprintf(stderr,
                 "srednee: at scale %s the window's text is too small to read; drawn at %s\n",
                 qPrintable(wanted), qPrintable(chosen));
  } else if (!qFuzzyCompare(scale.wanted, scale.chosen)) {
    std::fprintf(stderr, "srednee: at scale %s the window does not fit the screen; drawn at %s\n",
                 qPrintable(wanted), qPrintable(chosen));
  }
}

}  // namespace srednee::ui
