#include "ui/widgets/picture_box.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "ui/widgets/drawing_scale.h"

namespace srednee::ui {

namespace {

// A picture box to assistive technology: role Graphic, named by its picture.
class AccessiblePictureBox : public QAccessibleWidget, public QAccessibleImageInterface {
 public:
  explicit AccessiblePictureBox(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return box()->picture().description();
    }
    return QAccessibleWidget::text(t);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString imageDescription() const override { return text(QAccessible::Name); }
  QSize imageSize() const override { return scaled(box()->picture().size()); }
  QPoint imagePosition() const override { return rect().topLeft(); }

 private:
  PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
};

QAccessibleInterface* accessiblePictureBox(const QString& className, QObject* object) {
  if (className == QLatin1String(PictureBox::staticMetaObject.className())) {
    return new AccessiblePictureBox(static_cast<PictureBox*>(object));
  }
  return nullptr;
}

// Installed when the program loads, before any box can be asked for its
// interface: Qt keeps the first interface it made for an object.
void installAccessiblePictureBox() { QAccessible::installFactory(accessiblePictureBox); }
Q_CONSTRUCTOR_FUNCTION(installAccessiblePictureBox)

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const Picture& picture) {
  const bool renamed = picture.description() != picture_.description();
  picture_ = picture;
  scaledDown_ = QImage();
  if (autoSize_ && picture_.size().isValid()) resize(scaled(picture_.size()));
  update();
  if (renamed && accessibleName().isEmpty()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (picture_.isEmpty()) return;
  const qreal ratio = devicePixelRatioF();
  const QImage& image = drawingScale() == 1 ? picture_.imageFor(ratio) : scaledDown(ratio);
  if (image.isNull()) return;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image);
}

const QImage& PictureBox::scaledDown(qreal devicePixelRatio) {
  // Made again when the drawing scale has changed since.
  const QSize size = scaled(picture_.size()) * devicePixelRatio;
  if (scaledDown_.isNull() || !qFuzzyCompare(scaledDown_.devicePixelRatio(), devicePixelRatio) ||
      scaledDown_.size() != size) {
    // Each device pixel the average of the picture's pixels it covers.
    const QImage& source = picture_.imageFor(2);
    if (source.isNull()) return source;
    scaledDown_ = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaledDown_.setDevicePixelRatio(devicePixelRatio);
  }
  return scaledDown_;
}

}  // namespace srednee::ui
