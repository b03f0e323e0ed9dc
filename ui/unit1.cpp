/*
 * Builds the trainer's window by hand, each widget at fixed pixel coordinates, and joins it to
 * drill_, which receives the clicks, the typed answer and the decimal separator. Construction runs
 * in a fixed order: title screen, task panel, then FormCreate, which adds the numbered buttons and
 * starts the drill's display, and last the feedback dialog Form2. The later methods work the other
 * way round: they turn a Control value or a task number into a change or a reading of the matching
 * widget. The title screen and the task panel share one window, and the panel is opened or closed
 * by its height alone.
 */
#include "ui/unit1.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QLocale>

#include "core/answer_entry.h"
#include "core/number_text.h"
#include "ui/accessibility.h"
#include "ui/layer/focus.h"
#include "ui/layer/fonts.h"
#include "ui/layer/key_preview.h"
#include "ui/layer/modal.h"
#include "ui/unit2.h"

namespace srednee::ui {

namespace {

// Red is for the three numbers (Lbl_nz, Lbl_proc, Lbl_oshibka), grey for the captions and the
// other labels that are given a colour.
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Coordinates count from the parent's top left corner. The widget comes back with its own type, so
// a freshly made one can be placed and stored in its member in one expression.
template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(name);
  widget->setGeometry(left, top, width, height);
  return widget;
}

TextLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                 const QColor& colour, TextLabel::Sizing sizing = TextLabel::Sizing::Auto) {
  auto* l = new TextLabel(caption, sizing, parent);
  place(l, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
  l->setFont(pixelFont("Arial", kPx20pt));
  // A default QColor() is invalid and leaves the inherited text colour, as for Lbl_zad.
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
  b->setFont(pixelFont("Tahoma", kPx14pt));
  return b;
}

PictureBox* picture(QWidget* parent, const char* name, QRect geometry) {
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
  // If the picture cannot be read, the null image ends as an empty icon and the start goes on.
  return QIcon(QPixmap::fromImage(reader.read()));
}

// A child widget does not paint its palette background by itself, so the colour alone would leave
// what lies beneath it visible.
void fillWhite(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Qt::white);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// CustomizeWindowHint drops the default decorations, so only the hints listed count: the window
// can be minimized but has no maximize button. drill_ is handed the window before any widget
// exists. FormCreate starts the drill's display while Form2 is still unmade, so nothing it sets
// off may reach setFeedbackMessage or showFeedback.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      drill_(*this) {
  setObjectName("Form1");
  setWindowTitle("Коллекция программ к уроку");
  setWindowIcon(programIcon());
  setFont(pixelFont("MS Sans Serif", kPx8pt));
  fillWhite(this);
  readDecimalSeparator();

  createTitleScreen();
  createTaskPanel();
  FormCreate();
  Form2 = new TForm2(this);
  describeMainWindow(*this);

  // The cycle names the numbered buttons, so it can be set only after FormCreate has made them.
  setTabCycle(*this, {Button1, Button3, Ed_otvet, Btn_prov, knopki[1], knopki[2], knopki[3],
                      knopki[4], knopki[5], knopki[6], knopki[7], knopki[8], knopki[9],
                      knopki[10], Button2});
  installKeyPreview(*this, [this](char32_t& key) { FormKeyPress(key); });
}

// The numbered buttons go here, before QWidget's destructor deletes the remaining children; a
// deleted child leaves its parent's list, so none is deleted twice.
TForm1::~TForm1() { FormDestroy(); }

void TForm1::createTitleScreen() {
  // Labels and pictures first, so that the buttons and the panel lie above.
  Image2 = picture(this, "Image2", {560, 248, 376, 308});
  Image2->setPicture(Picture::fromResource(":/pictures/title.jpg"));
  Label2 = label(this, "Label2",
                 "Средним арифметическим нескольких чисел называют частное от деления "
                 "суммы этих чисел на число слагаемых",
                 {240, 168, 409, 128}, kGrey);
  Image1 = picture(this, "Image1", {16, 8, 564, 53});
  Image1->setPicture(Picture::fromResource(":/pictures/banner.jpg"));
  Bevel1 = place(new Bevel(this), "Bevel1", 16, 64, 953, 2);
  Label1 = label(this, "Label1", "тренажер", {826, 60, 120, 32}, kGrey);
  // Counted from 1, like the tasks: the first box lies at x = 32, the second at 32 + 24 = 56. The
  // boxes stay hidden and serve as the store from which showTaskPicture takes a task's picture.
  for (int i = 1; i <= kTaskCount; ++i) {
    const QByteArray name = "Img" + QByteArray::number(i);
    Img[i] = picture(this, name.constData(), {32 + 24 * (i - 1), 72, 17, 17});
    Img[i]->setAutoSize(false);
    Img[i]->setPicture(Picture::fromResource(QStringLiteral(":/pictures/task%1.jpg").arg(i)));
    Img[i]->hide();
  }
  Button2 = button(this, "Button2", "выход", {800, 544, 122, 33});
  Button1 = button(this, "Button1", "начинаем", {565, 544, 122, 33});
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

  // Made last, so it lies above the title screen's widgets and its white background hides those it
  // covers when open.
  GB_main = place(new GroupPanel(this), "GB_main", 10, 94, 960, kPanelOpenHeight);
  fillWhite(GB_main);
}

