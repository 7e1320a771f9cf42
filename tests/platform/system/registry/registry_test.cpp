/*
 * Tests Registry, which keeps the program's settings as a text file in the registry editor's
 * export format, through the same open-key, read, write, close and free calls the program makes.
 * The helpers save and load replay that call sequence over twelve fixed values. The tests check
 * the exact bytes written, lookups that ignore case, refusal of non-string types, the keeping of
 * keys the program does not own, backups of damaged files, targets that are not plain files,
 * whole-file replacement when a write fails part way, and two processes saving at once. Some tests
 * fork a child with fewer rights or a file-size limit and read its result from the exit code.
 */
#include "platform/system/registry/registry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/system/registry/registry_text.h"
#include "support/case_name.h"
#include "support/files.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/test_run.h"

namespace tintaro {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Key paths are given without a root; kProgramFile shows them written under HKEY_CURRENT_USER.
constexpr const char* kColors = "Software\\Brakun\\Tintaro\\Colors";
constexpr const char* kScript = "Software\\Brakun\\Tintaro\\JavaScript";
constexpr const char* kImage = "Software\\Brakun\\Tintaro\\Image";
// The header line and a blank line, with CRLF endings, that begin every file a save writes.
constexpr const char* kPrefix = "Windows Registry Editor Version 5.00\r\n\r\n";

// The program's twelve values in the order its save writes them.
struct Setting {
  const char* key;
  const char* name;
};
// Entries of one key sit together, so save and load open each key once. Image comes after
// JavaScript here, but kProgramFile lists Image first, so the order of keys in the file is not the
// order in which they are saved.
constexpr std::array<Setting, 12> kSettings = {{{kColors, "Color_1"},
                                                {kColors, "Color_2"},
                                                {kScript, "VarName"},
                                                {kScript, "Function"},
                                                {kScript, "ObjName"},
                                                {kScript, "Interval"},
                                                {kScript, "FileName"},
                                                {kScript, "Steps"},
                                                {kImage, "Orientation"},
                                                {kImage, "Width"},
                                                {kImage, "Height"},
                                                {kImage, "FileName"}}};

using Values = std::map<std::string, std::string>;  // "<key>/<name>" -> text

// FileName occurs under two keys, so the key part of "<key>/<name>" keeps those two slots apart.
std::string slot(const Setting& setting) {
  return std::string(setting.key) + "/" + setting.name;
}

// firstColour changes only Color_1, so a test can expect kProgramFile with just "#FF8000"
// replaced, as happens with "#123456".
Values programValues(const std::string& firstColour = "#FF8000") {
  const std::array<std::string, 12> texts = {
      firstColour, "#0000FF",    "Farbe", "True", "document.bgColor",   "100", "/home/u/verlauf.js",
      "64",        "horizontal", "640",   "480",  "/home/u/verlauf.jpg"};
  Values values;
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    values[slot(kSettings[i])] = texts[i];
  }
  return values;
}

// All twelve slots are present with empty text, so comparing against a loaded map also proves that
// load fills in every slot.
Values emptyValues() {
  Values values;
  for (const Setting& setting : kSettings) {
    values[slot(setting)] = "";
  }
  return values;
}

// The save as the program does it: each key opened with creation, written and closed.
void save(const std::string& file, const Values& values) {
  Registry registry(file);
  // Keys are compared by pointer; this works because all Settings of one key share the same
  // constant, such as kColors.
  const char* open = nullptr;
  for (const Setting& setting : kSettings) {
    if (open != setting.key) {
      // closeKey also runs before the first openKey, while no key is open yet, and that must pass
      // without error.
      registry.closeKey();
      registry.openKey(setting.key, true);
      open = setting.key;
    }
    registry.writeString(setting.name, values.at(slot(setting)));
  }
  registry.free();
}

// The load as the program does it; a key that does not open reads as empty texts.
Values load(const std::string& file) {
  Registry registry(file);
  Values values;
  const char* open = nullptr;
  for (const Setting& setting : kSettings) {
    if (open != setting.key) {
      registry.closeKey();
      // Opening without creation: a missing key returns false, and readString then yields "",
      // which is how an empty load comes about.
      registry.openKey(setting.key, false);
      open = setting.key;
    }
    values[slot(setting)] = registry.readString(setting.name);
  }
  registry.free();
  return values;
}

