/*
 * Tests settingsFilePath, which picks the settings file's location from three inputs: the
 * program's own variable, the XDG config home and the home folder, each given as a C string that
 * may be null. A table of rows checks the order in which they are tried, that an empty or relative
 * config home is passed over, and that a trailing slash gives no doubled separator. A separate
 * test checks that the user's passwd entry is used when no usable home is given.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "platform/system/registry/registry.h"
#include "support/case_name.h"

namespace tintaro {
namespace {

// One row of the table: null stands for an unset variable, "" for one that is set but empty, and
// name labels the row.
struct LocationCase {
  const char* name;
  const char* tintaroSettings;
  const char* xdgConfigHome;
  const char* home;
  const char* expected;
};

class SettingsFilePathTest : public ::testing::TestWithParam<LocationCase> {};

// Each row's three inputs go in unchanged, and the whole path must match.
TEST_P(SettingsFilePathTest, FollowsTheVariablesInTurn) {
  const LocationCase& row = GetParam();
  EXPECT_EQ(settingsFilePath(row.tintaroSettings, row.xdgConfigHome, row.home), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFilePathTest,
    ::testing::Values(
        LocationCase{"OwnVariableFirst", "/tmp/t.reg", "/x", "/home/u", "/tmp/t.reg"},
        LocationCase{"OwnVariableTakenAsItIs", "rel/t.reg", nullptr, nullptr, "rel/t.reg"},
        LocationCase{"EmptyOwnVariable", "", "/x", "/home/u", "/x/Brakun/Tintaro.reg"},
        LocationCase{"ConfigHome", nullptr, "/x/conf", "/home/u", "/x/conf/Brakun/Tintaro.reg"},
        LocationCase{"ConfigHomeWithSlash", nullptr, "/x/", "/home/u", "/x/Brakun/Tintaro.reg"},
        LocationCase{"HomeWhenConfigHomeUnset", nullptr, nullptr, "/home/u",
                     "/home/u/.config/Brakun/Tintaro.reg"},
        LocationCase{"HomeWhenConfigHomeEmpty", nullptr, "", "/home/u",
                     "/home/u/.config/Brakun/Tintaro.reg"},
        LocationCase{"RootHome", nullptr, nullptr, "/", "/.config/Brakun/Tintaro.reg"},
        // The XDG rules ignore a relative folder, which would follow the current folder.
        LocationCase{"RelativeConfigHome", nullptr, "conf", "/home/u",
                     "/home/u/.config/Brakun/Tintaro.reg"},
        LocationCase{"DotConfigHome", nullptr, "./x", "/home/u",
                     "/home/u/.config/Brakun/Tintaro.reg"}),
    test::CaseName());

TEST(SettingsFilePathTest, WithoutHomeUsesTheUsersPasswdEntry) {
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  std::string home = entry->pw_dir;
  // One slash is put between pw_dir and ".config", so a pw_dir of "/" gives "/.config/...", as in
  // the RootHome row.
  if (!home.ends_with('/')) {
    home += '/';
  }
  const std::string expected = home + ".config/Brakun/Tintaro.reg";
  EXPECT_EQ(settingsFilePath(nullptr, nullptr, nullptr), expected);
  EXPECT_EQ(settingsFilePath("", "", ""), expected);
  // A relative home is passed over just like a relative config home, so the passwd entry decides
  // here too.
  EXPECT_EQ(settingsFilePath(nullptr, "conf", "home"), expected);
}

}  // namespace
}  // namespace tintaro
