#include "ui/widgets/edit_menu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace srednee::ui {

namespace {

QString qtWords(const char* english) { return QCoreApplication::translate("QLineEdit", english); }

class CopyPasteMenu : public QObject {
 public:
  CopyPasteMenu(QLineEdit& field, ClipboardReader read)
      : QObject(&field), field_(field), read_(std::move(read)) {
    if (!read_)
      read_ = [](QClipboard::Mode mode) { return QGuiApplication::clipboard()->text(mode); };
    field.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Filters see the events of a disabled field, which Qt itself drops.
    if (!field_.isEnabled() || field_.isReadOnly()) return false;
    // The field's own pastes, on the keys Qt's line edit pastes on (where
    // the field's key filter lets them through), with the text read here.
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!key->matches(QKeySequence::Paste)) return false;
      // On X11 Ctrl+Shift+Insert pastes the selection, as in Qt.
      const bool selection = QGuiApplication::platformName() == u"xcb" &&
                             key->key() == Qt::Key_Insert &&
                             key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
      paste(read_(selection ? QClipboard::Selection : QClipboard::Clipboard));
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection()) {
      paste(read_(QClipboard::Selection));
      return true;
    }
    if (event->type() != QEvent::ContextMenu) return false;
    // Enabled as Qt enables the same entries of its own menu.
    auto* menu = new QMenu(&field_);
    menu->setObjectName("answerMenu");
    QAction* copy = menu->addAction(qtWords("&Copy"), &field_, &QLineEdit::copy);
    copy->setObjectName("copy");
    copy->setEnabled(field_.hasSelectedText() && field_.echoMode() == QLineEdit::Normal);
    // The text is read once, as the menu opens: what enables the entry is
    // what it pastes.
    const QString clipboardText = read_(QClipboard::Clipboard);
    QAction* paste = menu->addAction(qtWords("&Paste"), this,
                                     [this, clipboardText] { this->paste(clipboardText); });
    paste->setObjectName("paste");
    paste->setEnabled(!clipboardText.isEmpty());
    menu->addSeparator();
    QAction* all = menu->addAction(qtWords("Select All"), &field_, &QLineEdit::selectAll);
    all->setObjectName("selectAll");
    all->setEnabled(!field_.text().isEmpty() && field_.selectedText() != field_.text());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }

 private:
  // As QLineEdit::paste() puts the clipboard's text in.
  void paste(const QString& text) {
    if (!text.isEmpty() || field_.hasSelectedText()) field_.insert(text);
  }

  QLineEdit& field_;
  ClipboardReader read_;
};

}  // namespace

void giveCopyPasteMenu(QLineEdit& field, ClipboardReader read) {
  new CopyPasteMenu(field, std::move(read));
}

}  // namespace srednee::ui
