#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"

namespace tintaro::test {
namespace {

ProcessResult tintaroWithoutDisplay(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), TINTARO_EXECUTABLE);
  return test::runWithoutDisplay(arguments);
}

TEST(WindowStartE2eTest, WithoutADisplayTheStartSaysWhyAndExitsTwo) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  };
  for (const Case& c : {Case{"no arguments", {}}, Case{"arguments that form no job", {"x"}}}) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = tintaroWithoutDisplay(c.arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.signal, 0);
    EXPECT_NE(result.errors.find("tintaro: Keine Anzeige für das Fenster: weder DISPLAY noch "
                                 "WAYLAND_DISPLAY noch QT_QPA_PLATFORM ist gesetzt"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("Die angegebenen Parameter sind ungültig!"), std::string::npos)
        << result.errors;
  }
}

TEST(WindowStartE2eTest, AnXDisplayThatCannotBeOpenedIsNoAbort) {
  const ProcessResult result = runProcess({"/usr/bin/env", "-u", "WAYLAND_DISPLAY", "-u",
                                           "QT_QPA_PLATFORM", "DISPLAY=:4711", TINTARO_EXECUTABLE});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.signal, 0);
  EXPECT_NE(result.errors.find("Die X-Anzeige :4711 kann nicht geöffnet werden"), std::string::npos)
      << result.errors;
}

}  // namespace
}  // namespace tintaro::test
