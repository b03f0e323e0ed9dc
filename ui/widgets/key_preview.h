#pragma once
// Typed characters, as a key handler sees them: each character a key press
// types goes to the window's key preview, which only looks at it, and then
// to the focused line edit's handler, which may let it through, replace it,
// or discard it.

#include <QObject>

#include <functional>
#include <string>
#include <string_view>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace srednee::ui {

// The characters a key press types: its text, with Ctrl+letter as the
// control character 1..26 and Enter, Escape and Backspace as 13, 27 and 8;
// Ctrl+Backspace types 127, as it does in a Windows edit field. Tab, Delete
// and keys without text (arrows, Shift+Insert) type nothing.
std::u32string typedCharacters(const QKeyEvent& event);

// Gets the characters typed or committed at once (a Backspace apart) and
// returns those the field takes, in UTF-8: the drill's filter
// (core/answer_entry.h).
using InsertFilter = std::function<std::string(std::u32string_view inserted)>;

// Everything typed into a line edit goes through the filter, judged against
// the text as it stands, whatever way it comes:
// - a key press: the characters that pass reach the field as plain typed
//   keys, without the modifiers, so that no key binding turns a character
//   that passed into a command (Alt+Backspace into undo);
// - an input method's commit (Compose, dead keys, IBus): each character as
//   if it were a key typed on its own. Pre-edit text stays the input
//   method's: the field neither shows it nor lets it replace the selection.
// A Backspace is passed on as the key it is, between the characters around it.
//   Ranges the input method asks to delete or replace are left alone, since
//   no typed key deletes anything but by Backspace.
// The field's editing commands on keys that type nothing are refused where
// they change the text (cut, undo, redo, deleting a word or to the end of
// the line); moves, selection, copy, Delete and paste stay the field's own.
class TypedTextFilter : public QObject {
 public:
  TypedTextFilter(QLineEdit& field, InsertFilter filter);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void type(const std::u32string& characters);
  void send(char32_t key);

  QLineEdit& field_;
  InsertFilter filter_;
  bool typing_ = false;
};

// The window's key preview: while the window is enabled, its handler sees
// every typed character before the focused control does; the key goes on
// to the control as it was typed. Creates the native window if need be.
void installKeyPreview(QWidget& window, std::function<void(char32_t key)> handler);

}  // namespace srednee::ui
