/*
 * Checks takeJobOptions, which reads the leading options of a command line. It returns the blend
 * space, the colour stops, the picture mode, an error text, and the command line with those
 * options removed. line() puts a program name in front so argument numbers match a real command
 * line, and argumentsOf turns the remaining parameters back into a list for comparison. Options
 * are taken only while arguments begin with "--"; from the first other argument on, everything is
 * kept as it stands. Errors name the one-based argument number and its text, and beginsWithOption
 * looks at the first argument only.
 */
#include "ui/job_options.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tintaro {
namespace {

// Index 0 of a CommandLine is the program name, so the job's own arguments start at index 1.
CommandLine line(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "tintaro");
  return CommandLine(std::move(arguments));
}

std::vector<std::string> argumentsOf(const CommandLine& commandLine) {
  std::vector<std::string> arguments;
  // Parameter 0 is skipped. paramCount counts the arguments after the program name, so the loop
  // runs up to it inclusive.
  for (std::size_t i = 1; i <= commandLine.paramCount(); ++i) {
    arguments.push_back(commandLine.paramStr(i));
  }
  return arguments;
}

struct StopText {
  Rgb color;
  // A stop written without @ has no position; a given position is stored as a fraction of 1.
  std::optional<double> position;
};

struct OptionCase {
  const char* name;
  std::vector<std::string> arguments;
  BlendSpace space;
  std::vector<StopText> stops;
  std::vector<std::string> rest;
};

class JobOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(JobOptionsTest, TakesTheOptionsOut) {
  const auto& c = GetParam();
  const JobOptions options = takeJobOptions(line(c.arguments));
  EXPECT_EQ(options.error, "");
  // In these cases, given follows whether the first argument starts with --. A list without
  // options leaves the defaults in place.
  EXPECT_EQ(options.given, !c.arguments.empty() && c.arguments[0].starts_with("--"));
  EXPECT_EQ(options.gradient.space, c.space);
  ASSERT_EQ(options.gradient.stops.size(), c.stops.size());
  for (std::size_t i = 0; i < c.stops.size(); ++i) {
    EXPECT_EQ(options.gradient.stops[i].color, c.stops[i].color) << "stop " << i;
    EXPECT_EQ(options.gradient.stops[i].position, c.stops[i].position) << "stop " << i;
  }
  EXPECT_EQ(argumentsOf(options.arguments), c.rest);
  // The program name survives the removal of the options.
  EXPECT_EQ(options.arguments.paramStr(0), "tintaro");
}

// A complete stylesheet job, which before() appends after the options.
const std::vector<std::string> kJob{"FF0000", "0000FF", "v.css", "h"};

// Options go first, because only leading ones are taken.
std::vector<std::string> before(std::vector<std::string> options) {
  options.insert(options.end(), kJob.begin(), kJob.end());
  return options;
}

// Positions are percentages turned into fractions: @25 gives 0.25 and @12.5% gives 0.125, so a
// trailing % is allowed. --in may come after a --stop, stops keep their order, and space names
// ignore case. In the last three cases, anything after the first non-option is left alone, even an
// invalid --stop x.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobOptionsTest,
    ::testing::Values(
        OptionCase{"NoOptions", kJob, BlendSpace::Srgb, {}, kJob},
        OptionCase{"NoArguments", {}, BlendSpace::Srgb, {}, {}},
        OptionCase{"SpaceApart", before({"--in", "oklab"}), BlendSpace::Oklab, {}, kJob},
        OptionCase{"SpaceJoined", before({"--in=oklch"}), BlendSpace::Oklch, {}, kJob},
        OptionCase{"SpaceInCapitals", before({"--in", "OKLAB"}), BlendSpace::Oklab, {}, kJob},
        OptionCase{"SrgbByName", before({"--in=sRGB"}), BlendSpace::Srgb, {}, kJob},
        OptionCase{"StopWithoutPosition",
                   before({"--stop", "00ff00"}),
                   BlendSpace::Srgb,
                   {{{0, 255, 0}, std::nullopt}},
                   kJob},
        OptionCase{"StopsInOrder",
                   before({"--stop=112233@25", "--in", "oklch", "--stop", "AABBCC@12.5%"}),
                   BlendSpace::Oklch,
                   {{{0x11, 0x22, 0x33}, 0.25}, {{0xAA, 0xBB, 0xCC}, 0.125}},
                   kJob},
        OptionCase{"PositionsAtTheEnds",
                   before({"--stop", "000000@0", "--stop", "FFFFFF@100"}),
                   BlendSpace::Srgb,
                   {{{0, 0, 0}, 0.0}, {{255, 255, 255}, 1.0}},
                   kJob},
        OptionCase{"OptionsAfterTheCodesStay",
                   {"FF0000", "0000FF", "v.css", "h", "--in", "oklab"},
                   BlendSpace::Srgb,
                   {},
                   {"FF0000", "0000FF", "v.css", "h", "--in", "oklab"}},
        OptionCase{"OptionAfterTheFirstCodeStays",
                   {"--in", "oklab", "FF0000", "--stop", "x"},
                   BlendSpace::Oklab,
                   {},
                   {"FF0000", "--stop", "x"}},
        OptionCase{"OptionsAlone", {"--in", "oklab"}, BlendSpace::Oklab, {}, {}}),
    test::CaseName());