// The exact bytes of a first save. Every parent of the program's keys gets an empty section, and
// the sections come in name order (Colors, Image, JavaScript), not in save order. Values keep the
// order in which they were written, and each section ends with a blank line.
const std::string kProgramFile =
    std::string(kPrefix) +
    "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brakun]\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro]\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
    "\"Color_1\"=\"#FF8000\"\r\n\"Color_2\"=\"#0000FF\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Image]\r\n"
    "\"Orientation\"=\"horizontal\"\r\n\"Width\"=\"640\"\r\n\"Height\"=\"480\"\r\n"
    "\"FileName\"=\"/home/u/verlauf.jpg\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\JavaScript]\r\n"
    "\"VarName\"=\"Farbe\"\r\n\"Function\"=\"True\"\r\n\"ObjName\"=\"document.bgColor\"\r\n"
    "\"Interval\"=\"100\"\r\n\"FileName\"=\"/home/u/verlauf.js\"\r\n\"Steps\"=\"64\"\r\n\r\n";

// Gives the text of a PlatformError, or "no error", so tests can compare exact messages; any other
// exception passes through.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PlatformError& error) {
    return error.what();
  }
  return "no error";
}

// Every name in a folder, hidden ones included, sorted.
std::string listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string result;
  for (const std::string& name : names) {
    result += (result.empty() ? "" : " ") + name;
  }
  return result;
}

// The message of every failed write. It names the value, which for a failed save is its first
// value, Color_1.
std::string cannotSetData(const std::string& name) {
  return "Konnte Daten für '" + name + "' nicht setzen";
}

TEST(RegistryTest, SavesAndLoadsTheProgramsValues) {
  TempDir dir;
  const std::string file = dir.file("config/Brakun/Tintaro.reg");
  // Loading before the file exists gives empty values and, as the next check shows, creates
  // neither folders nor a lock file.
  EXPECT_EQ(load(file), emptyValues());
  EXPECT_EQ(dir.listing(), "");  // a load never writes

  save(file, programValues());
  EXPECT_EQ(readFile(file), kProgramFile);
  EXPECT_EQ(load(file), programValues());
  // Folders made by the save get 0700 and the lock file gets 0600, whatever the umask allows.
  EXPECT_EQ(test::modeOf(dir.file("config")), 0700u);
  EXPECT_EQ(test::modeOf(dir.file("config/Brakun")), 0700u);
  EXPECT_EQ(test::modeOf(file + ".lock"), 0600u);

  save(file, programValues("#123456"));
  std::string changed = kProgramFile;
  // 7 is the length of "#FF8000". Only that text changes, so the rest of the second save must be
  // byte for byte the same.
  changed.replace(changed.find("#FF8000"), 7, "#123456");
  EXPECT_EQ(readFile(file), changed);
  EXPECT_EQ(load(file), programValues("#123456"));
  // After a replacement, nothing but the lock file is left beside the settings file.
  EXPECT_EQ(listing(dir.file("config/Brakun")), "Tintaro.reg Tintaro.reg.lock");
}

TEST(RegistryTest, ReadsStringsAndRefusesOtherTypes) {
  TempDir dir;
  writeFile(dir.file("s.reg"), std::string(kPrefix) +
                                   "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Image]\r\n"
                                   "\"Width\"=dword:00000280\r\n"
                                   "\"Orientation\"=hex(2):76,00,00,00\r\n"
                                   "\"Empty\"=hex(1):\r\n"
                                   "\"EmptyDword\"=hex(4):\r\n"
                                   "\"Zero\"=hex(1):61,00,00,00,62,00,00,00\r\n"
                                   "\"Binary\"=hex:61,00,00,00\r\n");
  Registry registry(dir.file("s.reg"));
  ASSERT_TRUE(registry.openKey(kImage, false));
  // A dword value is refused, not turned into text.
  EXPECT_EQ(errorOf([&] { registry.readString("Width"); }), "Ungültiger Datentyp für 'Width'");
  // Lowercase "binary" still finds "Binary", so names are matched without regard to case, and
  // plain hex data is refused as well.
  EXPECT_EQ(errorOf([&] { registry.readString("binary"); }), "Ungültiger Datentyp für 'binary'");
  // hex(2) data is read as text. As the "Zero" case shows, only the part before the first
  // terminator comes back.
  EXPECT_EQ(registry.readString("orientation"), "v");
  EXPECT_EQ(registry.readString("Empty"), "");
  // An empty hex(4) value reads as "" instead of being refused like Width.
  EXPECT_EQ(registry.readString("EmptyDword"), "");
  EXPECT_EQ(registry.readString("Zero"), "a");
  // A value that is not there is not an error; it reads as empty text.
  EXPECT_EQ(registry.readString("Missing"), "");
}

