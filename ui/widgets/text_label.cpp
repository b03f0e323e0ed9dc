#include "ui/widgets/text_label.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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

int TextLabel::lineHeight(const QFont& font) {
  // Whole pixels for the ascent, the descent and the leading each, as the
  // layout was made with: 32 px for Arial at 27 px.
  const QFontMetricsF m(font);
  return static_cast<int>(std::ceil(m.ascent()) + std::ceil(m.descent()) +
                          std::ceil(m.leading()));
}

void TextLabel::fitToText() {
  const QFontMetrics metrics(font());
  // Lines break only between words: a word wider than the label widens it
  // instead of being split (Qt would otherwise break "км/ч" after the "/").
  int wrapWidth = width();
  for (const QString& word : text().split(u' ')) {
    wrapWidth = std::max(wrapWidth, metrics.horizontalAdvance(word));
  }
  QTextLayout layout(text().isEmpty() ? QStringLiteral(" ") : text(), font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  int lines = 0;
  qreal widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(wrapWidth);
    widest = std::max(widest, line.naturalTextWidth());
    ++lines;
  }
  layout.endLayout();
  resize(static_cast<int>(std::ceil(widest)), lines * lineHeight(font()));
}

}  // namespace srednee::ui
