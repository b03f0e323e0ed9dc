/*
 * Turns key presses into characters, runs the handler on each, and compares the outcome with what
 * was typed. Unchanged text lets the original event go on; otherwise that event is stopped, and
 * whatever characters are left go out in a new one. Presses that type nothing bypass the handler.
 */
#include "ui/layer/key_preview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace srednee::ui {

std::u32string typedCharacters(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return {};
    case Qt::Key_Backspace:
      return U"\b";
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return U"\r";
    case Qt::Key_Escape:
      return U"\x1b";
    default:
      break;
  }
  const auto mods = event.modifiers();
  // Ctrl+C gives 67 - 65 + 1 = 3. With Alt held too the event's own text counts, since AltGr can
  // arrive as Ctrl+Alt.
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
      key <= Qt::Key_Z) {
    return std::u32string(1, static_cast<char32_t>(key - Qt::Key_A + 1));
  }
  const QList<uint> codePoints = event.text().toUcs4();
  return std::u32string(codePoints.begin(), codePoints.end());
}

KeyPressFilter::KeyPressFilter(QObject* target, KeyPressHandler handler)
    : QObject(target), handler_(std::move(handler)) {
  target->installEventFilter(this);
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || resending_) return false;
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const std::u32string typed = typedCharacters(*keyEvent);
  if (typed.empty()) return false;

  std::u32string passed;
  for (char32_t key : typed) {
    handler_(key);
    if (key != 0) passed.push_back(key);
  }
  if (passed == typed) return false;
  if (!passed.empty()) {
    // Deliver the replaced characters as a key press of their own.
    const QString text = QString::fromUcs4(passed.data(), static_cast<qsizetype>(passed.size()));
    // Qt's codes for Latin letters are those of the capitals, so "a" is sent with key 65; several
    // characters share no one key and get 0.
    const int key = passed.size() == 1 && passed[0] < 0x80 ? QChar(passed[0]).toUpper().unicode() : 0;
    QKeyEvent replaced(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent passes through this filter again before it returns; without the flag the handler
    // would run on its own replacement.
    resending_ = true;
    QCoreApplication::sendEvent(watched, &replaced);
    resending_ = false;
  }
  return true;
}

void installKeyPreview(QWidget& window, KeyPressHandler handler) {
  window.winId();  // the native window must exist to be watched
  new KeyPressFilter(window.windowHandle(), std::move(handler));
}

}  // namespace srednee::ui
