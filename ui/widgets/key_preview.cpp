#include "ui/widgets/key_preview.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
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
      return event.modifiers() & Qt::ControlModifier ? U"\x7f" : U"\b";
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return U"\r";
    case Qt::Key_Escape:
      return U"\x1b";
    default:
      break;
  }
  const auto mods = event.modifiers();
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
    const int key = passed.size() == 1 && passed[0] < 0x80 ? QChar(passed[0]).toUpper().unicode() : 0;
    QKeyEvent replaced(QEvent::KeyPress, key, Qt::NoModifier, text);
    resending_ = true;
    QCoreApplication::sendEvent(watched, &replaced);
    resending_ = false;
  }
  return true;
}

namespace {

// The line edit's commands, on keys that type no character, that change its
// text other than by Delete or paste.
bool changesTextUnasked(const QKeyEvent& event) {
  for (QKeySequence::StandardKey command :
       {QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine, QKeySequence::Backspace}) {
    if (event.matches(command)) return true;
  }
  return false;
}

}  // namespace

TypedTextFilter::TypedTextFilter(QLineEdit& field, KeyPressHandler handler)
    : QObject(&field), field_(field), handler_(std::move(handler)) {
  field.installEventFilter(this);
}

bool TypedTextFilter::eventFilter(QObject*, QEvent* event) {
  if (typing_) return false;
  if (event->type() == QEvent::KeyPress) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const std::u32string typed = typedCharacters(*keyEvent);
    if (typed.empty()) return changesTextUnasked(*keyEvent);
    type(typed);
    return true;
  }
  if (event->type() == QEvent::InputMethod) {
    // Filters see the events of a disabled field, which takes no text.
    if (field_.isEnabled() && !field_.isReadOnly()) {
      const QList<uint> committed = static_cast<QInputMethodEvent*>(event)->commitString().toUcs4();
      type(std::u32string(committed.begin(), committed.end()));
    }
    return true;
  }
  return false;
}

void TypedTextFilter::type(const std::u32string& characters) {
  for (char32_t key : characters) {
    handler_(key);
    if (key == 0) continue;
    const QString text = QString::fromUcs4(&key, 1);
    const int code = key == U'\b' ? Qt::Key_Backspace
                     : key < 0x80 ? QChar(key).toUpper().unicode()
                                  : 0;
    QKeyEvent typed(QEvent::KeyPress, code, Qt::NoModifier, text);
    typing_ = true;
    QCoreApplication::sendEvent(&field_, &typed);
    typing_ = false;
  }
}

void installKeyPreview(QWidget& window, KeyPressHandler handler) {
  window.winId();  // the native window must exist to be watched
  // A key sent straight to the native window passes by Qt's modal blocking;
  // a disabled window (a modal dialog is up) previews none, and Qt drops
  // the key then.
  new KeyPressFilter(window.windowHandle(), [&window, handler = std::move(handler)](char32_t& key) {
    if (window.isEnabled()) handler(key);
  });
}

}  // namespace srednee::ui