struct ErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string error;
};

class JobOptionErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JobOptionErrorTest, NamesTheWrongArgument) {
  // Every error case starts with an option, so given is true even when taking the options fails.
  const JobOptions options = takeJobOptions(line(GetParam().arguments));
  EXPECT_TRUE(options.given);
  EXPECT_EQ(options.error, GetParam().error);
}

struct ModeCase {
  const char* name;
  std::vector<std::string> options;
  PictureMode mode;
  std::string chosenBy;
};

class PictureModeOptionTest : public ::testing::TestWithParam<ModeCase> {};

// --dither is --smooth and more, whichever comes first; the argument that chose the mode is
// kept for an error that the job finds later.
TEST_P(PictureModeOptionTest, ChoosesTheMode) {
  // The mode options are removed like the other leading options, which leaves only the plain job.
  const JobOptions options = takeJobOptions(line(before(GetParam().options)));
  EXPECT_EQ(options.error, "");
  EXPECT_EQ(options.pictureMode, GetParam().mode);
  EXPECT_EQ(options.pictureModeArgument, GetParam().chosenBy);
  EXPECT_EQ(argumentsOf(options.arguments), kJob);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureModeOptionTest,
    ::testing::Values(
        ModeCase{"None", {"--in", "oklab"}, PictureMode::Table, ""},
        ModeCase{"Smooth", {"--smooth"}, PictureMode::Smooth, "Argument 1 '--smooth'"},
        ModeCase{
            "Dither", {"--in=oklch", "--dither"}, PictureMode::Dithered, "Argument 2 '--dither'"},
        ModeCase{"SmoothThenDither",
                 {"--smooth", "--dither"},
                 PictureMode::Dithered,
                 "Argument 2 '--dither'"},
        ModeCase{"DitherThenSmooth",
                 {"--dither", "--smooth"},
                 PictureMode::Dithered,
                 "Argument 1 '--dither'"}),
    test::CaseName());

