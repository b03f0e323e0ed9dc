/*
 * Plays events into a real main window and into the model side by side and stops at the first
 * display on which they differ. For each event the driver asks the source, steps the model, sends
 * the input to the program, lets it settle and compares. An event that opens the feedback dialog
 * does not return until the dialog closes, so the loop is entered a second time from inside the
 * dialog's own event loop, and a few shared flags tell the outer loop what happened there. The
 * outcome holds the events as delivered, the first divergence if there was one, and some counts. A
 * replay is the same drive with a fixed list as its source.
 */
#include "tests/ui/random_pupil/harness.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "testkit/window_parts.h"
#include "tests/ui/random_pupil/statements.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"

namespace pupil {

using srednee::ui::MainWindow;

// Event numbers start at 1, so 0 is free to mean the comparison made before any event.
std::string Divergence::describe() const {
  const std::string when =
      afterEvent == 0 ? "at the start" : "after event " + std::to_string(afterEvent);
  return when + ": " + display + ": model \"" + model + "\", program \"" + program + "\"";
}

namespace {

// The limit for one event, not for the run: the timer starts afresh before each delivery.
constexpr int kWatchdogMs = 10000;
// The longest wait for a window to become active or for a pressed button to come up again.
constexpr int kActivationMs = 2000;

// Global because Qt's message handler is a plain function that carries no data of its own. Only
// one QuietPlatform may live at a time: a second would save quietHandler here as the previous
// handler, and it would then call itself without end.
QtMessageHandler previousHandler = nullptr;

// Drops two kinds of message by how they begin and passes everything else on unchanged.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support") ||
      message.startsWith("Mouse event \"") /* not accepted by receiving widget */) {
    return;
  }
  if (previousHandler) previousHandler(type, context, message);
}

std::string str(const QString& s) { return s.toStdString(); }
std::string yesNo(bool b) { return b ? "yes" : "no"; }

// The task whose statement a text is; 0 for the design text.
std::string statementOf(const QString& text) {
  if (text == "Lbl_zad") return "design text";
  // Compared byte for byte as UTF-8, so one differing space already makes the text unknown. Known
  // texts are reduced to a short label, and an unknown one is given whole so that the report shows
  // it.
  const QByteArray bytes = text.toUtf8();
  for (int n = 1; n <= 10; ++n) {
    if (std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())) == kStatement[n])
      return "statement " + std::to_string(n);
  }
  return "unknown text: " + bytes.toStdString();
}

// Must spell its labels exactly as statementOf does, since the two results are compared as
// strings.
std::string modelStatement(int n) {
  return n == 0 ? "design text" : "statement " + std::to_string(n);
}

QString fromUcs4(char32_t c) { return QString::fromUcs4(&c, 1); }

// Carries out one run. It is a QObject so that it can filter the dialog's events and own the
// lifetime of its timer and signal connections. It keeps references to the source and the tamper
// function, which must outlive it.
class Driver : public QObject {
 public:
  Driver(const EventSource& source, const ModelTamper& tamper) : source_(source), tamper_(tamper) {
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(kWatchdogMs);
    connect(&watchdog_, &QTimer::timeout, this, [this] { stuck(); });
  }

  RunOutcome run() {
    // The clipboard belongs to the whole process and may hold text from an earlier run, while the
    // model starts with an empty one.
    QGuiApplication::clipboard()->clear();
    form_ = std::make_unique<MainWindow>();
    connect(form_.get(), &MainWindow::closed, this, [this] { ++closedSignals_; });
    // Installed before any event can open the dialog, so that no showing of it is missed.
    parts(*form_).feedbackDialog->installEventFilter(this);
    form_->show();
    if (!QTest::qWaitForWindowActive(form_.get())) {
      fail(0, "main window active", "yes", "no");
    } else {
      settle();
      compare(0);
      if (!failed()) pump();
    }
    // stuck() uses the window, so the timer must not fire once the window is gone.
    watchdog_.stop();
    if (parts(*form_).feedbackDialog->isVisible()) parts(*form_).feedbackDialog->reject();
    closePopups();
    // Read before the window is destroyed, so that it tells only of closing during the run.
    out_.closed = closedSignals_ > 0;
    // The filter looks the dialog up through form_, which is already null while reset() destroys
    // the window. An event to the dialog at that time must therefore not come through here.
    parts(*form_).feedbackDialog->removeEventFilter(this);
    form_.reset();
    // Destroys objects that were only marked for later deletion, so that they do not reach into
    // the next run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The outcome is moved out, so a Driver can run only once.
    return std::move(out_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parts(*form_).feedbackDialog && event->type() == QEvent::Show) {
      // The Show event arrives while the dialog is still being shown, before its loop turns. The
      // zero timer puts insideDialog off until that loop runs, and the outer delivery stays
      // suspended beneath it.
      QTimer::singleShot(0, this, [this] { insideDialog(); });
    }
    return false;
  }

