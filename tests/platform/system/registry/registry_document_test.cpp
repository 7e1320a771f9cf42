/*
 * Tests RegistryDocument, a sorted set of registry key paths that matches names without regard to
 * ASCII case, and RegistryKey, which holds named values in the order they were first set. A
 * created key brings every missing key between the root and itself. Keys are ordered component by
 * component, so subkeys follow their key, and a deleted key takes its subkeys with it.
 * keyPathBytes tracks the total length of the stored paths. Helpers flatten a document to its
 * paths and a key to "name=data" strings, so a whole state compares in one expectation.
 */
#include "platform/system/registry/registry_document.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tintaro {
namespace {

// Collects paths in the order keys() yields them, which the tests check as the document's sort
// order.
std::vector<std::string> paths(const RegistryDocument& document) {
  std::vector<std::string> result;
  for (const RegistryKey* key : document.keys()) {
    result.push_back(key->path());
  }
  return result;
}

// Renders each value as "name=data" in the order values() returns them; the type is left out.
std::vector<std::string> names(const RegistryKey& key) {
  std::vector<std::string> result;
  for (const RegistryValue& value : key.values()) {
    result.push_back(value.name + "=" + value.data);
  }
  return result;
}

TEST(RegistryDocumentTest, FindsKeysWithoutRegardToCaseAndKeepsTheFirstSpelling) {
  RegistryDocument document;
  document.createKey("HKEY_CURRENT_USER\\Software\\Brakun");
  // A second create of the same key in other case returns the existing key and leaves its spelling
  // alone.
  RegistryKey& again = document.createKey("hkey_current_user\\SOFTWARE\\brakun");
  EXPECT_EQ(again.path(), "HKEY_CURRENT_USER\\Software\\Brakun");
  ASSERT_NE(document.findKey("HKEY_CURRENT_USER\\software"), nullptr);
  EXPECT_EQ(document.findKey("HKEY_CURRENT_USER\\software")->path(), "HKEY_CURRENT_USER\\Software");
  // A name that is only a prefix of a component does not match, and the root was never made a key
  // of its own here.
  EXPECT_EQ(document.findKey("HKEY_CURRENT_USER\\Soft"), nullptr);
  EXPECT_EQ(document.findKey("HKEY_CURRENT_USER"), nullptr);
  // Only ASCII letters fold, as in the registry's comparison of these files' names.
  document.createKey("HKEY_CURRENT_USER\\Grün");
  // Ü is a multibyte character, so GRÜN and Grün differ while the ASCII letters around it still
  // fold.
  EXPECT_EQ(document.findKey("HKEY_CURRENT_USER\\GRÜN"), nullptr);
  EXPECT_NE(document.findKey("HKEY_CURRENT_USER\\grün"), nullptr);
}

// Every letter of the alphabet folds, the first and the last as well: "Zeta" made is "zeta"
// found, and the other way round.
TEST(RegistryDocumentTest, EveryAsciiLetterFoldsBothWays) {
  RegistryDocument document;
  for (char upper = 'A'; upper <= 'Z'; ++upper) {
    // Turns the upper-case letter into its lower-case partner by its offset from 'A', e.g. 'C'
    // gives 'c'.
    const char lower = static_cast<char>(upper - 'A' + 'a');
    SCOPED_TRACE(std::string(1, upper));
    document.createKey(std::string("HKEY_CURRENT_USER\\") + upper + "eta");
    EXPECT_NE(document.findKey(std::string("HKEY_CURRENT_USER\\") + lower + "ETA"), nullptr);
    document.createKey(std::string("HKEY_CURRENT_USER\\x") + lower);
    EXPECT_NE(document.findKey(std::string("HKEY_CURRENT_USER\\X") + upper), nullptr);
  }
  // Neighbours of the letters in the character set do not fold.
  document.createKey("HKEY_CURRENT_USER\\@[`{");
  // '@' and '[' sit just outside 'A'..'Z', and '`' and '{' just outside 'a'..'z', each pair 0x20
  // apart; so folding by flipping that bit for any character would wrongly match the swapped name.
  EXPECT_EQ(document.findKey("HKEY_CURRENT_USER\\`{@["), nullptr);
  EXPECT_NE(document.findKey("HKEY_CURRENT_USER\\@[`{"), nullptr);
}

TEST(RegistryDocumentTest, CreatesEveryKeyBetweenRootAndKey) {
  RegistryDocument document;
  document.createKey("HKEY_CURRENT_USER\\A\\B\\C");
  // Only the keys below the root are made, parents first in the order; the root itself does not
  // appear.
  EXPECT_EQ(paths(document),
            (std::vector<std::string>{"HKEY_CURRENT_USER\\A", "HKEY_CURRENT_USER\\A\\B",
                                      "HKEY_CURRENT_USER\\A\\B\\C"}));
  // A bare root name becomes a key itself and sorts after every HKEY_CURRENT_USER key.
  document.createKey("HKEY_USERS");
  EXPECT_EQ(paths(document).back(), "HKEY_USERS");
}

// Keys made ("+path") and deleted ("-path") in turn, and the keys there are afterwards. Once a
// key exists, only the keys missing below its deepest existing parent are made; these rows put
// keys with names that share a prefix, other branches and deleted branches next to it.
struct CreationCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> keys;
};

