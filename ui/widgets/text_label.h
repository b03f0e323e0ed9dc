#pragma once
// A label as the drill's windows use it: transparent (the parent shows
// through), word-wrapping, and, unless it has a fixed size, sizing itself to
// its text after every change: the width shrinks to the widest line (or
// grows to the widest word), the height follows the number of lines, and the
// top-left corner stays put.

#include <QLabel>

namespace srednee::ui {

class TextLabel : public QLabel {
  Q_OBJECT
 public:
  enum class Sizing { Auto, Fixed };

  TextLabel(const QString& caption, Sizing sizing, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  Sizing sizing() const { return sizing_; }

  // Whether the label paints the same disabled as enabled: its text has the
  // same colour in every group and the style draws disabled text as it draws
  // enabled text (some styles etch it).
  bool looksTheSameDisabled() const;

  // The height of one line of text in the font.
  static int lineHeight(const QFont& font);

 private:
  void fitToText();

  Sizing sizing_;
};

}  // namespace srednee::ui