TEST(RegistryTest, MissingKeysOpenNothing) {
  TempDir dir;
  writeFile(dir.file("s.reg"), std::string(kPrefix) +
                                   "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
                                   "\"Color_1\"=\"#FF8000\"\r\n");
  Registry registry(dir.file("s.reg"));
  // Key paths are matched without regard to case, and so are value names.
  ASSERT_TRUE(registry.openKey("software\\BRAKUN\\tintaro\\colors", false));
  EXPECT_EQ(registry.readString("COLOR_1"), "#FF8000");
  // A failed opening leaves no key open, not even the one before it.
  EXPECT_FALSE(registry.openKey(kImage, false));
  // After the failed open, reads give "" and writes fail, the same as with no key open.
  EXPECT_EQ(registry.readString("Color_1"), "");
  EXPECT_EQ(errorOf([&] { registry.writeString("X", "1"); }), cannotSetData("X"));
  // A subkey the file does not hold does not open without creation.
  EXPECT_FALSE(registry.openKey("Software\\Brakun\\Tintaro\\Colors\\Sub", false));
  // A doubled backslash makes an empty path segment and is refused.
  EXPECT_FALSE(registry.openKey("Software\\\\Brakun", false));
  // A line break in a key name is refused, even when creation is asked for.
  EXPECT_FALSE(registry.openKey("Software\\Bad\nName", true));
  // A single leading backslash is accepted. Software\Brakun opens although the file holds it only
  // as the parent of another key's section.
  ASSERT_TRUE(registry.openKey("\\Software\\Brakun", false));
  registry.free();
  // After free no key opens, even one the file holds.
  EXPECT_FALSE(registry.openKey(kColors, false));
}

TEST(RegistryTest, WritingNeedsAnOpenKey) {
  TempDir dir;
  Registry registry(dir.file("s.reg"));
  // Writing before any openKey fails with the usual message.
  EXPECT_EQ(errorOf([&] { registry.writeString("Color_1", "#FF8000"); }), cannotSetData("Color_1"));
  ASSERT_TRUE(registry.openKey(kColors, true));
  // A value name holding a line break is refused when it is written.
  EXPECT_EQ(errorOf([&] { registry.writeString("Bad\nName", "x"); }), cannotSetData("Bad\nName"));
  registry.writeString("Color_1", "#FF8000");
  // A written value can be read back at once, with the name in any case, before the key is closed.
  EXPECT_EQ(registry.readString("color_1"), "#FF8000");
  registry.closeKey();
  // closeKey leaves no key to write into.
  EXPECT_EQ(errorOf([&] { registry.writeString("Color_2", "#0000FF"); }), cannotSetData("Color_2"));
  registry.free();
  // By the time free returns, the key is in the file, so a fresh load sees it.
  EXPECT_EQ(load(dir.file("s.reg"))[std::string(kColors) + "/Color_1"], "#FF8000");
}

TEST(RegistryTest, AnyTextComesBackExactly) {
  TempDir dir;
  const std::string file = dir.file("s.reg");
  // The texts cover empty text, CR and LF, bytes that are not valid UTF-8, backslashes and quotes,
  // a four-byte UTF-8 character, a tab and a long line. Each must come back unchanged.
  const std::vector<std::string> texts = {"",
                                          "a\r\nb\n",
                                          "\xFF\xFE Latin-1: Gr\xFCn",
                                          "C:\\Pfad \"mit\" Zeichen",
                                          "Grün \xF0\x9F\x98\x80",
                                          "tab\there",
                                          std::string(300, 'x')};
  {
    Registry registry(file);
    ASSERT_TRUE(registry.openKey(kColors, true));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      registry.writeString("T" + std::to_string(i), texts[i]);
    }
    // A text with a NUL inside: as the last check shows, only the part before the NUL comes back.
    registry.writeString("Nul", std::string("vor\0nach", 8));
    registry.free();
  }
  // The written file must still parse, whatever bytes the texts held.
  ASSERT_EQ(parseRegistryText(readFile(file)).problem, RegistryParseResult::Problem::none);
  Registry registry(file);
  ASSERT_TRUE(registry.openKey(kColors, false));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(registry.readString("T" + std::to_string(i)), texts[i]) << i;
  }
  EXPECT_EQ(registry.readString("Nul"), "vor");
}

