// The window as a screen of any density shows it. CTest runs these cases at scale 1 with the
// other window tests, and again with QT_SCALE_FACTOR 1.5 and 2 (window_at_scale_*), where a
// unit of the window's layout covers one and a half or two device pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/qt/qt_help_viewer.h"
#include "window_fixture.h"

namespace tintaro::test {
namespace {

// The device pixels whose centres fall into the layout unit `unit` at `scale`: the pixels that
// show that unit when the window is drawn larger.
std::vector<int> devicePixelsOf(int unit, double scale) {
  std::vector<int> pixels;
  for (int pixel = static_cast<int>(std::floor(unit * scale));
       pixel < static_cast<int>(std::ceil((unit + 1) * scale)); ++pixel) {
    const double centre = (pixel + 0.5) / scale;
    if (centre >= unit && centre < unit + 1) {
      pixels.push_back(pixel);
    }
  }
  return pixels;
}

std::string colourName(QRgb colour) {
  return QColor(colour).name().toStdString();
}

class HighDpiTest : public WindowTest {
 protected:
  // The window drawn at the screen's scale, in device pixels.
  QImage shown() { return window()->grab().toImage(); }
  double scale() { return window()->devicePixelRatioF(); }

  // Expects the one-unit frame line of `name` on all four sides, in one colour, at the middle of
  // each side at least as thick as the scale's whole part: a unit may show as one or two device
  // pixels at scale 1.5, depending on where the control starts, but never as none.
  void expectFrameOnEverySide(const char* name) {
    QWidget* control = widget(name);
    const QRect area(control->mapTo(window(), QPoint(0, 0)), control->size());
    const QImage image = shown();
    const double s = scale();
    const int middleX = devicePixelsOf(area.center().x(), s).front();
    const int middleY = devicePixelsOf(area.center().y(), s).front();
    const QRgb line = image.pixel(devicePixelsOf(area.left(), s).front(), middleY);
    const QRgb inside = image.pixel(middleX, middleY);
    ASSERT_NE(colourName(line), colourName(inside)) << "no frame on the left of " << name;
    struct Side {
      const char* name;
      int unit;
      bool across;  // the side runs across, so its line's pixels are rows
    };
    const Side sides[] = {{"left", area.left(), false},
                          {"right", area.right(), false},
                          {"top", area.top(), true},
                          {"bottom", area.bottom(), true}};
    for (const Side& side : sides) {
      // The unit's pixels and their neighbours, as far as a control's start may shift them.
      const std::vector<int> pixels = devicePixelsOf(side.unit, s);
      int thickness = 0;
      for (int pixel = pixels.front() - 1; pixel <= pixels.back() + 1; ++pixel) {
        const QRgb seen = side.across ? image.pixel(middleX, pixel) : image.pixel(pixel, middleY);
        thickness += seen == line ? 1 : 0;
      }
      EXPECT_GE(thickness, static_cast<int>(std::floor(s)))
          << name << ", " << side.name << " side at scale " << s;
    }
  }
};

TEST(DevicePixelsTest, EachPixelShowsTheUnitItsCentreFallsInto) {
  struct Case {
    const char* name;
    int unit;
    double scale;
    std::vector<int> pixels;
  };
  const Case cases[] = {
      {"scale 1", 7, 1.0, {7}},
      {"scale 2", 7, 2.0, {14, 15}},
      {"scale 1.5, even unit", 8, 1.5, {12}},
      {"scale 1.5, odd unit", 7, 1.5, {10, 11}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(devicePixelsOf(c.unit, c.scale), c.pixels) << c.name;
  }
}

// Every line of every group box's etched frame has one thickness: the thickness of a unit,
// rounded to whole device pixels. Drawn in units, the left line showed half at scale 2, and at
// scale 1.5 the lines came out one or two pixels thick by where they fell.
TEST_F(HighDpiTest, GroupBoxLinesHaveOneThickness) {
  const QImage image = shown();
  const double s = scale();
  const int expected = std::max(1, static_cast<int>(std::lround(s)));
  std::vector<std::string> uneven;
  for (const char* name :
       {"GroupBox4", "GroupBox6", "GroupBox5", "GroupBox1", "GroupBox2", "GroupBox3"}) {
    QWidget* box = widget(name);
    const QRgb dark = box->palette().color(QPalette::Dark).rgb();
    const QRect area(box->mapTo(window(), QPoint(0, 0)), box->size());
    const int frameTop = area.top() + QFontMetrics(box->font()).height() / 2;
    // Where each side's dark line runs, and the pixel row or column across it (past the
    // caption for the top side).
    struct Side {
      const char* name;
      int unit;   // the line's unit across it
      int along;  // the unit along the line where it is crossed
      bool rows;  // the line runs across, so its pixels are rows
    };
    const Side sides[] = {{"left", area.left(), area.center().y(), false},
                          {"right", area.right() - 1, area.center().y(), false},
                          {"top", frameTop, area.right() - 10, true},
                          {"bottom", area.bottom() - 1, area.center().x(), true}};
    for (const Side& side : sides) {
      const int along = devicePixelsOf(side.along, s).front();
      const int from = static_cast<int>(std::floor(side.unit * s)) - 3;
      int thickness = 0;
      for (int pixel = from; pixel < from + 8; ++pixel) {
        const QRgb seen = side.rows ? image.pixel(along, pixel) : image.pixel(pixel, along);
        thickness += seen == dark ? 1 : 0;
      }
      if (thickness != expected) {
        uneven.push_back(std::string(name) + " " + side.name + ": " + std::to_string(thickness));
      }
    }
  }
  EXPECT_TRUE(uneven.empty()) << "at scale " << s << ", expected " << expected << ", "
                              << ::testing::PrintToString(uneven);
}

// The help window keeps to the screen at any scale, however much room the page would like.
TEST_F(HighDpiTest, HelpWindowFitsOnTheScreen) {
  qt::QtHelpViewer viewer([this] { return window(); });
  ASSERT_TRUE(viewer.help(nullptr, "Tintaro.hlp", HelpCommand::Contents, ""));
  QWidget* help = viewer.window();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  const QRect screen = help->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(help->frameGeometry()))
      << "help window at " << help->frameGeometry().x() << "," << help->frameGeometry().y() << " "
      << help->frameGeometry().width() << "x" << help->frameGeometry().height()
      << " on a screen of " << screen.width() << "x" << screen.height();
}

TEST_F(HighDpiTest, OutputAreaShowsItsFrameOnEverySide) {
  expectFrameOnEverySide("Memo1");
}

TEST_F(HighDpiTest, OutputAreaWithScrollBarsShowsItsFrameOnEverySide) {
  m_calc->Memo1.setScrollBars(true);
  QApplication::processEvents();
  auto* text = widget<QPlainTextEdit>("Memo1");
  ASSERT_TRUE(text->verticalScrollBar()->isVisible());
  expectFrameOnEverySide("Memo1");
}

}  // namespace
}  // namespace tintaro::test
