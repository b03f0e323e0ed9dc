#include "ui/main_window.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>

#include "core/answer_entry.h"
#include "core/number_text.h"
#include "core/spoken.h"
#include "core/task_buttons.h"
#include "ui/feedback_dialog.h"
#include "ui/platform/clipboard_text.h"
#include "ui/widgets/disabled_field.h"
#include "ui/widgets/drawing_scale.h"
#include "ui/widgets/edit_menu.h"
#include "ui/widgets/focus.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/key_preview.h"
#include "ui/widgets/layout_units.h"
#include "ui/widgets/modal.h"
#include "ui/widgets/unspoken.h"

namespace srednee::ui {

namespace {

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

QString qs(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The layout's figures are those of the drill at its full size; on a screen
// too small for it they are made smaller (ui/widgets/drawing_scale.h), and
// kept to be made smaller again when the screen changes.
template <typename W>
W* place(W* widget, const QString& name, int left, int top, int width, int height) {
  widget->setObjectName(name);
  setLayoutGeometry(*widget, QRect(left, top, width, height));
  return widget;
}

// Opened and closed by its height, which is the panel's own to set.
constexpr QRect kTaskPanelLayout(10, 94, 960, MainWindow::kPanelOpenHeight);

TextLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                 const QColor& colour, TextLabel::Sizing sizing = TextLabel::Sizing::Auto) {
  auto* l = new TextLabel(caption, sizing, parent);
  place(l, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
  setLayoutFont(*l, "Arial", kPx20pt);
  if (colour.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
  }
  l->setCaption(caption);
  return l;
}

PushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* b = new PushButton(caption, parent);
  place(b, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
  setLayoutFont(*b, "Tahoma", kPx14pt);
  return b;
}

// Makes a widget while the application's default font is `font`, and
// then gives the default back. Only the default's value is swapped, not the
// fonts Qt keeps for each class, and no widget's font changes: windows get
// the change as an event, resolve their fonts again and find them the same.
// Having been set, the default no longer follows a change of the desktop's
// font while the program runs.
template <typename W>
W* madeWithDefaultFont(const QFont& font) {
  const QFont standing = QGuiApplication::font();
  QGuiApplication::setFont(font);
  auto* widget = new W;
  QGuiApplication::setFont(standing);
  return widget;
}

PictureBox* pictureBox(QWidget* parent, const char* name, QRect geometry) {
  auto* p = new PictureBox(parent);
  place(p, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
  return p;
}

// The icon is a PNG, which Qt reads itself. Named by its format, it is read
// without asking every image plugin whether it knows the data first, which
// would load them all (GIF, ICO, JPEG) for nothing.
QIcon programIcon() {
  QImageReader reader(QStringLiteral(":/pictures/icon.png"), "png");
  reader.setAutoDetectImageFormat(false);
  return QIcon(QPixmap::fromImage(reader.read()));
}

// The main window is a plain QWidget, which Qt reports as a client area; as
// a window it gets the window's activation events that screen readers
// announce. Installed when the program loads: Qt keeps the first interface it
// made for an object, and the constructor already sends events.
QAccessibleInterface* accessibleMainWindow(const QString& className, QObject* object) {
  if (className == QLatin1String(MainWindow::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}
void installAccessibleMainWindow() { QAccessible::installFactory(accessibleMainWindow); }
Q_CONSTRUCTOR_FUNCTION(installAccessibleMainWindow)

// White in every colour group, so that it looks the same under the dialog
// (the window, the panels; the panel's frame is drawn in a shade of it).
void fillWhite(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Qt::white);
  w->setPalette(p);
  w->setAutoFillBackground(true);
  markSameLookDisabled(*w);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, kWindowFlags), drill_(*this) {
  setObjectName("mainWindow");
  setWindowTitle(qs(drill_.words().windowTitle));
  setWindowIcon(programIcon());
  setLayoutFont(*this, "MS Sans Serif", kPx8pt);
  fillWhite(this);
  readDecimalSeparator();

  createTitleScreen();
  createTaskPanel();
  setFixedSize(scaled(QSize(kClientWidth, kClientHeight)));
  taskPanel->resize(taskPanel->width(), 0);  // the title screen comes first
  createTaskButtons();
  announcer = new Announcer(this);
  announcer->setObjectName("announcer");
  drill_.showFirstCounters();
  feedbackDialog = new FeedbackDialog(this);

  std::vector<QWidget*> tabCycle{startButton, closePanelButton, answerField, checkButton};
  tabCycle.insert(tabCycle.end(), taskButtons.begin() + 1, taskButtons.end());
  tabCycle.push_back(quitButton);
  setTabCycle(*this, tabCycle);
  installKeyPreview(*this, [this](char32_t key) { keyPressed(key); });
}

// The task buttons are the window's own making, not part of its design; it
// frees them itself, in order, before Qt frees the rest.
MainWindow::~MainWindow() {
  for (PushButton*& b : taskButtons) {
    delete b;
    b = nullptr;
  }
}

void MainWindow::createTitleScreen() {
  const Words& words = drill_.words();
  // Labels and pictures first, so that the buttons and the panel lie above.
  titlePicture = pictureBox(this, "titlePicture", {560, 248, 376, 308});
  titlePicture->setPicture(Picture::fromResource(kTitlePictures[0], qs(words.titlePicture)));
  definitionLabel =
      label(this, "definitionLabel", qs(words.definition), {240, 168, 409, 128}, kGrey);
  bannerPicture = pictureBox(this, "bannerPicture", {16, 8, 564, 53});
  bannerPicture->setPicture(Picture::fromResource(kTitlePictures[1], qs(words.bannerPicture)));
  headerRule = place(new Bevel(this), "headerRule", 16, 64, 953, 2);
  // Its shadow and its light are a pixel each, however small the window.
  headerRule->resize(headerRule->width(), 2);
  subtitleLabel = label(this, "subtitleLabel", qs(words.subtitle), {826, 60, 120, 32}, kGrey);
  for (int i = 1; i <= kTaskCount; ++i) {
    const QByteArray name = "taskPictureHolder" + QByteArray::number(i);
    PictureBox* holder = pictureBox(this, name.constData(), {32 + 24 * (i - 1), 72, 17, 17});
    holder->setAutoSize(false);
    const Task& task = drill_.catalogue().task(i);
    holder->setPicture(Picture::fromResource(
        QStringLiteral(":/pictures/%1.jpg").arg(qs(task.picture)), qs(task.pictureText)));
    holder->hide();
    taskPictureHolders[i] = holder;
  }
  quitButton = button(this, "quitButton", qs(words.quitCaption), {800, 544, 122, 33});
  // Two buttons say "выход"; to the ear each says where it leads.
  quitButton->setAccessibleName(qs(words.quitName));
  startButton = button(this, "startButton", qs(words.startCaption), {565, 544, 122, 33});
  connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
  connect(startButton, &QPushButton::clicked, this, [this] { drill_.start(); });

  taskPanel = new GroupPanel(this);
  taskPanel->setObjectName("taskPanel");
  taskPanel->setGeometry(scaled(kTaskPanelLayout));
  fillWhite(taskPanel);
}

void MainWindow::createTaskPanel() {
  const Words& words = drill_.words();
  QWidget* panel = taskPanel;
  using S = TextLabel::Sizing;
  taskButtonsCaption =
      label(panel, "taskButtonsCaption", qs(words.taskButtonsCaption), {16, 524, 127, 32}, kGrey);
  taskButtonsCaption->setAccessibleName(qs(spokenCaption(words.taskButtonsCaption)));
  percentCaption =
      label(panel, "percentCaption", qs(words.percentCaption), {688, 12, 250, 32}, kGrey);
  // Each counter's number reads as the whole phrase; its caption is not read.
  keepFromScreenReaders(*percentCaption);
  percentLabel = label(panel, "percentLabel", "100", {840, 12, 71, 32}, kRed, S::Fixed);
  percentLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  percentLabel->setAccessibleDescription(qs(words.percentDescription));
  errorsCaption = label(panel, "errorsCaption", qs(words.errorsCaption), {688, 44, 110, 32}, kGrey);
  keepFromScreenReaders(*errorsCaption);
  errorsLabel = label(panel, "errorsLabel", "10", {840, 44, 71, 32}, kRed, S::Fixed);
  errorsLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  errorsLabel->setAccessibleDescription(qs(words.errorsDescription));
  answerCaption = label(panel, "answerCaption", qs(words.answerCaption), {16, 460, 190, 32}, kGrey);
  answerCaption->setAccessibleName(qs(spokenCaption(words.answerCaption)));
  attemptCaption =
      label(panel, "attemptCaption", qs(fillIn(words.attemptCaption, {std::to_string(kTaskCount)})),
            {16, 12, 208, 32}, kGrey);
  keepFromScreenReaders(*attemptCaption);
  unitLabel = label(panel, "unitLabel", "зад", {296, 460, 40, 32}, kGrey);
  attemptLabel = label(panel, "attemptLabel", "10", {125, 12, 47, 32}, kRed, S::Fixed);
  attemptLabel->setAccessibleDescription(qs(words.attemptDescription));

  closePanelButton =
      button(panel, "closePanelButton", qs(words.closePanelCaption), {816, 525, 122, 33});
  closePanelButton->setAccessibleName(qs(words.closePanelName));
  connect(closePanelButton, &QPushButton::clicked, this, [this] { drill_.closePanel(); });

  statementPanel = place(new QWidget(panel), "statementPanel", 16, 80, 925, 370);
  fillWhite(statementPanel);
  statementLabel =
      label(statementPanel, "statementLabel", "Lbl_zad", {0, 16, 657, 300}, QColor(), S::Fixed);
  // The task stays readable while the window is disabled (under the dialog).
  QPalette statementColours = statementLabel->palette();
  statementColours.setColor(QPalette::Disabled, QPalette::WindowText,
                            statementColours.color(QPalette::Active, QPalette::WindowText));
  statementLabel->setPalette(statementColours);
  taskPicture = pictureBox(statementPanel, "taskPicture", {672, 104, 248, 194});

  // A line edit lays out its empty text as it is made, with the default
  // font and then the one it inherits: made with its own font as the default
  // and given it before it joins the panel, it loads neither at the start.
  answerField = madeWithDefaultFont<QLineEdit>(pixelFont("Arial", kPx20pt));
  setLayoutFont(*answerField, "Arial", kPx20pt);
  answerField->setParent(panel);
  place(answerField, "answerField", 208, 456, 81, 38);
  // A plain one-pixel frame instead of a sunken edge.
  answerField->setStyleSheet(
      "QLineEdit { border: 1px solid black; background: white; color: black; }");
  // Every change but the drill's own goes to the drill: typing, pasting, a
  // screen reader's edit.
  connect(answerField, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!settingAnswer_) drill_.answerChanged(text.toStdString());
  });
  // The caption is the field's label for a screen reader; its text has no
  // "&", so no shortcut comes with it. The name is the caption as said, and
  // the description the task on show (none on the title screen).
  answerCaption->setBuddy(answerField);
  answerField->setAccessibleName(answerCaption->accessibleName());
  // The menu's filter first: Qt asks the filter installed last first.
  giveCopyPasteMenu(*answerField, clipboardTextForPaste);
  // The field keeps its own maximum length, as for a paste.
  new TypedTextFilter(*answerField, [this](std::u32string_view inserted) {
    return filterAnswerKeys(inserted, answerField->text().toStdString(), std::string::npos);
  });
  holdTextWhileDisabled(*answerField);

  checkButton = button(panel, "checkButton", qs(words.checkCaption), {392, 461, 122, 33});
  checkButton->setEnabled(false);
  connect(checkButton, &QPushButton::clicked, this, [this] { drill_.checkOrRestart(); });
}

void MainWindow::createTaskButtons() {
  for (int i = 1; i <= kTaskCount; ++i) {
    const Box box = taskButtonBox(i, kTaskCount);
    auto* b =
        place(new PushButton(QString::number(i), taskPanel), QStringLiteral("taskButton%1").arg(i),
              box.left, box.top, box.width, box.height);
    setLayoutFont(*b, "Arial", kPx20pt);
    b->setTag(i);
    connect(b, &QPushButton::clicked, this, [this, b] { drill_.openTask(b->tag()); });
    taskButtons[i] = b;
  }
}

// Escape ends the program from either screen, whatever has the focus.
void MainWindow::keyPressed(char32_t key) {
  if (key == 27) close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit closed();
}

void MainWindow::changeEvent(QEvent* event) {
  // Linux announces no change of the regional settings; a locale set on the
  // window is the one change that can be seen.
  if (event->type() == QEvent::LocaleChange) readDecimalSeparator();
  QWidget::changeEvent(event);
}

void MainWindow::readDecimalSeparator() {
  drill_.setDecimalSeparator(decimalSeparatorFrom(locale().decimalPoint().toStdString()));
}

QWidget* MainWindow::control(Control c) const {
  switch (c) {
    case Control::AttemptLabel: return attemptLabel;
    case Control::PercentLabel: return percentLabel;
    case Control::ErrorsLabel: return errorsLabel;
    case Control::StatementLabel: return statementLabel;
    case Control::UnitLabel: return unitLabel;
    case Control::AnswerField: return answerField;
    case Control::CheckButton: return checkButton;
  }
  return nullptr;
}

void MainWindow::setText(Control c, const std::string& text) {
  const QString t = qs(text);
  if (c == Control::AnswerField) {
    settingAnswer_ = true;
    answerField->setText(t);
    settingAnswer_ = false;
  } else if (c == Control::CheckButton) {
    checkButton->setText(t);
  } else {
    // Named first: a label without a name of its own tells a reader its new
    // text, which would tell the counter twice.
    describeForTheEar(c, t);
    static_cast<TextLabel*>(control(c))->setCaption(t);
  }
}

void MainWindow::setEnabled(Control c, bool enabled) {
  setEnabledKeepingFocus(*control(c), enabled);
}

void MainWindow::setTaskButtonEnabled(int n, bool enabled) {
  setEnabledKeepingFocus(*taskButtons.at(n), enabled);
}

void MainWindow::clickTaskButton(int n) { taskButtons.at(n)->clickFromCode(); }

void MainWindow::showTaskPicture(int n) {
  taskPicture->setPicture(taskPictureHolders.at(n)->picture());
}

void MainWindow::applyDrawingScale() {
  applyLayoutUnits(*this);
  setFixedSize(scaled(QSize(kClientWidth, kClientHeight)));
  headerRule->resize(headerRule->width(), 2);
  // Set at once at its height as it is: a closed panel that opened on the
  // way would tell a screen reader that it shows.
  const QRect panel = scaled(kTaskPanelLayout);
  taskPanel->setGeometry(panel.x(), panel.y(), panel.width(),
                         taskPanel->isOutOfSight() ? 0 : scaled(kPanelOpenHeight));
  feedbackDialog->applyDrawingScale();
}

void MainWindow::setPanelOpen(bool open) {
  taskPanel->resize(taskPanel->width(), open ? scaled(kPanelOpenHeight) : 0);
}

// A counter's caption and number are two labels on screen; each number
// reads as the whole phrase. The unit word is the last of a task's texts, so
// the task is told once it is all there: said as it opens (the focus stays
// where it was, mostly on the covered "начинаем"), and kept as the answer
// field's description for when the pupil gets there.
void MainWindow::describeForTheEar(Control c, const QString& text) {
  // Qt 6.4 tells a reader a name set again unchanged as a new one: «ошибок 0»
  // at «повторить» after a drill without an error.
  const auto name = [](QWidget* counter, const std::string& phrase) {
    if (counter->accessibleName() != qs(phrase)) counter->setAccessibleName(qs(phrase));
  };
  const Words& words = drill_.words();
  const std::string said = text.toStdString();
  switch (c) {
    case Control::AttemptLabel:
      name(attemptLabel, attemptPhrase(words, said, drill_.catalogue().count()));
      break;
    case Control::PercentLabel: name(percentLabel, percentPhrase(words, said)); break;
    case Control::ErrorsLabel: name(errorsLabel, errorsPhrase(words, said)); break;
    case Control::StatementLabel:
      statementLabel->setAccessibleName(qs(spokenTask(words, said, {})));
      break;
    case Control::UnitLabel:
      answerField->setAccessibleDescription(
          qs(spokenTask(words, statementLabel->text().toStdString(), said)));
      announcer->announce(attemptLabel->accessibleName() + ". " +
                          answerField->accessibleDescription());
      break;
    default: break;
  }
}

void MainWindow::setFeedbackMessage(const std::string& message) {
  feedbackDialog->setMessage(qs(message));
}

// The dialog shows the message; a reader says it as the dialog comes up, and
// then the dialog's description: the counts the check has just changed.
void MainWindow::showFeedback() {
  feedbackDialog->setAccessibleDescription(qs(spokenCounts(
      drill_.words(), percentLabel->text().toStdString(), errorsLabel->text().toStdString())));
  showModalOver(*feedbackDialog, *this);
}

}  // namespace srednee::ui
