#include "ui/layer/text_label.h"

#include <QFontMetrics>

#include <algorithm>

namespace srednee::ui {

TextLabel::TextLabel(const QString& caption, Sizing sizing, QWidget* parent)
    : QLabel(caption, parent), sizing_(sizing) {
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
}

void TextLabel::setCaption(const QString& caption) {
  setText(caption);
  if (sizing_ == Sizing::Auto) fitToText();
}

void TextLabel::fitToText() {
  const QFontMetrics metrics(font());
  // Lines break only between words: a word wider than the label widens it
  // instead of being split (Qt would otherwise break "км/ч" after the "/").
  int wrapWidth = width();
  for (const QString& word : text().split(u' ')) {
    wrapWidth = std::max(wrapWidth, metrics.horizontalAdvance(word));
  }
  const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
  const QRect bounds =
      metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, measured);
  resize(bounds.width(), bounds.height());
}

}  // namespace srednee::ui
