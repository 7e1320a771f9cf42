// Times the Start command in the real window on an X display: the click, the table, the
// preview strip drawn column by column with a repaint after each column, the script in the
// output area, until the X server has had every drawing request. Between runs a new first
// colour is typed, as a user would, which makes Start available again.
// Usage: generation_run [RUNS]   (on an X display; QT_QPA_PLATFORM=xcb)
// Prints the median, the fastest and the slowest run in milliseconds.
#include <xcb/xcb.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window_start.h"
#include "platform/qt/qt_window_system.h"
#include "ui/unit1.h"

namespace {

// Waits until the X server has handled every request sent so far.
void syncWithServer() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) {
    std::fprintf(stderr, "generation_run: needs an X display (QT_QPA_PLATFORM=xcb)\n");
    std::exit(1);
  }
  xcb_connection_t* connection = x11->connection();
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

std::string codeFor(int run) {
  static const char digits[] = "0123456789ABCDEF";
  std::string code;
  for (const int part : {(run * 37) % 256, (run * 91) % 256, 255 - (run * 13) % 256}) {
    code += digits[part / 16];
    code += digits[part % 16];
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
  if (runs < 1) {
    std::fprintf(stderr, "generation_run: RUNS must be at least 1\n");
    return 1;
  }
  const std::filesystem::path settings =
      std::filesystem::temp_directory_path() / "tintaro-bench-no-settings" / "Tintaro.reg";

  tintaro::qt::QtWindowSystem windows;
  tintaro::Application application(windows.messages(), tintaro::CommandLine({"tintaro"}));
  application.setTitle("Tintaro - Farbverlaufsrechner");
  application.setSettingsFile(settings.string());
  tintaro::attachWindowSystem(application, windows);
  tintaro::TCalc calc(application);
  windows.createViews(calc);
  calc.FormCreate();
  QWidget* window = windows.viewOf(calc)->window();
  if (!QTest::qWaitForWindowExposed(window)) {
    std::fprintf(stderr, "generation_run: the window did not appear\n");
    return 1;
  }
  auto* start = window->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
  calc.Edit2.setText("0000FF");

  std::vector<double> times;
  for (int run = -3; run < runs; ++run) {
    calc.Edit1.setText(codeFor(run + 3));
    QApplication::processEvents();
    syncWithServer();
    if (!start->isEnabled()) {
      std::fprintf(stderr, "generation_run: Start stayed disabled after a new code\n");
      return 1;
    }
    QElapsedTimer clock;
    clock.start();
    start->click();
    QApplication::processEvents();
    syncWithServer();
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    if (start->isEnabled() || calc.Memo1.lines().empty()) {
      std::fprintf(stderr, "generation_run: the run did not complete\n");
      return 1;
    }
    if (run >= 0) {
      times.push_back(elapsed);
    }
  }
  calc.setOnShow({});
  std::sort(times.begin(), times.end());
  const std::size_t middle = times.size() / 2;
  const double median = times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  std::printf("generation run median %.1f ms (fastest %.1f, slowest %.1f, %d runs)\n", median,
              times.front(), times.back(), runs);
  return 0;
}
