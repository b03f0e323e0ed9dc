#include "ui/widgets/layout_units.h"

#include <QVariant>
#include <QWidget>

#include "ui/widgets/drawing_scale.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/text_label.h"

namespace srednee::ui {

namespace {

// Dynamic properties: they go with the widget, and away with it.
constexpr const char* kGeometry = "srednee-layout-geometry";
constexpr const char* kFontFace = "srednee-layout-font-face";
constexpr const char* kFontSize = "srednee-layout-font-size";

void apply(QWidget& widget) {
  const QVariant face = widget.property(kFontFace);
  if (face.isValid())
    widget.setFont(pixelFont(face.toString(), widget.property(kFontSize).toInt()));
  const QVariant geometry = widget.property(kGeometry);
  if (geometry.isValid()) widget.setGeometry(scaled(geometry.toRect()));
  // From where the layout puts them, as when they were made: a label takes
  // its text's size, a picture box its picture's.
  if (auto* label = qobject_cast<TextLabel*>(&widget);
      label && label->sizing() == TextLabel::Sizing::Auto) {
    label->setCaption(label->text());
  }
  if (auto* box = qobject_cast<PictureBox*>(&widget);
      box && box->autoSize() && box->picture().size().isValid()) {
    box->resize(scaled(box->picture().size()));
  }
}

void applyInside(QWidget& parent) {
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    apply(*child);
    applyInside(*child);
  }
}

}  // namespace

void setLayoutGeometry(QWidget& widget, const QRect& layout) {
  widget.setProperty(kGeometry, layout);
  widget.setGeometry(scaled(layout));
}

void setLayoutFont(QWidget& widget, const QString& face, int pixelSize) {
  widget.setProperty(kFontFace, face);
  widget.setProperty(kFontSize, pixelSize);
  widget.setFont(pixelFont(face, pixelSize));
}

void applyLayoutUnits(QWidget& window) {
  apply(window);
  applyInside(window);
}

}  // namespace srednee::ui