void TForm1::createTaskPanel() {
  QWidget* gb = GB_main;
  using S = TextLabel::Sizing;
  Label3 = label(gb, "Label3", "задания : ", {16, 524, 127, 32}, kGrey);
  // The gap in the caption is room for Lbl_proc, a separate label laid over it; Label6 leaves the
  // same kind of gap for Lbl_nz. Each number is created after its caption so that it lies on top,
  // and changing a caption's spacing means moving its number too.
  Label4 = label(gb, "Label4", "выполнено :         %", {688, 12, 250, 32}, kGrey);
  Lbl_proc = label(gb, "Lbl_proc", "100", {840, 12, 71, 32}, kRed, S::Fixed);
  Lbl_proc->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label5 = label(gb, "Label5", "ошибок :", {688, 44, 110, 32}, kGrey);
  Lbl_oshibka = label(gb, "Lbl_oshibka", "10", {840, 44, 71, 32}, kRed, S::Fixed);
  Lbl_oshibka->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label7 = label(gb, "Label7", "вводим ответ : ", {16, 460, 190, 32}, kGrey);
  Label6 = label(gb, "Label6", "задание     из 10", {16, 12, 208, 32}, kGrey);
  Lbl_pristavka = label(gb, "Lbl_pristavka", "зад", {296, 460, 40, 32}, kGrey);
  Lbl_nz = label(gb, "Lbl_nz", "10", {125, 12, 47, 32}, kRed, S::Fixed);

  Button3 = button(gb, "Button3", "выход", {816, 525, 122, 33});
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

  Pnl1 = place(new QWidget(gb), "Pnl1", 16, 80, 925, 370);
  fillWhite(Pnl1);
  Lbl_zad = label(Pnl1, "Lbl_zad", "Lbl_zad", {0, 16, 657, 300}, QColor(), S::Fixed);
  Img_zad = picture(Pnl1, "Img_zad", {672, 104, 248, 194});

  // A line edit lays out its (empty) text while it is made: first with the
  // application's default font, then with the font it inherits. Made inside
  // the panel it would also load MS Sans Serif, which nothing on screen
  // uses; given its own font before it joins the panel, it does not.
  Ed_otvet = new QLineEdit;
  Ed_otvet->setFont(pixelFont("Arial", kPx20pt));
  Ed_otvet->setParent(gb);
  // Placed only after setParent, which moves a widget to (0, 0) in its new parent.
  place(Ed_otvet, "Ed_otvet", 208, 456, 81, 38);
  // A plain one-pixel frame instead of a sunken edge.
  Ed_otvet->setStyleSheet(
      "QLineEdit { border: 1px solid black; background: white; color: black; }");
  // textChanged also fires when the program sets the text, so setText on Ed_otvet reaches the
  // drill just as typing does.
  connect(Ed_otvet, &QLineEdit::textChanged, this, &TForm1::Ed_otvetChange);
  new KeyPressFilter(Ed_otvet, [this](char32_t& key) { Ed_otvetKeyPress(key); });

  Btn_prov = button(gb, "Btn_prov", qs(kCheckCaption), {392, 461, 122, 33});
  Btn_prov->setEnabled(false);
  connect(Btn_prov, &QPushButton::clicked, this, &TForm1::Btn_provClick);
}

void TForm1::FormCreate() {
  setFixedSize(kClientWidth, kClientHeight);
  // At height 0 the panel clips all its children, so the task widgets disappear without being
  // hidden one by one.
  GB_main->resize(GB_main->width(), 0);
  for (int i = 1; i <= kTaskCount; ++i) {
    auto* b = new PushButton(QString::number(i), GB_main);
    b->setObjectName(QStringLiteral("knopki%1").arg(i));
    // Buttons stand 40 pixels apart and are 35 wide, leaving gaps of 5: number 1 starts at x =
    // 140, number 2 at 180, number 10 at 500.
    b->setGeometry((i - 1) * 40 + 140, 525, 35, 33);
    b->setFont(pixelFont("Arial", kPx20pt));
    // The tag carries the task number, which knpClick passes on to the drill.
    b->setTag(i);
    connect(b, &QPushButton::clicked, this, [this, b] { knpClick(b); });
    knopki[i] = b;
  }
  // Comes last because the display may touch any label, the answer field or the numbered buttons,
  // all of which must exist by now.
  drill_.startDisplay();
}