// A missing or unknown space is blamed on the value's own argument when it stands apart, and on
// the option argument when joined with =: 'rgb' is argument 2, while '--in=lab' is argument 1. A
// stop's code needs exactly six hex digits with no #. A position accepts only a plain decimal from
// 0 to 100, with no exponent, comma or trailing point. --smooth and --dither may appear once each
// and take no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobOptionErrorTest,
    ::testing::Values(
        ErrorCase{"Unknown", before({"--farbe", "oklab"}),
                  "Argument 1 '--farbe' ist keine Option (--in, --stop, --smooth, --dither)"},
        ErrorCase{"UnknownJoined", before({"--in=oklab", "--inn=oklab"}),
                  "Argument 2 '--inn=oklab' ist keine Option (--in, --stop, --smooth, --dither)"},
        ErrorCase{"Help", before({"--help"}),
                  "Argument 1 '--help' ist keine Option (--in, --stop, --smooth, --dither)"},
        ErrorCase{"SpaceMissing",
                  {"--in"},
                  "Argument 1 '--in' braucht einen Farbraum: srgb, oklab oder oklch"},
        ErrorCase{"SpaceEmpty", before({"--in="}),
                  "Argument 1 '--in=' braucht einen Farbraum: srgb, oklab oder oklch"},
        ErrorCase{"SpaceUnknown", before({"--in", "rgb"}),
                  "Argument 2 'rgb' ist kein Farbraum: srgb, oklab oder oklch"},
        ErrorCase{"SpaceUnknownJoined", before({"--in=lab"}),
                  "Argument 1 '--in=lab' ist kein Farbraum: srgb, oklab oder oklch"},
        ErrorCase{"SpaceTwice", before({"--in", "oklab", "--stop", "FFFFFF", "--in=oklab"}),
                  "Argument 5 '--in=oklab' gibt den Farbraum ein zweites Mal an"},
        ErrorCase{
            "StopMissing", {"--in=oklab", "--stop"}, "Argument 2 '--stop' braucht einen Farbcode"},
        ErrorCase{"StopNotHex", before({"--stop", "GG0000"}),
                  "Argument 2 'GG0000' ist kein Farbstopp: der Farbcode braucht sechs "
                  "Hexadezimalziffern"},
        ErrorCase{"StopShort", before({"--stop=F00@10"}),
                  "Argument 1 '--stop=F00@10' ist kein Farbstopp: der Farbcode braucht sechs "
                  "Hexadezimalziffern"},
        ErrorCase{"StopLong", before({"--stop", "FF00001"}),
                  "Argument 2 'FF00001' ist kein Farbstopp: der Farbcode braucht sechs "
                  "Hexadezimalziffern"},
        ErrorCase{"StopHash", before({"--stop", "#FF0000"}),
                  "Argument 2 '#FF0000' ist kein Farbstopp: der Farbcode braucht sechs "
                  "Hexadezimalziffern"},
        ErrorCase{"PositionNegative", before({"--stop", "FF0000@-5"}),
                  "Argument 2 'FF0000@-5' ist kein Farbstopp: die Position ist eine Zahl von 0 "
                  "bis 100"},
        ErrorCase{"PositionAbove100", before({"--stop", "FF0000@101"}),
                  "Argument 2 'FF0000@101' ist kein Farbstopp: die Position ist eine Zahl von "
                  "0 bis 100"},
        ErrorCase{"PositionJustAbove100", before({"--stop", "FF0000@100.01"}),
                  "Argument 2 'FF0000@100.01' ist kein Farbstopp: die Position ist eine Zahl "
                  "von 0 bis 100"},
        ErrorCase{"PositionText", before({"--stop", "FF0000@abc"}),
                  "Argument 2 'FF0000@abc' ist kein Farbstopp: die Position ist eine Zahl von "
                  "0 bis 100"},
        ErrorCase{"PositionEmpty", before({"--stop", "FF0000@"}),
                  "Argument 2 'FF0000@' ist kein Farbstopp: die Position ist eine Zahl von 0 "
                  "bis 100"},
        ErrorCase{"PositionHalfDecimal", before({"--stop", "FF0000@5."}),
                  "Argument 2 'FF0000@5.' ist kein Farbstopp: die Position ist eine Zahl von 0 "
                  "bis 100"},
        ErrorCase{"PositionExponent", before({"--stop", "FF0000@1e1"}),
                  "Argument 2 'FF0000@1e1' ist kein Farbstopp: die Position ist eine Zahl von "
                  "0 bis 100"},
        ErrorCase{"PositionCommaDecimal", before({"--stop", "FF0000@12,5"}),
                  "Argument 2 'FF0000@12,5' ist kein Farbstopp: die Position ist eine Zahl von "
                  "0 bis 100"},
        // Empty arguments count where the user typed them, and an empty value is no value.
        ErrorCase{"StopValueEmpty", before({"--stop", ""}),
                  "Argument 1 '--stop' braucht einen Farbcode"},
        ErrorCase{"SpaceValueEmpty", before({"--in", "", "--stop", "FF0000"}),
                  "Argument 1 '--in' braucht einen Farbraum: srgb, oklab oder oklch"},
        ErrorCase{"CountsEmptyArguments", before({"", "--in", "oklab", "", "--stop", "xyz"}),
                  "Argument 6 'xyz' ist kein Farbstopp: der Farbcode braucht sechs "
                  "Hexadezimalziffern"},
        ErrorCase{"SmoothTwice", before({"--smooth", "--in=oklab", "--smooth"}),
                  "Argument 3 '--smooth' steht ein zweites Mal da"},
        ErrorCase{"DitherTwice", before({"--dither", "--dither"}),
                  "Argument 2 '--dither' steht ein zweites Mal da"},
        ErrorCase{"SmoothWithValue", before({"--smooth=ja"}),
                  "Argument 1 '--smooth=ja' nimmt keinen Wert"}),
    test::CaseName());

// Each stop takes two arguments, --stop and a grey code, so count stops give twice as many
// arguments.
std::vector<std::string> stops(int count) {
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) {
    arguments.push_back("--stop");
    arguments.push_back("808080");
  }
  return arguments;
}

// 254 stops and the two codes give one stop per table entry; one more could never show.
TEST(JobOptionsLimitTest, TakesAtMost254Stops) {
  // 254 stops fill 508 arguments, and the four job arguments follow untouched.
  const JobOptions most = takeJobOptions(line(before(stops(254))));
  EXPECT_EQ(most.error, "");
  EXPECT_EQ(most.gradient.stops.size(), 254u);
  EXPECT_EQ(argumentsOf(most.arguments), kJob);

  const JobOptions tooMany = takeJobOptions(line(before(stops(255))));
  // The 255th --stop is argument 2 × 254 + 1 = 509, and the error names it.
  EXPECT_EQ(tooMany.error, "Argument 509 '--stop' ist ein Farbstopp zu viel: höchstens 254");
}

TEST(JobOptionsLimitTest, BeginsWithOptionLooksAtTheFirstArgumentOnly) {
  // Any argument starting with two dashes counts, even -- on its own. A single dash does not, and
  // an empty list gives false.
  EXPECT_TRUE(beginsWithOption(line({"--in", "oklab"})));
  EXPECT_TRUE(beginsWithOption(line({"--"})));
  EXPECT_FALSE(beginsWithOption(line({"-in", "oklab"})));
  EXPECT_FALSE(beginsWithOption(line({"FF0000", "--in", "oklab"})));
  EXPECT_FALSE(beginsWithOption(line({})));
}

}  // namespace
}  // namespace tintaro
