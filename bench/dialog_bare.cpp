// The floor for the answer latency: a bare Qt window of the drill's size
// that shows a bare modal dialog of the feedback dialog's size (frameless,
// centred, parented to the window) with exec() from a button's click, and
// closes it by a click on the dialog's button once its first frame is done;
// timed as the drill's checks are, with the same frame watch.

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support.h"

using namespace srednee::bench;

int main(int argc, char** argv) {
  const long checks = argc > 1 ? std::atol(argv[1]) : 325;
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(980, 680);
  QPushButton check("проверить", &window);
  check.setGeometry(392, 555, 122, 33);
  QDialog dialog(&window, Qt::Dialog | Qt::FramelessWindowHint);
  dialog.setFixedSize(419, 133);
  QPushButton ok("Ok", &dialog);
  ok.setGeometry(168, 96, 75, 25);
  QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(&check, &QPushButton::clicked, &dialog, [&dialog] { dialog.exec(); });
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
    dialog.move(screen->geometry().center() - dialog.rect().center());
  }

  FrameWatch frames;
  QTimer timeout;  // a frame that never comes
  timeout.setSingleShot(true);
  timeout.setInterval(1000);
  std::vector<double> toDialog, toWindow;
  int missed = 0;
  double clickedAt = 0;
  long done = 0;
  std::function<void()> next;
  const auto closeDialog = [&] {
    frames.arm(&window, [&] {
      timeout.stop();
      toWindow.push_back(steadyMs() - clickedAt);
      next();
    });
    timeout.start();
    clickedAt = steadyMs();
    ok.click();
  };
  timeout.callOnTimeout([&] {
    ++missed;
    frames.disarm();
    if (dialog.isVisible()) {
      closeDialog();
    } else {
      next();
    }
  });
  next = [&] {
    QMetaObject::invokeMethod(
        &window,
        [&] {
          if (done++ == checks) {
            std::printf("checks %zu\nmissed_frames %d\n", toDialog.size(), missed);
            std::printf("dialog_median_ms %.3f\ndialog_p95_ms %.3f\n", quantile(toDialog, 0.5),
                        quantile(toDialog, 0.95));
            std::printf("window_median_ms %.3f\nwindow_p95_ms %.3f\n", quantile(toWindow, 0.5),
                        quantile(toWindow, 0.95));
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
          }
          frames.arm(&dialog, [&] {
            timeout.stop();
            toDialog.push_back(steadyMs() - clickedAt);
            closeDialog();
          });
          timeout.start();
          clickedAt = steadyMs();
          check.click();  // returns when the dialog is closed
        },
        Qt::QueuedConnection);
  };

  window.show();
  FrameWatch firstFrame;
  firstFrame.arm(&window, [&] { next(); });
  return app.exec();
}
