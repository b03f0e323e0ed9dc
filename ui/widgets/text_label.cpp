#include "ui/widgets/text_label.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace srednee::ui {

namespace {

// Draws the same text of the same colour once enabled and once disabled,
// and compares; asked once per style. Drawn in the asking label's font,
// which is loaded already: the application's default font may be drawn
// nowhere else.
bool drawsDisabledTextAlike(QStyle& style, const QFont& font) {
  static QPointer<QStyle> asked;
  static bool alike = false;
  if (asked == &style) return alike;
  QPalette palette;
  palette.setBrush(QPalette::WindowText, Qt::black);
  const auto draw = [&](bool enabled) {
    QImage image(32, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    style.drawItemText(&painter, image.rect(), Qt::AlignLeft | Qt::AlignTop, palette, enabled,
                       QStringLiteral("Ag"), QPalette::WindowText);
    painter.end();
    return image;
  };
  alike = draw(true) == draw(false);
  asked = &style;
  return alike;
}

}  // namespace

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

bool TextLabel::looksTheSameDisabled() const {
  const QPalette& p = palette();
  const QPalette::ColorRole role = foregroundRole();
  const QBrush& disabled = p.brush(QPalette::Disabled, role);
  return disabled == p.brush(QPalette::Active, role) &&
         disabled == p.brush(QPalette::Inactive, role) && drawsDisabledTextAlike(*style(), font());
}

int TextLabel::lineHeight(const QFont& font) {
  // Whole pixels for the ascent, the descent and the leading each, as the
  // layout was made with: 32 px for Arial at 27 px.
  const QFontMetricsF m(font);
  return static_cast<int>(std::ceil(m.ascent()) + std::ceil(m.descent()) + std::ceil(m.leading()));
}

void TextLabel::fitToText() {
  const QFontMetricsF metrics(font());
  // Lines break only between words: a word wider than the label widens it
  // instead of being split (Qt would otherwise break "км/ч" after the "/").
  // Measured unrounded: a word's width rounded down broke it at some sizes.
  int wrapWidth = width();
  for (const QString& word : text().split(u' ')) {
    wrapWidth = std::max(wrapWidth, static_cast<int>(std::ceil(metrics.horizontalAdvance(word))));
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
