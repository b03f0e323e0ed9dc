#include "ui/widgets/edit_menu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace srednee::ui {

namespace {

QString qtWords(const char* english) { return QCoreApplication::translate("QLineEdit", english); }

class CopyPasteMenu : public QObject {
 public:
  explicit CopyPasteMenu(QLineEdit& field) : QObject(&field), field_(field) {
    field.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Filters see the events of a disabled field, which Qt itself drops.
    if (event->type() != QEvent::ContextMenu || !field_.isEnabled()) return false;
    // Enabled as Qt enables the same entries of its own menu.
    auto* menu = new QMenu(&field_);
    menu->setObjectName("answerMenu");
    QAction* copy = menu->addAction(qtWords("&Copy"), &field_, &QLineEdit::copy);
    copy->setObjectName("copy");
    copy->setEnabled(field_.hasSelectedText() && field_.echoMode() == QLineEdit::Normal);
    QAction* paste = menu->addAction(qtWords("&Paste"), &field_, &QLineEdit::paste);
    paste->setObjectName("paste");
    paste->setEnabled(!field_.isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty());
    menu->addSeparator();
    QAction* all = menu->addAction(qtWords("Select All"), &field_, &QLineEdit::selectAll);
    all->setObjectName("selectAll");
    all->setEnabled(!field_.text().isEmpty() && field_.selectedText() != field_.text());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }

 private:
  QLineEdit& field_;
};

}  // namespace

void giveCopyPasteMenu(QLineEdit& field) { new CopyPasteMenu(field); }

}  // namespace srednee::ui
