// The least a Qt 6 Widgets program does to put a window on screen: the yardstick for how long
// Tintaro takes from its start to its painted window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Baseline"));
  window.setFixedSize(425, 337);
  window.show();
  return QApplication::exec();
}