void TForm1::FormDestroy() {
  for (int i = 1; i <= kTaskCount; ++i) {
    delete knopki[i];
    knopki[i] = nullptr;
  }
}

void TForm1::FormKeyPress(char32_t& key) {
  // 27 is the Escape character; close() goes through closeEvent, as the exit buttons do.
  if (key == 27) close();
}

void TForm1::Button1Click() { drill_.Button1Click(); }
void TForm1::Button2Click() { close(); }
void TForm1::Button3Click() { drill_.Button3Click(); }
void TForm1::Btn_provClick() { drill_.Btn_provClick(); }
void TForm1::knpClick(PushButton* button) { drill_.knpClick(button->tag()); }
void TForm1::Ed_otvetChange() { drill_.Ed_otvetChange(Ed_otvet->text().toStdString()); }

// The key is judged together with the text already in the field. What filterAnswerKey returns
// replaces the key, and a refused key becomes 0.
void TForm1::Ed_otvetKeyPress(char32_t& key) {
  const auto passed = filterAnswerKey(key, Ed_otvet->text().toStdString());
  key = passed ? static_cast<char32_t>(*passed) : 0;
}

void TForm1::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Asked after the base class has handled the event, so a refused close announces nothing.
  if (event->isAccepted()) emit closed();
}

void TForm1::changeEvent(QEvent* event) {
  // Linux announces no change of the regional settings; a locale set on the
  // window is the one change that can be seen.
  if (event->type() == QEvent::LocaleChange) readDecimalSeparator();
  QWidget::changeEvent(event);
}

// The constructor calls this before FormCreate, so the drill knows the separator when its display
// starts. A Russian locale, for instance, gives a comma.
void TForm1::readDecimalSeparator() {
  drill_.setDecimalSeparator(decimalSeparatorFrom(locale().decimalPoint().toStdString()));
}

// A new Control value needs a case here, since setText, text and setEnabled use the result without
// checking it for null.
QWidget* TForm1::control(Control c) const {
  switch (c) {
    case Control::Lbl_nz: return Lbl_nz;
    case Control::Lbl_proc: return Lbl_proc;
    case Control::Lbl_oshibka: return Lbl_oshibka;
    case Control::Lbl_zad: return Lbl_zad;
    case Control::Lbl_pristavka: return Lbl_pristavka;
    case Control::Ed_otvet: return Ed_otvet;
    case Control::Btn_prov: return Btn_prov;
  }
  return nullptr;
}

void TForm1::setText(Control c, const std::string& text) {
  const QString t = qs(text);
  if (c == Control::Ed_otvet) {
    Ed_otvet->setText(t);  // runs Ed_otvetChange when the text differs
  } else if (c == Control::Btn_prov) {
    Btn_prov->setText(t);
  } else {
    // Every Control other than the two handled above must be a TextLabel for this cast to hold;
    // one of another kind needs its own branch here and in text().
    static_cast<TextLabel*>(control(c))->setCaption(t);
    // The unit after the answer field is also passed on for accessibility, so that its description
    // follows each change.
    if (c == Control::Lbl_pristavka) describeAnswerUnit(*this, t);
  }
}

std::string TForm1::text(Control c) const {
  if (c == Control::Ed_otvet) return Ed_otvet->text().toStdString();
  if (c == Control::Btn_prov) return Btn_prov->text().toStdString();
  return static_cast<TextLabel*>(control(c))->text().toStdString();
}

void TForm1::setEnabled(Control c, bool enabled) { setEnabledKeepingFocus(*control(c), enabled); }

// n counts from 1; FormCreate leaves slot 0 of knopki without a button.
void TForm1::setTaskButtonEnabled(int n, bool enabled) {
  setEnabledKeepingFocus(*knopki.at(n), enabled);
}

void TForm1::clickTaskButton(int n) { knopki.at(n)->clickFromCode(); }

void TForm1::showTaskPicture(int n) { Img_zad->setPicture(Img.at(n)->picture()); }

// Only the height changes; the widgets inside keep their texts and state while the panel is
// closed.
void TForm1::setPanelOpen(bool open) {
  GB_main->resize(GB_main->width(), open ? kPanelOpenHeight : 0);
}

// Only sets the dialog's text; showFeedback brings the dialog up.
void TForm1::setFeedbackMessage(const std::string& message) {
  Form2->Label1->setCaption(qs(message));
}

void TForm1::showFeedback() { showModalOver(*Form2, *this); }

}  // namespace srednee::ui
