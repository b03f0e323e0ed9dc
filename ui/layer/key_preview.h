#pragma once
// Typed characters, as a key handler sees them: each character a key press
// types goes to a handler that may let it through, replace it, or discard it
// by setting it to 0.

#include <QObject>

#include <functional>
#include <string>

class QKeyEvent;
class QWidget;

namespace srednee::ui {

// The characters a key press types: its text, with Ctrl+letter as the
// control character 1..26 and Enter, Escape and Backspace as 13, 27 and 8.
// Tab, Delete and keys without text (arrows, Shift+Insert) type nothing.
std::u32string typedCharacters(const QKeyEvent& event);

using KeyPressHandler = std::function<void(char32_t& key)>;

// Runs the handler on every character typed into `target` before `target`
// sees it. For a window's preview, pass its QWindow: a filter there sees
// each key once, before any widget. For one control, pass the widget.
class KeyPressFilter : public QObject {
 public:
  KeyPressFilter(QObject* target, KeyPressHandler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyPressHandler handler_;
  bool resending_ = false;
};

// The window's key preview: its handler sees every typed character before
// the focused control does. Creates the native window if need be.
void installKeyPreview(QWidget& window, KeyPressHandler handler);

}  // namespace srednee::ui