 private:
  bool failed() const { return out_.divergence.has_value(); }
  bool dialogVisible() const { return parts(*form_).feedbackDialog->isVisible(); }

  // Keeps the first difference only, because later ones usually follow from it. Callers may
  // therefore go on to clean up and fail again without losing the cause.
  void fail(size_t index, std::string display, std::string model, std::string program) {
    if (failed()) return;
    out_.divergence = Divergence{index, std::move(display), std::move(model), std::move(program)};
  }

  // Runs events until the list ends, a display differs, or (inside the
  // dialog's loop) an event has closed the dialog.
  void pump() {
    while (!failed() && !stopped_) {
      if (model_.closed) {
        stopped_ = true;
        return;
      }
      // The source sees the model as it stands now, and so can choose events that fit the state.
      // The index counts events already delivered, those inside the dialog included.
      std::optional<Event> next = source_(model_, out_.events.size());
      if (!next) {
        stopped_ = true;
        return;
      }
      // Recorded before delivery, so that an event which fails or hangs is still in the list. The
      // size after the push is its number, counted from 1.
      out_.events.push_back(*next);
      const size_t index = out_.events.size();
      // Only the outer level clears these flags. The inner loop runs while the outer deliver() is
      // still waiting, and clearing them there would wipe out what the outer level is about to
      // read.
      if (depth_ == 0) {
        sessionRan_ = false;
        forcedClose_ = false;
      }
      watchdog_.start();
      // If this event opens the dialog, the whole dialog session runs within this call, and
      // out_.events may have grown by several entries when it returns.
      deliver(*next, index);
      if (failed()) return;
      if (depth_ == 1 && !dialogVisible()) {
        // The program finishes the check once the dialog's loop returns:
        // the comparison is made out there.
        closer_ = index;
        return;
      }
      size_t compareAt = index;
      // The comparison after a session belongs to the event that closed the dialog. If event 5
      // opens it and event 7 closes it, index is still 5 here, but a difference is reported after
      // event 7.
      if (depth_ == 0 && sessionRan_) {
        sessionRan_ = false;
        // The harness closed the dialog without a step of the model, so a comparison now would
        // show a difference of the harness's own making.
        if (forcedClose_) {
          stopped_ = true;
          return;
        }
        compareAt = closer_;
      }
      settle();
      compare(compareAt);
    }
  }

  void insideDialog() {
    // A second showing during a session must not start another inner loop: it is reported and the
    // dialog is closed.
    if (depth_ != 0) {
      fail(out_.events.size(), "dialog shown", "once", "again while it was up");
      parts(*form_).feedbackDialog->reject();
      return;
    }
    depth_ = 1;
    sessionRan_ = true;
    ++out_.dialogs;
    // The model was stepped before the program got the event, so its message is already the one
    // this dialog should show.
    if (model_.message == "Все задания успешно решены.") ++out_.drillsDone;
    // No event of the session has been delivered yet, so the last one recorded is the event that
    // opened the dialog. The dialog's first appearance is compared under that number.
    const size_t opener = out_.events.size();
    settle();
    compare(opener);
    if (!failed()) pump();
    // The list may end or a display may differ with the dialog still up. It has to be closed here,
    // or its loop would never return to the outer delivery.
    if (dialogVisible()) {
      forcedClose_ = true;
      parts(*form_).feedbackDialog->reject();
    }
    depth_ = 0;
  }