TEST(RegistryTest, KeepsWhatTheProgramDoesNotOwn) {
  TempDir dir;
  const std::string file = dir.file("s.reg");
  // A file with a byte-order mark, LF line endings, a comment, a foreign root key, other value
  // types and a subkey.
  writeFile(file,
            "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n"
            "; written by hand\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"Installed\"=dword:00000001\n\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\n"
            "\"Palette\"=hex:01,02\n\"color_2\"=\"#000000\"\n\"Home\"=hex(2):25,00,00,00\n\n"
            "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors\\Recent]\n@=\"#ABCDEF\"\n");
  save(file, programValues());
  const std::string text = readFile(file);
  // Up to the Image section: the mark and the comment are gone and lines end in CRLF. Missing
  // parent sections are added. "color_2" keeps its spelling and place but takes the new text,
  // foreign values stay where they are, and Color_1 is added after them.
  EXPECT_EQ(
      text.substr(0, text.find("[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Image]")),
      std::string(kPrefix) +
          "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
          "[HKEY_CURRENT_USER\\Software\\Brakun]\r\n\r\n"
          "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro]\r\n\r\n"
          "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
          "\"Palette\"=hex:01,02\r\n\"color_2\"=\"#0000FF\"\r\n\"Home\"=hex(2):25,00,00,00\r\n"
          "\"Color_1\"=\"#FF8000\"\r\n\r\n"
          "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors\\Recent]\r\n"
          "@=\"#ABCDEF\"\r\n\r\n");
  // The foreign root key is kept at the end, with its parent section added.
  EXPECT_TRUE(
      text.ends_with("[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\r\n"
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
                     "\"Installed\"=dword:00000001\r\n\r\n"))
      << text;
  EXPECT_EQ(load(file), programValues());
}

struct BadFileCase {
  const char* name;
  std::string content;
  std::string message;  // after "Einstellungsdatei <file> "
};

class RegistryBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(RegistryBadFileTest, LoadReportsItAndSaveKeepsItAsBackup) {
  TempDir dir;
  const std::string file = dir.file("Tintaro.reg");
  writeFile(file, GetParam().content);
  writeFile(file + ".bak", "an older backup");
  // Load throws a SettingsFileError whose message names the file and the problem, and it leaves
  // the file as it was.
  EXPECT_EQ(errorOf([&] { load(file); }), "Einstellungsdatei " + file + " " + GetParam().message);
  EXPECT_THROW(load(file), SettingsFileError);
  EXPECT_EQ(readFile(file), GetParam().content);

