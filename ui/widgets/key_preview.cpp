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
    case Qt::Key_Delete: return {};
    case Qt::Key_Backspace: return event.modifiers() & Qt::ControlModifier ? U"\x7f" : U"\b";
    case Qt::Key_Return:
    case Qt::Key_Enter: return U"\r";
    case Qt::Key_Escape: return U"\x1b";
    default: break;
  }
  const auto mods = event.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
      key <= Qt::Key_Z) {
    return std::u32string(1, static_cast<char32_t>(key - Qt::Key_A + 1));
  }
  const QList<uint> codePoints = event.text().toUcs4();
  return std::u32string(codePoints.begin(), codePoints.end());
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

TypedTextFilter::TypedTextFilter(QLineEdit& field, InsertFilter filter)
    : QObject(&field), field_(field), filter_(std::move(filter)) {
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

// Each run between Backspaces is filtered against the text the one before
// left.
void TypedTextFilter::type(const std::u32string& characters) {
  std::u32string_view rest = characters;
  while (!rest.empty()) {
    const std::size_t backspace = std::min(rest.find(U'\b'), rest.size());
    for (char c : filter_(rest.substr(0, backspace))) send(static_cast<unsigned char>(c));
    if (backspace == rest.size()) break;
    send(U'\b');
    rest.remove_prefix(backspace + 1);
  }
}

void TypedTextFilter::send(char32_t key) {
  const QString text = QString::fromUcs4(&key, 1);
  const int code = key == U'\b' ? Qt::Key_Backspace
                   : key < 0x80 ? QChar(key).toUpper().unicode()
                                : 0;
  QKeyEvent typed(QEvent::KeyPress, code, Qt::NoModifier, text);
  typing_ = true;
  QCoreApplication::sendEvent(&field_, &typed);
  typing_ = false;
}

namespace {

// A filter on the native window sees each key once, before any widget (one
// on the application would see it at every step of its propagation).
class KeyPreview : public QObject {
 public:
  KeyPreview(QWidget& window, std::function<void(char32_t key)> handler)
      : QObject(window.windowHandle()), window_(window), handler_(std::move(handler)) {
    window.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // A key sent straight to the native window passes by Qt's modal
    // blocking; a disabled window (a modal dialog is up) previews none, and
    // Qt drops the key then.
    if (event->type() != QEvent::KeyPress || !window_.isEnabled()) return false;
    for (char32_t key : typedCharacters(*static_cast<QKeyEvent*>(event))) handler_(key);
    return false;
  }

 private:
  QWidget& window_;
  std::function<void(char32_t key)> handler_;
};

}  // namespace

void installKeyPreview(QWidget& window, std::function<void(char32_t key)> handler) {
  window.winId();  // the native window must exist to be watched
  new KeyPreview(window, std::move(handler));
}

}  // namespace srednee::ui
