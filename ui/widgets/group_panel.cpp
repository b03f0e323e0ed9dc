#include "ui/widgets/group_panel.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionGroupBox>
#include <QtMath>

namespace srednee::ui {

namespace {

// A group of controls, as Qt reports a group box. Its state never says it
// is hidden, not even at a height of 0: Qt reports a hidden object as
// neither showing nor visible, but tells a client only when it starts
// showing again, never when it becomes visible, and a reader that once took
// the panel for invisible would pass over it for good.
class AccessibleGroupPanel : public QAccessibleWidget {
 public:
  explicit AccessibleGroupPanel(GroupPanel* panel)
      : QAccessibleWidget(panel, QAccessible::Grouping) {}
};

QAccessibleInterface* accessibleGroupPanel(const QString& className, QObject* object) {
  if (className == QLatin1String(GroupPanel::staticMetaObject.className())) {
    return new AccessibleGroupPanel(static_cast<GroupPanel*>(object));
  }
  return nullptr;
}

// Installed when the program loads, before any panel can be asked for its
// interface: Qt keeps the first interface it made for an object.
void installAccessibleGroupPanel() { QAccessible::installFactory(accessibleGroupPanel); }
Q_CONSTRUCTOR_FUNCTION(installAccessibleGroupPanel)

// Steps from an edge towards the middle over what lies outside the frame,
// then over the frame itself, and returns how many pixels that took: the
// frame ends where the inside's colour begins. A side the style draws
// nothing on has no inset.
int insetAlong(const QImage& image, QPoint edge, QPoint step, int limit) {
  const QRgb inside = image.pixel(image.width() / 2, image.height() / 2);
  QPoint p = edge;
  int i = 0;
  while (i < limit && image.pixel(p) == inside) p += step, ++i;
  if (i == limit) return 0;
  while (i < limit && image.pixel(p) != inside) p += step, ++i;
  return i;
}

}  // namespace

GroupPanel::GroupPanel(QWidget* parent) : QGroupBox(parent) {}

QMargins GroupPanel::frameInsets() const {
  // The style paints its frame once into a small transparent probe, at the
  // screen's pixel ratio, and the frame is measured there: an inset of a
  // style's own is fixed, whatever the panel's size.
  const qreal ratio = devicePixelRatioF();
  if (ratio == insetsRatio_) return insets_;
  const QSize size(96, 96);
  QImage probe(size * ratio, QImage::Format_ARGB32_Premultiplied);
  probe.setDevicePixelRatio(ratio);
  probe.fill(Qt::transparent);
  {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), size);
    QPainter painter(&probe);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
  }
  const int w = probe.width(), h = probe.height();
  const auto logical = [ratio](int devicePixels) { return qCeil(devicePixels / ratio); };
  insets_ = QMargins(logical(insetAlong(probe, {0, h / 2}, {1, 0}, w / 2)),
                     logical(insetAlong(probe, {w / 2, 0}, {0, 1}, h / 2)),
                     logical(insetAlong(probe, {w - 1, h / 2}, {-1, 0}, w / 2)),
                     logical(insetAlong(probe, {w / 2, h - 1}, {0, -1}, h / 2)));
  insetsRatio_ = ratio;
  return insets_;
}

void GroupPanel::paintEvent(QPaintEvent* event) {
  const QRect inside = rect().marginsRemoved(frameInsets());
  // The inside is painted white over whatever the style drew there, so a
  // repaint that lies wholly inside (controls greyed under the dialog, a
  // counter changed) needs no frame: the style draws it whole each time,
  // clipped to every piece of the region, which cost more than all the
  // controls it was repainted for.
  if (!inside.contains(event->region().boundingRect())) QGroupBox::paintEvent(event);
  QPainter(this).fillRect(inside, Qt::white);
}

void GroupPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) insetsRatio_ = 0;  // measured anew
  QGroupBox::changeEvent(event);
}

// Opening and closing are told as the panel starting and stopping to show.
void GroupPanel::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  const bool wasOutOfSight = event->oldSize().height() == 0;
  if (wasOutOfSight == isOutOfSight() || !isVisible()) return;
  QAccessibleEvent shown(this, isOutOfSight() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace srednee::ui