  // The timer can fire only while some event loop runs, as a dialog's or a menu's does. Closing
  // those windows ends their loops, so that the waiting delivery returns and the run can finish
  // with the failure recorded.
  void stuck() {
    fail(out_.events.size(), "the program answers",
         "within " + std::to_string(kWatchdogMs / 1000) + " s", "no progress");
    closePopups();
    if (dialogVisible()) parts(*form_).feedbackDialog->reject();
  }

  // Popups can lie one on another, so the active one is closed again and again until none is left.
  void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

  // Goes by widget identity. No widget at all is None, while a widget that is not among the listed
  // controls is Other, and the two must stay apart when focus is compared.
  Ctl ctlOf(const QWidget* w) const {
    if (!w) return Ctl::None;
    if (w == parts(*form_).startButton) return Ctl::Start;
    if (w == parts(*form_).quitButton) return Ctl::Quit;
    if (w == parts(*form_).closePanelButton) return Ctl::ClosePanel;
    if (w == parts(*form_).answerField) return Ctl::Field;
    if (w == parts(*form_).checkButton) return Ctl::Check;
    for (int n = 1; n <= 10; ++n) {
      if (w == parts(*form_).taskButtons[n]) return taskCtl(n);
    }
    return Ctl::Other;
  }

  // The reverse of ctlOf for the named controls. None and Other give null, so an event that acts
  // on a control must name a real one.
  QWidget* widgetOf(Ctl c) const {
    switch (c) {
      case Ctl::Start: return parts(*form_).startButton;
      case Ctl::Quit: return parts(*form_).quitButton;
      case Ctl::ClosePanel: return parts(*form_).closePanelButton;
      case Ctl::Field: return parts(*form_).answerField;
      case Ctl::Check: return parts(*form_).checkButton;
      default: break;
    }
    if (const int n = taskOf(c)) return parts(*form_).taskButtons[n];
    return nullptr;
  }

  // A key event sent straight to the main window's native window, as
  // another part of the program or a test tool might: it passes by the
  // window system and so by Qt's modal blocking.
  void sendKeyToMain(int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(form_->windowHandle(), &press);
    QCoreApplication::sendEvent(form_->windowHandle(), &release);
  }

  // Adds the object name of an unlisted widget, so that a report says which one it was.
  std::string widgetName(const QWidget* w) const {
    if (!w) return "nothing";
    const Ctl c = ctlOf(w);
    return c == Ctl::Other ? "other (" + str(w->objectName()) + ")" : ctlName(c);
  }

