#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_tintaro.h"
#include "support/temp_dir.h"
#include "support/usage_text.h"

namespace tintaro::test {
namespace {

// That the arguments are invalid only where some were given.
TEST(WindowStartE2eTest, WithoutADisplayTheStartSaysWhyAndExitsTwo) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string usage;
  };
  for (const Case& c : {Case{"no arguments", {}, kUsageOverview},
                        Case{"arguments that form no job", {"x"}, kUsage}}) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = runTintaro(c.arguments, {.withoutDisplay = true});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.signal, 0);
    EXPECT_NE(result.errors.find("tintaro: Keine Anzeige für das Fenster: weder DISPLAY noch "
                                 "WAYLAND_DISPLAY noch QT_QPA_PLATFORM ist gesetzt"),
              std::string::npos)
        << result.errors;
    EXPECT_TRUE(result.errors.ends_with("ist gesetzt\n" + c.usage)) << result.errors;
  }
}

TEST(WindowStartE2eTest, AToolkitThatCannotStartIsNoAbort) {
  const TempDir runtime;
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> removed;  // of the three variables that can name a display
    std::string reason;
  };
  const Case cases[] = {
      {"X display without a server",
       {"DISPLAY=:4711"},
       {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"},
       "tintaro: Die X-Anzeige :4711 kann nicht geöffnet werden (Qt: "},
      {"platform without a plugin",
       {"QT_QPA_PLATFORM=keinesolche", "DISPLAY=:4711"},
       {"WAYLAND_DISPLAY"},
       "tintaro: Das Fenstersystem „keinesolche“ kann nicht gestartet werden (Qt: "},
      // Only a Wayland display named: the start goes to Wayland, not to X or a refusal.
      {"Wayland display without a compositor",
       {"WAYLAND_DISPLAY=keiner-4711", "XDG_RUNTIME_DIR=" + runtime.path()},
       {"QT_QPA_PLATFORM", "DISPLAY"},
       "tintaro: Das Fenstersystem „wayland“ kann nicht gestartet werden (Qt: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result =
        runTintaro({}, {.environment = c.environment, .removed = c.removed});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.signal, 0);
    EXPECT_TRUE(result.errors.starts_with(c.reason)) << result.errors;
    // Started without arguments: the overview of the calls, and no word of invalid ones.
    EXPECT_TRUE(result.errors.ends_with(kUsageOverview)) << result.errors;
    EXPECT_EQ(result.errors.find("ungültig"), std::string::npos) << result.errors;
    // The toolkit's own messages went into the reason, and its plea to reinstall stayed out.
    EXPECT_EQ(result.errors.find("qt.qpa"), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find("Reinstalling"), std::string::npos) << result.errors;
  }
}

}  // namespace
}  // namespace tintaro::test