class CreateKeyTest : public ::testing::TestWithParam<CreationCase> {};

// Each step starts with '+' to create or '-' to delete, followed by the path; createKey must
// return a key whose path equals the request apart from ASCII case, since an existing parent keeps
// its spelling.
TEST_P(CreateKeyTest, MakesTheMissingKeysAboveTheKey) {
  RegistryDocument document;
  for (const std::string& step : GetParam().steps) {
    const std::string path = step.substr(1);
    if (step[0] == '-') {
      document.deleteKey(path);
    } else {
      EXPECT_TRUE(sameRegistryName(document.createKey(path).path(), path)) << step;
    }
  }
  EXPECT_EQ(paths(document), GetParam().keys);
  // The expected byte total is the sum of the expected path lengths, e.g. "R\A" and "R\A\B" give 3
  // + 5 = 8.
  std::size_t pathBytes = 0;
  for (const std::string& path : GetParam().keys) {
    pathBytes += path.size();
  }
  EXPECT_EQ(document.keyPathBytes(), pathBytes);
}

// In "NameThatIsAPrefixOfTheKeyBefore", R\A sorts before R\AB because the components compare "A" <
// "AB"; as whole strings, '\' (0x5C) against 'B' (0x42) would put R\AB first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateKeyTest,
    ::testing::Values(
        CreationCase{"BranchBesideADeeperOne",
                     {"+R\\A\\X\\Y", "+R\\A\\B\\C"},
                     {"R\\A", "R\\A\\B", "R\\A\\B\\C", "R\\A\\X", "R\\A\\X\\Y"}},
        CreationCase{"NameThatIsAPrefixOfTheKeyBefore",
                     {"+R\\AB\\C", "+R\\A\\D"},
                     {"R\\A", "R\\A\\D", "R\\AB", "R\\AB\\C"}},
        CreationCase{"KeyBeforeHasAPrefixOfTheName",
                     {"+R\\A\\B", "+R\\A\\BC\\D"},
                     {"R\\A", "R\\A\\B", "R\\A\\BC", "R\\A\\BC\\D"}},
        CreationCase{"AfterTheSubkeysOfASibling",
                     {"+R\\A\\B\\Z", "+R\\A\\C\\D"},
                     {"R\\A", "R\\A\\B", "R\\A\\B\\Z", "R\\A\\C", "R\\A\\C\\D"}},
        CreationCase{"AgainAfterTheParentWasDeleted",
                     {"+R\\A\\B\\C", "-R\\A\\B", "+R\\A\\B\\C\\D"},
                     {"R\\A", "R\\A\\B", "R\\A\\B\\C", "R\\A\\B\\C\\D"}},
        // Each key keeps the spelling of its own name, as in the registry.
        CreationCase{"ParentSpelledOtherwise", {"+r\\a", "+R\\A\\B"}, {"r\\a", "r\\a\\B"}},
        CreationCase{"SamePathInAnotherRoot",
                     {"+R\\A\\B", "+S\\A\\B"},
                     {"R\\A", "R\\A\\B", "S\\A", "S\\A\\B"}},
        CreationCase{"BelowANamedRoot", {"+R", "+R\\A\\B"}, {"R", "R\\A", "R\\A\\B"}}),
    test::CaseName());

// R\a takes its spelling from R\a\c, made first, and R\A\b\x reuses the existing R\a\B. "A" sorts
// before "A B" and "A-" because a shorter equal prefix comes first, and space (0x20) sorts before
// '-' (0x2D).
TEST(RegistryDocumentTest, OrdersKeysByComponentSoSubkeysFollowTheirKey) {
  RegistryDocument document;
  for (const char* path : {"R\\b", "R\\A B", "R\\a\\c", "R\\A", "R\\A\\B", "R\\A-", "R\\A\\b\\x"}) {
    document.createKey(path);
  }
  EXPECT_EQ(paths(document), (std::vector<std::string>{"R\\a", "R\\a\\B", "R\\a\\B\\x", "R\\a\\c",
                                                       "R\\A B", "R\\A-", "R\\b"}));
}

// Deleting r\a matches R\A without regard to case and removes R\A, R\A\B and R\A\B\C, but not
// R\AB, R\A B or R\A-, whose names only begin with A; a missing key is ignored.
TEST(RegistryDocumentTest, DeletesAKeyWithItsSubkeysOnly) {
  RegistryDocument document;
  for (const char* path : {"R\\A\\B\\C", "R\\AB", "R\\A B", "R\\A-", "R\\B"}) {
    document.createKey(path);
  }
  document.deleteKey("r\\a");
  EXPECT_EQ(paths(document), (std::vector<std::string>{"R\\A B", "R\\A-", "R\\AB", "R\\B"}));
  document.deleteKey("R\\missing");
  document.deleteKey("R\\A B");
  EXPECT_EQ(paths(document), (std::vector<std::string>{"R\\A-", "R\\AB", "R\\B"}));
}