  // The backup shows no more than its original did, whatever the older backup allowed.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  // The older backup is more open than the damaged file. The check at the end expects the damaged
  // file's 0600 on the new backup, not the old 0644.
  ASSERT_EQ(::chmod((file + ".bak").c_str(), 0644), 0);
  // The save still succeeds: afterwards .bak holds the damaged content in place of the older
  // backup, and the file holds a fresh save.
  save(file, programValues());
  EXPECT_EQ(readFile(file + ".bak"), GetParam().content);
  EXPECT_EQ(readFile(file), kProgramFile);
  EXPECT_EQ(load(file), programValues());
  EXPECT_EQ(listing(dir.path()), "Tintaro.reg Tintaro.reg.bak Tintaro.reg.lock");
  struct stat backup {};
  ASSERT_EQ(::stat((file + ".bak").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_mode & 07777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryBadFileTest,
    ::testing::Values(BadFileCase{"DamagedLine",
                                  std::string(kPrefix) +
                                      "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
                                      "\"Color_1\"=\"#FF8000\r\n",
                                  "ist in Zeile 4 beschädigt"},
                      BadFileCase{"NoExport", "Color_1=#FF8000\n", "ist in Zeile 1 beschädigt"},
                      BadFileCase{"NotText", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                                  "ist keine Textdatei"}),
    test::CaseName());

// Only root may give the damaged file to another user, whose backup it stays.
using RegistryBackupAsRootTest = test::AsRootTest;

TEST_F(RegistryBackupAsRootTest, BackupOfADamagedFileKeepsItsOwner) {
  TempDir dir;
  const std::string file = dir.file("Tintaro.reg");
  writeFile(file, "Color_1=#FF8000\n");
  writeFile(file + ".bak", "an older backup");
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  // The damaged file is given to another user id and group, which only root may do.
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  save(file, programValues());
  EXPECT_EQ(readFile(file + ".bak"), "Color_1=#FF8000\n");
  struct stat backup {};
  ASSERT_EQ(::stat((file + ".bak").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_mode & 07777, 0600u);
  // The backup keeps the damaged file's owner and group, not root's, even though root made the
  // save.
  EXPECT_EQ(backup.st_uid, 65534u);
  EXPECT_EQ(backup.st_gid, 65534u);
}

TEST(RegistryTest, HugeFileIsRefusedAsTooLarge) {
  TempDir dir;
  const std::string file = dir.file("Tintaro.reg");
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // 100 << 20 bytes is 100 MiB. ftruncate creates that size without writing data, and load must
  // refuse the file by its size.
  ASSERT_EQ(::ftruncate(fd, 100L << 20), 0);
  ::close(fd);
  EXPECT_EQ(errorOf([&] { load(file); }), "Einstellungsdatei " + file + " ist zu groß");
}

// What the settings path names, made in the test's folder as "Tintaro.reg".
struct TargetCase {
  const char* name;
  std::function<void(const std::string& file)> make;
  std::string loadError;  // after "Einstellungsdatei <file> ", or "" for none
  // Whether the save succeeds. When it does not, it fails at the first value, Color_1.
  bool saves;
  std::string listing;  // of the test's folder after the save
};

class RegistryTargetTest : public ::testing::TestWithParam<TargetCase> {};

// Something other than a file in the settings file's place never stops the program and never
// leaves anything beside it; a device is the usual way to run without settings.
TEST_P(RegistryTargetTest, LoadAndSaveHaveAClearResult) {
  const TargetCase& row = GetParam();
  TempDir dir;
  const std::string file = dir.file("Tintaro.reg");
  row.make(file);
  // An empty loadError means the load must give empty values without throwing.
  if (row.loadError.empty()) {
    EXPECT_EQ(load(file), emptyValues());
  } else {
    EXPECT_EQ(errorOf([&] { load(file); }), "Einstellungsdatei " + file + " " + row.loadError);
  }
  EXPECT_EQ(errorOf([&] { save(file, programValues()); }),
            row.saves ? "no error" : cannotSetData("Color_1"));
  EXPECT_EQ(listing(dir.path()), row.listing);
}

void makeLink(const std::string& target, const std::string& file) {
  ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
}

// A folder and a fifo are reported on load, are refused on save and are left as they were, with no
// lock file. A link to /dev/null reads as empty, takes the save, and also leaves no lock file
// beside it. For a fifo with no writer, the load must report it instead of waiting for a writer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryTargetTest,
    ::testing::Values(
        TargetCase{"Folder",
                   [](const std::string& file) {
                     ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);
                     writeFile(file + "/inside", "kept");
                   },
                   "ist keine Datei", false, "Tintaro.reg"},
        TargetCase{"FifoWithoutWriter",
                   [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                   "ist keine Datei", false, "Tintaro.reg"},
        TargetCase{"LinkToDevNull", [](const std::string& file) { makeLink("/dev/null", file); },
                   "", true, "Tintaro.reg"},
        TargetCase{"DanglingLink",
                   [](const std::string& file) {
                     // The save follows a dangling link into an existing folder and leaves a lock
                     // file beside the link. When the link points into a folder that does not
                     // exist, the save fails, but the lock file is still made.
                     ASSERT_EQ(::mkdir((file + ".d").c_str(), 0755), 0);
                     makeLink(file + ".d/echt.reg", file);
                   },
                   "", true, "Tintaro.reg Tintaro.reg.d Tintaro.reg.lock"},
        TargetCase{"DanglingLinkIntoNoFolder",
                   [](const std::string& file) { makeLink(file + ".d/echt.reg", file); }, "", false,
                   "Tintaro.reg Tintaro.reg.lock"}),
    test::CaseName());

TEST(RegistryTest, WhatTheTargetsHoldAfterTheSave) {
  TempDir dir;
  const std::string folder = dir.file("Ordner");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  writeFile(folder + "/inside", "kept");
  // A save onto a folder fails at the first value and leaves the folder's contents untouched.
  EXPECT_EQ(errorOf([&] { save(folder, programValues()); }), cannotSetData("Color_1"));
  EXPECT_EQ(listing(folder), "inside");
  EXPECT_EQ(readFile(folder + "/inside"), "kept");

  const std::string link = dir.file("link.reg");
  ASSERT_EQ(::mkdir(dir.file("echt").c_str(), 0755), 0);
  ASSERT_EQ(::symlink(dir.file("echt/x.reg").c_str(), link.c_str()), 0);
  // Saving through a link writes the link's target, and afterwards the link is still a link, not a
  // regular file in its place.
  save(link, programValues());
  EXPECT_EQ(readFile(dir.file("echt/x.reg")), kProgramFile);
  EXPECT_EQ(load(link), programValues());
  struct stat info {};
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// The real /dev/null: nothing new appears in /dev.
TEST(RegistryTest, DevNullReadsAsNoSettingsAndTakesASave) {
  // Collects the /dev entries that begin with "null", to show that neither load nor save leaves a
  // lock file or a temporary file there.
  const auto nullEntries = [] {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
      if (entry.path().filename().string().starts_with("null")) {
        names += entry.path().filename().string() + " ";
      }
    }
    return names;
  };
  const std::string before = nullEntries();
  // The load runs inside errorOf, so a thrown error shows up as a message instead of ending the
  // test.
  EXPECT_EQ(errorOf([] { EXPECT_EQ(load("/dev/null"), emptyValues()); }), "no error");
  EXPECT_EQ(errorOf([] { save("/dev/null", programValues()); }), "no error");
  EXPECT_EQ(nullEntries(), before);
}

TEST(RegistryTest, FolderThatCannotBeMadeFailsTheFirstValue) {
  TempDir dir;
  writeFile(dir.file("Brakun"), "a file, not a folder");
  const std::string file = dir.file("Brakun/Tintaro.reg");
  // A path below a regular file counts as missing, so the load gives empty values.
  EXPECT_EQ(load(file), emptyValues());
  // The folder cannot be made, so the save fails at its first value, and the file in the way keeps
  // its content.
  EXPECT_EQ(errorOf([&] { save(file, programValues()); }), cannotSetData("Color_1"));
  EXPECT_EQ(readFile(dir.file("Brakun")), "a file, not a folder");
  // The destructor writes what is left open, and says nothing when it cannot.
  EXPECT_EQ(errorOf([&] {
              Registry registry(file);
              registry.openKey(kScript, true);
              registry.writeString("VarName", "x");
            }),
            "no error");
}

TEST(RegistryTest, DestructorAndNextOpeningWriteTheOpenKey) {
  TempDir dir;
  const std::string file = dir.file("s.reg");
  {
    Registry registry(file);
    ASSERT_TRUE(registry.openKey(kColors, true));
    registry.writeString("Color_1", "#111111");
    // Opening another key writes the one still open, as the load below shows before any closeKey.
    ASSERT_TRUE(registry.openKey(kImage, true));
    EXPECT_EQ(load(file)[std::string(kColors) + "/Color_1"], "#111111");
    registry.writeString("Width", "7");
  }
  // The destructor wrote the Image key that was still open.
  EXPECT_EQ(load(file)[std::string(kImage) + "/Width"], "7");
}

struct LimitedSave {
  std::string file;
  std::string big;
};

TEST(RegistryTest, WriteFailingHalfWayLeavesTheOldFile) {
  TempDir dir;
  // big is a 100000-byte text, far larger than the limit the child is given.
  LimitedSave context{dir.file("Tintaro.reg"), std::string(100000, 'x')};
  save(context.file, programValues());
  // The child's limit is the current file's length plus 4096 bytes, so a save of the old size
  // fits, but one holding the 100000-byte text cannot be written.
  const int status = test::runWithFileSizeLimit(
      static_cast<long>(kProgramFile.size()) + 4096,
      [](void* raw) {
        auto& save = *static_cast<LimitedSave*>(raw);
        Values values = programValues(save.big);
        return errorOf([&] { tintaro::save(save.file, values); }) == cannotSetData("Color_1") ? 0
                                                                                              : 1;
      },
      &context);
  EXPECT_EQ(status, 0);
  // The old file is whole, and no partly written file is left beside it.
  EXPECT_EQ(readFile(context.file), kProgramFile);
  EXPECT_EQ(listing(dir.path()), "Tintaro.reg Tintaro.reg.lock");
}

// A save of several keys is one replacement of the file: when it cannot be written, none of
// its keys is, and the report names the first value of the save.
TEST(RegistryTest, SaveThatFailsAtItsSecondKeyWritesNoneOfThem) {
  TempDir dir;
  LimitedSave context{dir.file("Tintaro.reg"), std::string(100000, 'x')};
  save(context.file, programValues());
  const int status = test::runWithFileSizeLimit(
      static_cast<long>(kProgramFile.size()) + 4096,
      [](void* raw) {
        auto& save = *static_cast<LimitedSave*>(raw);
        Registry registry(save.file);
        // beginSave joins the keys that follow into one replacement of the file, which is written
        // at free.
        registry.beginSave();
        registry.openKey(kColors, true);
        registry.writeString("Color_1", "#222222");
        registry.closeKey();
        registry.openKey(kScript, true);
        registry.writeString("VarName", "neu");
        registry.writeString("ObjName", save.big);
        // Held back until the end of the save.
        if (errorOf([&] { registry.closeKey(); }) != "no error") {
          return 1;
        }
        // The failure comes only at free and names Color_1, the save's first value, although the
        // oversized text is in the second key.
        return errorOf([&] { registry.free(); }) == cannotSetData("Color_1") ? 0 : 2;
      },
      &context);
  EXPECT_EQ(status, 0);
  // Neither the new Color_1 nor any script value reached the file.
  EXPECT_EQ(readFile(context.file), kProgramFile);
  EXPECT_EQ(listing(dir.path()), "Tintaro.reg Tintaro.reg.lock");
}

TEST(RegistryTest, SaveEndedWithoutFreeWritesNothing) {
  TempDir dir;
  const std::string file = dir.file("s.reg");
  save(file, programValues());
  {
    Registry registry(file);
    registry.beginSave();
    ASSERT_TRUE(registry.openKey(kColors, true));
    registry.writeString("Color_1", "#333333");
    ASSERT_TRUE(registry.openKey(kImage, true));
    registry.writeString("Width", "7");
  }
  EXPECT_EQ(readFile(file), kProgramFile);
}

TEST(RegistryTest, FailureAtTheSecondKeyKeepsTheFirstKeysValues) {
  TempDir dir;
  LimitedSave context{dir.file("Tintaro.reg"), std::string(100000, 'x')};
  save(context.file, programValues());
  const int status = test::runWithFileSizeLimit(
      static_cast<long>(kProgramFile.size()) + 4096,
      [](void* raw) {
        auto& save = *static_cast<LimitedSave*>(raw);
        Registry registry(save.file);
        registry.openKey(kColors, true);
        registry.writeString("Color_1", "#222222");
        // Without beginSave, closeKey writes the Colors key by itself, so its new value is in the
        // file before the failure.
        registry.closeKey();
        registry.openKey(kScript, true);
        registry.writeString("VarName", "neu");
        registry.writeString("ObjName", save.big);
        registry.writeString("VarName", "neuer");
        // Without beginSave the failure comes at closeKey and names the first value written to
        // that key, VarName, not the oversized ObjName.
        if (errorOf([&] { registry.closeKey(); }) != cannotSetData("VarName")) {
          return 1;
        }
        // The key is closed and what it held is dropped, so nothing is tried again.
        if (errorOf([&] { registry.writeString("Steps", "1"); }) != cannotSetData("Steps")) {
          return 2;
        }
        // free has nothing left to write, so it succeeds.
        return errorOf([&] { registry.free(); }) == "no error" ? 0 : 3;
      },
      &context);
  EXPECT_EQ(status, 0);
  // Colors has the new text, and the script key keeps its old values.
  EXPECT_EQ(load(context.file), programValues("#222222"));
}

// Each child loads, then saves the program's values and a key of its own, many times over; a
// load that meets a torn file fails the child.
int saveRepeatedly(const std::string& file, const std::string& ownKey, int rounds) {
  try {
    for (int round = 0; round < rounds; ++round) {
      // Each load reads whatever the other child wrote last. A torn file throws and ends the loop
      // with 1.
      load(file);
      save(file, programValues());
      // The other child's key must survive these saves for the final checks to pass.
      Registry registry(file);
      registry.openKey(ownKey, true);
      registry.writeString("Round", std::to_string(round));
      registry.free();
    }
  } catch (const PlatformError&) {
    return 1;
  }
  return 0;
}

TEST(RegistryTest, TwoCopiesSavingAtOnceLoseNothing) {
  TempDir dir;
  const std::string file = dir.file("Brakun/Tintaro.reg");
  constexpr int kRounds = 100;
  std::vector<pid_t> children;
  for (const char* key : {"Software\\Brakun\\First", "Software\\Brakun\\Second"}) {
    // Two children run saveRepeatedly at the same time, each with its own key.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::_exit(saveRepeatedly(file, key, kRounds));
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  // The final file must parse and hold both keys with the last round number, kRounds - 1, which is
  // 99.
  const RegistryParseResult result = parseRegistryText(readFile(file));
  ASSERT_EQ(result.problem, RegistryParseResult::Problem::none) << result.line;
  for (const char* key : {"HKEY_CURRENT_USER\\Software\\Brakun\\First",
                          "HKEY_CURRENT_USER\\Software\\Brakun\\Second"}) {
    const RegistryKey* own = result.document.findKey(key);
    ASSERT_NE(own, nullptr) << key;
    ASSERT_NE(own->find("Round"), nullptr);
    Registry registry(file);
    // substr(18) drops "HKEY_CURRENT_USER\", which is 17 letters and a backslash, and leaves the
    // path form that openKey takes.
    ASSERT_TRUE(registry.openKey(std::string(key).substr(18), false));
    EXPECT_EQ(registry.readString("Round"), std::to_string(kRounds - 1));
  }
  EXPECT_EQ(load(file), programValues());
  // Neither child left a temporary file behind.
  EXPECT_EQ(listing(dir.file("Brakun")), "Tintaro.reg Tintaro.reg.lock");
}

// A settings file and its folder closed to everyone but root; the user, without root's rights,
// is the calling one, or nobody when that is root.
struct UserContext {
  std::string file;
};

TEST(RegistryTest, FileTheUserMayNotWriteCountsAsMissing) {
  TempDir dir;
  UserContext context{dir.file("Tintaro.reg")};
  save(context.file, programValues());
  ASSERT_EQ(::chmod(context.file.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int status = test::runUnprivileged(
      [](void* raw) {
        const std::string& file = static_cast<UserContext*>(raw)->file;
        Registry registry(file);
        // For a user who cannot write the file, keys do not open even for reading, so the values
        // read as empty.
        if (registry.openKey(kColors, false) || registry.readString("Color_1") != "") {
          return 1;
        }
        registry.free();
        if (load(file) != emptyValues()) {
          return 2;
        }
        // The save fails at its first value.
        return errorOf([&] { save(file, programValues("#333333")); }) == cannotSetData("Color_1")
                   ? 0
                   : 3;
      },
      &context);
  EXPECT_EQ(status, 0);
  // The file is unchanged by the failed save.
  EXPECT_EQ(readFile(context.file), kProgramFile);
  // Once the file may be written, the keys open.
  ASSERT_EQ(::chmod(context.file.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  EXPECT_EQ(load(context.file), programValues());
}

TEST(RegistryTest, FileTheUserMayNotReadIsReported) {
  TempDir dir;
  UserContext context{dir.file("Tintaro.reg")};
  save(context.file, programValues());
  ASSERT_EQ(::chmod(context.file.c_str(), 0000), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  const int status = test::runUnprivileged(
      [](void* raw) {
        const std::string& file = static_cast<UserContext*>(raw)->file;
        // Unlike a file that cannot be written, one that cannot be read is reported on load.
        return errorOf([&] { load(file); }) ==
                       "Einstellungsdatei " + file + " kann nicht gelesen werden"
                   ? 0
                   : 1;
      },
      &context);
  EXPECT_EQ(status, 0);
}

// UTF-16LE bytes with the byte-order mark, built apart from the code under test.
std::string utf16leFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    // Low byte first, as UTF-16LE requires: u'A' (0x0041) gives 0x41, then 0x00.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

TEST(RegistryTest, ReadsAnExportOfTheWindowsRegistryEditor) {
  TempDir dir;
  const std::string file = dir.file("export.reg");
  writeFile(file,
            utf16leFile(u"Windows Registry Editor Version 5.00\r\n\r\n"
                        u"[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
                        u"\"Color_1\"=\"#FF8000\"\r\n"
                        u"\"Color_2\"=hex(2):23,00,30,00,30,00,46,00,46,00,30,00,30,00,00,00\r\n"
                        u"\r\n"
                        u"[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Image]\r\n"
                        u"\"FileName\"=\"C:\\\\Users\\\\Jürgen\\\\verlauf.jpg\"\r\n"
                        u"\"Width\"=dword:00000280\r\n"
                        u"\r\n"));
  Registry registry(file);
  ASSERT_TRUE(registry.openKey(kColors, false));
  EXPECT_EQ(registry.readString("Color_1"), "#FF8000");
  // hex(2) data in an export is read as text, just as a quoted string is.
  EXPECT_EQ(registry.readString("Color_2"), "#00FF00");
  ASSERT_TRUE(registry.openKey(kImage, false));
  // Doubled backslashes in the quoted text come back single, and the UTF-16 text comes back as the
  // narrow string written here.
  EXPECT_EQ(registry.readString("FileName"), "C:\\Users\\Jürgen\\verlauf.jpg");
  EXPECT_EQ(errorOf([&] { registry.readString("Width"); }), "Ungültiger Datentyp für 'Width'");
}

}  // namespace
}  // namespace tintaro
