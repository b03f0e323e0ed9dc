// The floor for the program's start-up: the least a Qt Widgets program of
// the same size does before its first frame (one label, one button, the
// window centred like the drill's).

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "bench/support.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(980, 680);
  QLabel label("Среднее арифметическое", &window);
  label.move(240, 168);
  QPushButton button("начинаем", &window);
  button.setGeometry(565, 544, 122, 33);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
  window.show();
  srednee::bench::reportFirstFrame(window);
  return app.exec();
}