// Setting a name that already exists, in any case, replaces its type and data but keeps its
// position and first spelling, so "B" turns b into b=3. After an erase, setting the name again
// appends it at the end.
TEST(RegistryKeyTest, KeepsValuesInTheOrderFirstSet) {
  RegistryKey key("R\\K");
  key.set({"b", kRegSz, "1"});
  key.set({"A", kRegSz, "2"});
  key.set({"B", kRegDword, "3"});
  EXPECT_EQ(names(key), (std::vector<std::string>{"b=3", "A=2"}));
  EXPECT_EQ(key.find("a")->data, "2");
  EXPECT_EQ(key.find("b")->type, kRegDword);
  EXPECT_EQ(key.find("c"), nullptr);
  key.erase("B");
  EXPECT_EQ(key.find("b"), nullptr);
  key.set({"b", kRegSz, "4"});
  EXPECT_EQ(names(key), (std::vector<std::string>{"A=2", "b=4"}));
}

// After erasing every i not divisible by 4, the 250 values v0, v4, …, v996 remain. Re-setting v1
// appends it as the 251st value, while v4 is changed in place at index 1, and index 249 is v996.
TEST(RegistryKeyTest, KeepsOrderThroughManyErasures) {
  RegistryKey key("R\\K");
  for (int i = 0; i < 1000; ++i) {
    key.set({"v" + std::to_string(i), kRegSz, std::to_string(i)});
  }
  for (int i = 0; i < 1000; ++i) {
    if (i % 4 != 0) {
      key.erase("V" + std::to_string(i));
    }
  }
  key.set({"v1", kRegSz, "again"});
  key.set({"v4", kRegSz, "changed"});
  const std::vector<RegistryValue> values = key.values();
  ASSERT_EQ(values.size(), 251u);
  EXPECT_EQ(values[0].name, "v0");
  EXPECT_EQ(values[1].name, "v4");
  EXPECT_EQ(values[1].data, "changed");
  EXPECT_EQ(values[249].name, "v996");
  EXPECT_EQ(values[250].name, "v1");
  for (int i = 0; i < 1000; ++i) {
    const RegistryValue* value = key.find("v" + std::to_string(i));
    ASSERT_EQ(value != nullptr, i % 4 == 0 || i == 1) << i;
    if (value != nullptr && i != 1 && i != 4) {
      EXPECT_EQ(value->data, std::to_string(i));
    }
  }
}

// Equality is exact: the value type counts, and so does the path spelling, although lookups fold
// R\K and R\k together.
TEST(RegistryDocumentTest, ComparesPathsAndValuesExactly) {
  RegistryDocument a;
  RegistryDocument b;
  a.createKey("R\\K").set({"x", kRegSz, "1"});
  b.createKey("R\\K").set({"x", kRegSz, "1"});
  EXPECT_EQ(a, b);
  b.createKey("R\\K").set({"x", kRegExpandSz, "1"});
  EXPECT_NE(a, b);
  RegistryDocument c;
  c.createKey("R\\k").set({"x", kRegSz, "1"});
  EXPECT_NE(a, c);
}

// What a crafted file does over and over: a key 512 levels deep made and deleted again. Each
// round leaves exactly the keys it made, and the path bytes come back to nothing.
TEST(RegistryDocumentTest, DeepKeysMadeAndDeletedOverAndOver) {
  RegistryDocument document;
  // deep is "R" followed by 512 "\a" pieces, 1025 characters long. Its keys have paths of length
  // 3, 5, …, 1025, so pathBytes is 512 × (3 + 1025) / 2 = 263168.
  std::string deep = "R";
  for (int level = 0; level < 512; ++level) {
    deep += "\\a";
  }
  std::size_t pathBytes = 0;
  for (std::size_t length = 3; length <= deep.size(); length += 2) {
    pathBytes += length;
  }
  for (int round = 0; round < 20; ++round) {
    EXPECT_EQ(document.createKey(deep).path(), deep);
    ASSERT_EQ(document.keys().size(), 512u);
    ASSERT_EQ(document.keyPathBytes(), pathBytes);
    // Deleting the topmost key, spelled in other case, must remove all 512 keys and bring the byte
    // count to zero.
    document.deleteKey("r\\A");
    ASSERT_EQ(document.keys().size(), 0u);
    ASSERT_EQ(document.keyPathBytes(), 0u);
  }
}

// Keys are taken apart without one call per level, so any depth goes away safely.
TEST(RegistryDocumentTest, FreesAChainOfAHundredThousandKeys) {
  std::string path = "R";
  for (int level = 0; level < 100000; ++level) {
    path += "\\k";
  }
  auto document = std::make_unique<RegistryDocument>();
  document->createKey(path).set({"v", kRegSz, "1"});
  EXPECT_EQ(document->keys().size(), 100000u);
  ASSERT_NE(document->findKey(path), nullptr);
  // Resetting runs the destructor inside the test body, so a failure while freeing the 100000
  // nested keys shows up in this test.
  document.reset();
}

}  // namespace
}  // namespace tintaro