  // What lies at a point of the main window, checked against the model.
  QWidget* hit(size_t index, QPoint p) {
    // Runs before the model is stepped, so both answers describe the window as it was when
    // clicked. Bare background has no child: it counts as Other, and the window itself becomes the
    // target. A null result means that a failure has already been recorded.
    QWidget* top = form_->childAt(p);
    const Ctl real = top ? ctlOf(top) : Ctl::Other;
    const Ctl predicted = model_.hitMain(p.x(), p.y());
    if (real != predicted) {
      fail(index, "what lies at (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")",
           ctlName(predicted), widgetName(top));
      return nullptr;
    }
    return top ? top : form_.get();
  }

  // Keys go to the dialog while it is up, unless the event insists on the main window.
  QWindow* keyWindow(const Event& e) const {
    return dialogVisible() && !e.toMain ? parts(*form_).feedbackDialog->windowHandle()
                                        : form_->windowHandle();
  }

  // All changes to the model during a run pass through here. The tamper function, if there is one,
  // alters the result before it is compared and before the next event builds on it.
  void stepModel(const Event& e, int caret = -1) {
    model_.step(e, caret);
    if (tamper_) tamper_(model_);
  }

  // The model is stepped before the program receives the input. This order matters: the input may
  // open the dialog and run a whole session before it returns, and the comparisons in there need a
  // model that already knows of this event.
  void deliver(const Event& e, size_t index) {
    const QPoint p(e.x, e.y);
    switch (e.kind) {
      case Kind::Click:
      case Kind::RightClick: {
        const Qt::MouseButton button = e.kind == Kind::Click ? Qt::LeftButton : Qt::RightButton;
        if (dialogVisible()) {
          // Through the window system, where the dialog holds it off.
          stepModel(e);
          QTest::mouseClick(form_->windowHandle(), button, {}, p);
          return;
        }
        QWidget* target = hit(index, p);
        if (!target) return;
        // QTest clicks a widget's centre when given the point (0, 0): the
        // caret is where that click lands.
        const QPoint mapped = target->mapFrom(form_.get(), p);
        const QPoint local = mapped.isNull() ? target->rect().center() : mapped;
        // Asked before the click, while the field is still scrolled as the pupil sees it. For
        // other targets -1 stays, as there is no caret to place.
        int caret = -1;
        if (target == parts(*form_).answerField)
          caret = parts(*form_).answerField->cursorPositionAt(local);
        stepModel(e, caret);
        QTest::mouseClick(target, button, {}, local);
        if (e.kind == Kind::RightClick) contextMenu(index, target, local);
        return;
      }
      case Kind::DialogClick: {
        stepModel(e);
        // Without a dialog there is nothing to click, but the model has been given the event all
        // the same.
        if (!dialogVisible()) return;
        srednee::ui::FeedbackDialog* dialog = parts(*form_).feedbackDialog;
        QWidget* top = dialog->childAt(p);
        // Only the question of Ok or not Ok is checked, since the model tells no other parts of
        // the dialog apart.
        if ((top == parts(*dialog).okButton) != DrillModel::hitOk(p.x(), p.y())) {
          fail(index,
               "what lies at (" + std::to_string(p.x()) + ", " + std::to_string(p.y()) +
                   ") of the dialog",
               yesNo(DrillModel::hitOk(p.x(), p.y())) + " Ok",
               yesNo(top == parts(*dialog).okButton) + " Ok");
          return;
        }
        QWidget* target = top ? top : dialog;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(dialog, p));
        return;
      }
      case Kind::KeyPress: {
        stepModel(e);
        QWindow* window = keyWindow(e);
        Qt::Key key = Qt::Key_unknown;
        // The shift flag applies to plain keys. Keys that are combinations in themselves replace
        // these modifiers below.
        Qt::KeyboardModifiers mods = e.shift ? Qt::ShiftModifier : Qt::NoModifier;
        switch (e.key) {
          case Key::Tab: key = Qt::Key_Tab; break;
          case Key::Backtab:
            key = Qt::Key_Tab;
            mods = Qt::ShiftModifier;
            break;
          case Key::Enter: key = Qt::Key_Return; break;
          case Key::KeypadEnter:
            key = Qt::Key_Enter;
            mods = Qt::KeypadModifier;
            break;
          case Key::Space: key = Qt::Key_Space; break;
          case Key::Backspace: key = Qt::Key_Backspace; break;
          case Key::Delete: key = Qt::Key_Delete; break;
          case Key::ShiftDelete:
            key = Qt::Key_Delete;
            mods = Qt::ShiftModifier;
            break;
          case Key::CtrlInsert:
            key = Qt::Key_Insert;
            mods = Qt::ControlModifier;
            break;
          case Key::ShiftInsert:
            key = Qt::Key_Insert;
            mods = Qt::ShiftModifier;
            break;
          case Key::Left: key = Qt::Key_Left; break;
          case Key::Right: key = Qt::Key_Right; break;
          case Key::Up: key = Qt::Key_Up; break;
          case Key::Down: key = Qt::Key_Down; break;
          case Key::Home: key = Qt::Key_Home; break;
          case Key::End: key = Qt::Key_End; break;
          case Key::Escape: key = Qt::Key_Escape; break;
        }
        // QTest works out a key's text by itself, but an event built by hand carries only what it
        // is given, so the keys that normally produce a character get it here.
        if (e.sent) {
          QString text;
          if (key == Qt::Key_Return || key == Qt::Key_Enter) text = "\r";
          if (key == Qt::Key_Space) text = " ";
          if (key == Qt::Key_Escape) text = "\x1b";
          if (key == Qt::Key_Backspace) text = "\b";
          sendKeyToMain(key, mods, text);
          return;
        }
        QTest::keyClick(window, key, mods);
        return;
      }
      case Kind::Type: {
        stepModel(e);
        QWindow* window = keyWindow(e);
        // For example, ch 22 gives Key_A + 21, which is Key_V, with U+0016 as its text.
        if (e.ctrl) {
          // Ctrl+letter as the keyboard reports it: the letter's key and the
          // control character as text.
          const auto key = static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(e.ch) - 1);
          if (e.sent) {
            sendKeyToMain(key, Qt::ControlModifier, fromUcs4(e.ch));
            return;
          }
          QTest::sendKeyEvent(QTest::Click, window, key, fromUcs4(e.ch), Qt::ControlModifier);
          return;
        }
        const QString text = fromUcs4(e.ch);
        int key = 0;
        // Qt numbers letter keys by their capital, so U+0436 gives key 0x416. Control characters
        // and those beyond U+FFFF keep key 0 and are carried by the text alone.
        if (e.ch >= 0x20 && e.ch < 0x10000 && e.ch != 0x7F) key = text.toUpper().at(0).unicode();
        if (e.sent) {
          sendKeyToMain(key, Qt::NoModifier, text);
          return;
        }
        QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(key), text, Qt::NoModifier);
        return;
      }
      case Kind::SetClipboard:
        stepModel(e);
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(e.text));
        return;
      case Kind::CloseBox:
        stepModel(e);
        // A close request from the window system; the dialog refuses it.
        if (!dialogVisible()) form_->windowHandle()->close();
        return;
      case Kind::Commit: {
        stepModel(e);
        // As a platform input context does: to the focus object, the
        // pre-edit first, then the commit that ends it.
        QObject* to = QGuiApplication::focusObject();
        if (!to) return;
        if (!e.preedit.empty()) {
          const QString preedit = QString::fromStdU16String(e.preedit);
          // The cursor attribute puts a visible caret at the end of the pre-edit text.
          QInputMethodEvent composing(
              preedit, {{QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1}});
          QCoreApplication::sendEvent(to, &composing);
        }
        // This event has no pre-edit of its own, which takes the composed text away as the commit
        // goes in.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdU16String(e.text));
        QCoreApplication::sendEvent(to, &commit);
        return;
      }
      case Kind::ReaderPress:
      case Kind::ReaderFocus: {
        stepModel(e);
        QWidget* w = widgetOf(e.ctl);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || !iface->actionInterface()) {
          fail(index, ctlName(e.ctl) + " actions for a screen reader", "some", "none");
          return;
        }
        // A button's press action may return before the click has happened. Without the wait that
        // follows, the comparison could see the program one step behind the model.
        iface->actionInterface()->doAction(e.kind == Kind::ReaderPress
                                               ? QAccessibleActionInterface::pressAction()
                                               : QAccessibleActionInterface::setFocusAction());
        // The press shows the button down and clicks it a moment later.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isDown()) {
          (void)QTest::qWaitFor([button] { return !button->isDown(); }, kActivationMs);
        }
        return;
      }
      case Kind::ReaderText: {
        // Offsets within the text, as a screen reader gives them.
        Event bounded = e;
        // With 5 units of text, offset 9 and length 3 become offset 5 and length 0. The size must
        // be read before the step changes the field.
        const int size = static_cast<int>(model_.field.size());
        bounded.offset = std::min(e.offset, size);
        bounded.length = std::min(e.length, size - bounded.offset);
        stepModel(bounded);
        // The list keeps the offsets that were really used, so that a printed run shows what
        // happened. The event is still the last entry, because the program has not received it
        // yet.
        out_.events.back() = bounded;
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(parts(*form_).answerField);
        QAccessibleEditableTextInterface* editable =
            iface ? iface->editableTextInterface() : nullptr;
        if (!editable) {
          fail(index, "answerField editable text for a screen reader", "yes", "no");
          return;
        }
        const QString text = QString::fromStdU16String(bounded.text);
        switch (bounded.textOp) {
          case TextOp::Insert: editable->insertText(bounded.offset, text); break;
          case TextOp::Delete:
            // The interface wants an end position rather than a length.
            editable->deleteText(bounded.offset, bounded.offset + bounded.length);
            break;
          case TextOp::ReplaceAll:
            editable->replaceText(0, iface->textInterface()->characterCount(), text);
            break;
        }
        return;
      }
      case Kind::SentClick: {
        // There is no hit test here, because the click is meant to pass by whatever covers the
        // control.
        QWidget* w = widgetOf(e.ctl);
        const QPoint centre = w->rect().center();
        int caret = -1;
        if (w == parts(*form_).answerField)
          caret = parts(*form_).answerField->cursorPositionAt(centre);
        stepModel(e, caret);
        QTest::mouseClick(w, Qt::LeftButton, {}, centre);
        return;
      }
    }
  }

  // After a right click: the field's menu, if one came up, gets Paste when
  // it offers it, Escape otherwise.
  void contextMenu(size_t index, QWidget* target, QPoint local) {
    // A click that QTest sends to a widget brings no context menu event with it, so one is sent by
    // hand. The model is not stepped again: the right click and the paste are a single event.
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    // Found by object name, so the caption on the menu does not matter.
    QAction* paste = menu->findChild<QAction*>("paste");
    if (paste && paste->isEnabled()) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    } else {
      QTest::keyClick(menu, Qt::Key_Escape);
    }
    if (QApplication::activePopupWidget()) {
      fail(index, "context menu", "closed", "still open");
      closePopups();
    }
    // Offscreen activates a popup like a window and, without a window
    // manager, nothing hands the activation back when it closes; on a desktop
    // the menu never takes it from the main window.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != form_.get()) form_->activateWindow();
  }

  // Lets the program finish what the event started: posted events, and the
  // activation of the window that should now be in front.
  void settle() {
    QCoreApplication::processEvents();
    // Processing events does not by itself carry out every deferred deletion, so these are flushed
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* front = nullptr;
    if (dialogVisible()) {
      front = parts(*form_).feedbackDialog;
    } else if (form_->isVisible()) {
      front = form_.get();
    }
    // The result of the wait is ignored on purpose: if the window never becomes active, compare()
    // reports it as a difference. A closed main window leaves nothing to wait for.
    if (front && QApplication::activeWindow() != front) {
      (void)QTest::qWaitFor([front] { return QApplication::activeWindow() == front; },
                            kActivationMs);
    }
  }

  // Goes from the coarse to the fine and stops at the first difference, so a report names one
  // display.
  void compare(size_t index) {
    auto same = [&](const std::string& display, const std::string& model,
                    const std::string& program) {
      if (model != program) fail(index, display, model, program);
      return model == program;
    };
    const bool programClosed = closedSignals_ > 0 || !form_->isVisible();
    // Comes first because a closed window has no displays worth comparing.
    if (!same("program closed", yesNo(model_.closed), yesNo(programClosed))) return;
    // Closing must be signalled once; a second signal is a difference even if all else agrees.
    if (closedSignals_ > 1 && !same("closed signals", "1", std::to_string(closedSignals_))) return;
    if (model_.closed) return;

    MainWindow& f = *form_;
    bool ok = same("attemptLabel", model_.attemptText, str(parts(f).attemptLabel->text())) &&
              same("percentLabel", model_.percentText, str(parts(f).percentLabel->text())) &&
              same("errorsLabel", model_.errorsText, str(parts(f).errorsLabel->text())) &&
              same("statementLabel", modelStatement(model_.shownTask),
                   statementOf(parts(f).statementLabel->text())) &&
              same("unitLabel", model_.unitText, str(parts(f).unitLabel->text())) &&
              same("answerField text", literal(model_.field),
                   literal(parts(f).answerField->text().toStdU16String())) &&
              same("answerField enabled", yesNo(model_.reportsEnabled(Ctl::Field)),
                   yesNo(parts(f).answerField->isEnabled())) &&
              same("checkButton enabled", yesNo(model_.reportsEnabled(Ctl::Check)),
                   yesNo(parts(f).checkButton->isEnabled())) &&
              same("checkButton caption", model_.caption, str(parts(f).checkButton->text()));
    for (int n = 1; ok && n <= 10; ++n) {
      ok = same("taskButtons" + std::to_string(n) + " enabled",
                yesNo(model_.reportsEnabled(taskCtl(n))),
                yesNo(parts(f).taskButtons[n]->isEnabled()));
    }
    // What a screen reader is told: sensitive or not, for every control.
    for (int c = 1; ok && c <= static_cast<int>(Ctl::Quit); ++c) {
      // The values from 1 to Quit are the named controls, without None and Other. A control that
      // offers no accessible interface counts as not sensitive.
      const Ctl ctl = static_cast<Ctl>(c);
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widgetOf(ctl));
      ok = same(ctlName(ctl) + " sensitive to a screen reader", yesNo(model_.reportsEnabled(ctl)),
                yesNo(iface && !iface->state().disabled));
    }
    // Whether the panel is open is read from its height. The focus checked here is the one the
    // main window remembers for itself, which need not be where the application's focus is.
    ok = ok &&
         same("taskPanel height", model_.panelOpen ? "575" : "0",
              std::to_string(parts(f).taskPanel->height())) &&
         same("dialog visible", yesNo(model_.dialogUp),
              yesNo(parts(f).feedbackDialog->isVisible())) &&
         same("dialog message", model_.message,
              str(parts(*parts(f).feedbackDialog).messageLabel->text())) &&
         same("focused control of the main window", ctlName(model_.focus),
              widgetName(f.focusWidget()));
    if (!ok) return;
    // A selection is written as start and length: selStart 2 and selEnd 5 give "2+3". The caret is
    // compared separately, because it may stand at either end.
    const QLineEdit& field = *parts(f).answerField;
    ok = same("answerField caret", std::to_string(model_.caret),
              std::to_string(field.cursorPosition())) &&
         same("answerField selection",
              model_.selEnd > model_.selStart ? std::to_string(model_.selStart) + "+" +
                                                    std::to_string(model_.selEnd - model_.selStart)
                                              : "none",
              field.hasSelectedText() ? std::to_string(field.selectionStart()) + "+" +
                                            std::to_string(field.selectionLength())
                                      : "none");
    if (!ok) return;
    if (model_.dialogUp) {
      same("active window", "dialog",
           QApplication::activeWindow() == parts(f).feedbackDialog ? "dialog" : "other");
      same(
          "focus in the dialog", "Ok",
          QApplication::focusWidget() == parts(*parts(f).feedbackDialog).okButton ? "Ok" : "other");
    } else {
      same("active window", "main window",
           QApplication::activeWindow() == &f ? "main window" : "other");
      // Both sides come from the program here: the focus the window remembers, already checked
      // against the model, must also be the one that receives keys.
      same("application focus", widgetName(f.focusWidget()),
           widgetName(QApplication::focusWidget()));
    }
  }

  const EventSource& source_;
  const ModelTamper& tamper_;
  std::unique_ptr<MainWindow> form_;
  DrillModel model_;
  RunOutcome out_;
  QTimer watchdog_;
  // A count rather than a flag, so that a window which signals its closing twice is noticed.
  int closedSignals_ = 0;
  int depth_ = 0;             // 1 while events run inside the dialog's loop
  bool sessionRan_ = false;   // the last outer event ran a dialog session
  bool forcedClose_ = false;  // which the harness had to close (list over, or a divergence)
  bool stopped_ = false;
  size_t closer_ = 0;  // the event that closed the dialog
};

}  // namespace

// Each call builds a new window and a new model, so runs share no drill state.
RunOutcome drive(const EventSource& source, const ModelTamper& tamper) {
  Driver driver(source, tamper);
  return driver.run();
}

RunOutcome replay(const std::vector<Event>& events, const ModelTamper& tamper) {
  // The model is ignored, so the same list gives the same events whatever state it is in. The end
  // of the list ends the run, even in the middle of a dialog session.
  const EventSource source = [&events](const DrillModel&, size_t index) -> std::optional<Event> {
    if (index < events.size()) return events[index];
    return std::nullopt;
  };
  return drive(source, tamper);
}

// The quiet handler holds for the lifetime of this object, and the destructor puts the earlier one
// back.
QuietPlatform::QuietPlatform() { previousHandler = qInstallMessageHandler(quietHandler); }
QuietPlatform::~QuietPlatform() { qInstallMessageHandler(previousHandler); }

}  // namespace pupil
