// The same window as Tintaro's, built the plain way from Qt's stock widgets in one executable:
// the fair yardstick for how long showing this window takes. Same group boxes, captions,
// edits, spin boxes, buttons with pictures, radio buttons, check box, swatches, preview frame
// and output area at the same places, in the same fonts.
// Usage: window_start_widgets DATA_DIR (the folder with tintaro.xpm and glyphs/)
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

namespace {

// Folder of data files, set in main from the first argument (else "data") and read by button and
// the window icon, so it must be set before either runs.
QString g_data;

// Makes a W as a child of parent at the given rectangle; Qt's parent ownership deletes it with the
// window, so nothing here frees it.
template <typename W>
W* at(QWidget* parent, int left, int top, int width, int height) {
  auto* widget = new W(parent);
  widget->setGeometry(left, top, width, height);
  return widget;
}

// Caption placed by its top-left corner only; no size is set here.
QLabel* label(QWidget* parent, int left, int top, const char* text) {
  auto* caption = new QLabel(QString::fromUtf8(text), parent);
  caption->move(left, top);
  return caption;
}

// Every edit gets the fixed height 21, so callers pass only its width.
QLineEdit* edit(QWidget* parent, int left, int top, int width, const char* text) {
  auto* line = at<QLineEdit>(parent, left, top, width, 21);
  line->setText(QString::fromUtf8(text));
  return line;
}

// The range is set before the value because a spin box clamps to its current range: setting 256
// under the default range of 0 to 99 would leave 99.
QSpinBox* spin(QWidget* parent, int left, int top, int width, int low, int high, int value) {
  auto* box = at<QSpinBox>(parent, left, top, width, 22);
  box->setRange(low, high);
  box->setValue(value);
  return box;
}

// A button with the first picture of its glyph file (enabled and disabled side by side).
QPushButton* button(QWidget* parent, QRect place, const char* text, const char* glyph, int images) {
  // images is how many pictures sit side by side in the file; dividing the width by it keeps the
  // leftmost one, e.g. a strip 32 pixels wide with images 2 yields the 16-pixel picture at x 0.
  auto* push = at<QPushButton>(parent, place.x(), place.y(), place.width(), place.height());
  push->setText(QString::fromUtf8(text));
  const QPixmap pictures(g_data + QStringLiteral("/glyphs/") + QString::fromLatin1(glyph));
  const QPixmap picture = pictures.copy(0, 0, pictures.width() / images, pictures.height());
  push->setIcon(QIcon(picture));
  push->setIconSize(picture.size());
  return push;
}

QFrame* swatch(QWidget* parent, int left, int top, QColor colour) {
  // A 9 by 9 raised panel whose colour comes from its palette.
  auto* frame = at<QFrame>(parent, left, top, 9, 9);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Without background filling the frame would not paint the palette's Window colour, and the
  // swatch would show its parent through.
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, colour);
  frame->setPalette(palette);
  return frame;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  g_data = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data");
  // Both fonts use pixel sizes, so the text measures the same whatever the screen's dots per inch.
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPixelSize(11);
  QFont fixed(QStringLiteral("Liberation Mono"));
  fixed.setPixelSize(11);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Stock widgets"));
  window.setWindowIcon(QIcon(QPixmap(g_data + QStringLiteral("/tintaro.xpm"))));
  window.setFont(font);
  // The same fixed 425 by 337 size as the baseline window, so the two timings compare windows of
  // equal area.
  window.setFixedSize(425, 337);

  auto* colours = at<QGroupBox>(&window, 0, 0, 289, 65);
  colours->setTitle(QStringLiteral("Farbrechner"));
  label(colours, 16, 16, "Farbe &1:");
  // Six characters at most, as one colour code holds.
  edit(colours, 16, 32, 57, "000000")->setMaxLength(6);
  swatch(colours, 72, 32, Qt::black);
  button(colours, {85, 35, 33, 17}, "", "swap.xpm", 1);
  label(colours, 120, 16, "Farbe &2:");
  edit(colours, 120, 32, 57, "000000")->setMaxLength(6);
  swatch(colours, 176, 32, Qt::black);
  button(colours, {200, 30, 73, 25}, "&Start", "retry.xpm", 2);

  auto* preview = at<QGroupBox>(&window, 0, 65, 289, 63);
  preview->setTitle(QStringLiteral("Vorschaubild (nur Horizontalverlauf)"));
  auto* bevel = at<QFrame>(preview, 15, 23, 258, 27);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The picture label sits one pixel inside the sunken bevel on every side: the bevel spans 15,23
  // to 273,50, the label 16,24 to 272,49.
  at<QLabel>(preview, 16, 24, 256, 25);

  auto* script = at<QGroupBox>(&window, 0, 129, 289, 208);
  script->setTitle(QStringLiteral("JavaScript (Array)"));
  label(script, 16, 16, "Variablen&name:");
  edit(script, 16, 32, 185, "Colors");
  label(script, 208, 16, "S&tufen:");
  spin(script, 208, 32, 65, 3, 256, 25);
  at<QCheckBox>(script, 16, 56, 209, 17)
      ->setText(QString::fromUtf8("&Farbänderungsfunktion erstellen"));
  label(script, 16, 75, "Be&zugsobjekt+Eigenschaft:");
  edit(script, 16, 91, 185, "document.bgColor");
  label(script, 208, 75, "&Interval (ms)");
  spin(script, 208, 91, 65, 1, 99999, 1);
  auto* output = at<QPlainTextEdit>(script, 16, 120, 257, 81);
  output->setFont(fixed);
  // The output area is created disabled, like the window it copies before a run.
  output->setEnabled(false);

  auto* picture = at<QGroupBox>(&window, 296, 0, 129, 196);
  picture->setTitle(QStringLiteral("Farbverlaufsbild"));
  label(picture, 16, 16, "Ausrichtung:");
  at<QRadioButton>(picture, 16, 32, 105, 17)->setText(QStringLiteral("H&orizontalverlauf"));
  at<QRadioButton>(picture, 16, 48, 105, 17)->setText(QStringLiteral("&Vertikalverlauf"));
  label(picture, 16, 70, "&Breite:");
  spin(picture, 16, 85, 97, 1, 9999, 256);
  label(picture, 16, 112, "&Höhe:");
  spin(picture, 16, 127, 97, 1, 9999, 25);
  button(picture, {16, 161, 97, 25}, "Speichern", "save_picture.xpm", 2);

  auto* file = at<QGroupBox>(&window, 296, 197, 129, 55);
  file->setTitle(QStringLiteral("JavaScript-Datei"));
  button(file, {16, 20, 97, 25}, "Speichern", "save_script.xpm", 2);

  auto* commands = at<QGroupBox>(&window, 296, 253, 129, 84);
  button(commands, {16, 16, 97, 25}, "   H&ilfe   ", "help.xpm", 2);
  button(commands, {16, 49, 97, 25}, "B&eenden", "abort.xpm", 2);

  // Moving before show places the window before it first maps, so the paint the probe times lands
  // in its final position.
  window.move(207, 113);
  window.show();
  return QApplication::exec();
}
