/*
 * Tests configFolder, stateFolder and homeFolder by passing the variable's and HOME's values as
 * arguments, so the real environment is left alone. In each row an XDG variable that is absolute
 * is used with its trailing slashes dropped. Otherwise HOME plus ".config" or ".local/state" is
 * used. When HOME is unset, empty or relative, the passwd entry's home folder is used instead.
 * Expected paths that start with "@" get that passwd home filled in at run time.
 */
#include "platform/system/user_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "support/case_name.h"

namespace tintaro {
namespace {

// The home folder of this user's passwd entry, which stands for "@" in the rows below.
std::string passwdHome() {
  const passwd* entry = ::getpwuid(::getuid());
  // An empty result makes the tests that need it fail on their assertion, instead of comparing
  // against a made-up path.
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

struct FolderCase {
  const char* name;
  const char* variable;  // XDG_CONFIG_HOME or XDG_STATE_HOME
  // HOME's value; null stands for unset.
  const char* home;
  std::string config;
  std::string state;
};

class UserFoldersTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserFoldersTest, FollowTheXdgRules) {
  const FolderCase& row = GetParam();
  std::string config = row.config;
  std::string state = row.state;
  // Pointers let the loop edit both local copies in place.
  for (std::string* expected : {&config, &state}) {
    if (expected->starts_with('@')) {
      const std::string home = passwdHome();
      ASSERT_FALSE(home.empty());
      // A passwd home of "/" becomes empty, so "@/.config" turns into "/.config" rather than
      // "//.config".
      expected->replace(0, 1, home == "/" ? "" : home);
    }
  }
  // The same value is given to both functions, since every row expects the same rule for both
  // folders.
  EXPECT_EQ(configFolder(row.variable, row.home), config);
  EXPECT_EQ(stateFolder(row.variable, row.home), state);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFoldersTest,
    ::testing::Values(
        FolderCase{"VariableSet", "/x/y", "/home/u", "/x/y", "/x/y"},
        FolderCase{"TrailingSlashesDropped", "/x//", "/home/u", "/x", "/x"},
        FolderCase{"VariableIsRoot", "/", "/home/u", "/", "/"},
        FolderCase{"VariableUnset", nullptr, "/home/u", "/home/u/.config", "/home/u/.local/state"},
        FolderCase{"VariableEmpty", "", "/home/u/", "/home/u/.config", "/home/u/.local/state"},
        FolderCase{"VariableRelative", "x/y", "/home/u", "/home/u/.config", "/home/u/.local/state"},
        FolderCase{"VariableDotRelative", "./x", "/home/u", "/home/u/.config",
                   "/home/u/.local/state"},
        FolderCase{"HomeIsRoot", nullptr, "/", "/.config", "/.local/state"},
        // Without a usable HOME the passwd entry says where home is.
        FolderCase{"HomeUnset", nullptr, nullptr, "@/.config", "@/.local/state"},
        FolderCase{"HomeEmpty", "", "", "@/.config", "@/.local/state"},
        FolderCase{"HomeRelative", "rel", "home/u", "@/.config", "@/.local/state"}),
    test::CaseName());

TEST(UserFoldersTest, HomeIsTheVariableOrThePasswdEntry) {
  EXPECT_EQ(homeFolder("/home/u"), "/home/u");
  EXPECT_EQ(homeFolder(nullptr), passwdHome());
  // A relative HOME such as "u" is passed over just like an unset one.
  EXPECT_EQ(homeFolder("u"), passwdHome());
}

}  // namespace
}  // namespace tintaro
