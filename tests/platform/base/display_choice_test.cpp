/*
 * Checks chooseDisplay, which reads DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM and gives either
 * a platform to request or a German problem text; an empty platform with no problem leaves the
 * choice to the toolkit.
 */
#include "platform/base/display_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace tintaro::test {
namespace {

TEST(DisplayChoiceTest, EachDisplayLeadsToItsPlatformOrToTheProblem) {
  const std::string noDisplay =
      "Keine Anzeige für das Fenster: weder DISPLAY noch WAYLAND_DISPLAY noch QT_QPA_PLATFORM "
      "ist gesetzt";
  const std::string noX = "Keine X-Anzeige für das Fenster: DISPLAY ist nicht gesetzt";
  struct Case {
    const char* name;
    DisplayVariables variables;  // DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
    std::string platform;
    std::string problem;
  };
  // Only a Wayland socket with no X display and no named platform yields "wayland". A platform
  // named in QT_QPA_PLATFORM gives an empty platform, and naming xcb without DISPLAY is reported
  // as a missing X display.
  const Case cases[] = {
      {"no display of any kind", {"", "", ""}, "", noDisplay},
      {"X only: the toolkit's default", {":1", "", ""}, "", ""},
      {"Wayland only: the Wayland platform", {"", "wayland-0", ""}, "wayland", ""},
      {"both: the toolkit's choice", {":1", "wayland-0", ""}, "", ""},
      {"a named platform is taken as named", {"", "", "offscreen"}, "", ""},
      {"Wayland named, its socket left to the toolkit", {"", "", "wayland"}, "", ""},
      {"X named without an X display", {"", "wayland-0", "xcb"}, "", noX},
      {"X named with its display", {":1", "", "xcb"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DisplayChoice choice = chooseDisplay(c.variables);
    EXPECT_EQ(choice.platform, c.platform);
    EXPECT_EQ(choice.problem, c.problem);
  }
}

}  // namespace
}  // namespace tintaro::test
