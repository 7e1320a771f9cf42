/*
 * Checks how a memo turns its lines into one text and back. text() ends every line with CR LF, and
 * setText() splits at CR LF, LF or a lone CR. clear() and append() edit the lines and each asks
 * the view for an update. Every test builds a fresh Harness, so each memo belongs to a form of its
 * own.
 */
#include "platform/controls/memo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "support/case_name.h"
#include "support/scripted_messages.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Members are built in declaration order: the application takes the scripted messages and the form
// takes the application. Reordering them would hand a constructor a member that is not yet built.
struct Harness {
  test::ScriptedMessages messages;
  Application application{messages, CommandLine{}};
  Form form{application};
};

struct TextCase {
  const char* name;
  std::vector<std::string> lines;
  const char* text;
};

class MemoTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MemoTextTest, EndsEveryLineWithCrLf) {
  Harness h;
  // The expected text has one CR LF for each line, including the last. So {"a", "", "b"} gives
  // "a\r\n\r\nb\r\n", and no lines give an empty text rather than a lone break.
  Memo memo(h.form, GetParam().lines);
  EXPECT_EQ(memo.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoTextTest,
    ::testing::Values(TextCase{"NoLines", {}, ""}, TextCase{"OneLine", {"Memo1"}, "Memo1\r\n"},
                      TextCase{"OneEmptyLine", {""}, "\r\n"},
                      TextCase{"SeveralLines", {"a", "", "b"}, "a\r\n\r\nb\r\n"}),
    test::CaseName());

struct SplitCase {
  const char* name;
  const char* text;
  std::vector<std::string> lines;
};

class MemoSetTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(MemoSetTextTest, SplitsAtEveryKindOfLineBreak) {
  Harness h;
  // The memo starts with two lines so that every case shows setText replaces the lines rather than
  // adding to them. The "Empty" case expects none to be left.
  Memo memo(h.form, {"alt", "alt"});
  memo.setText(GetParam().text);
  EXPECT_THAT(memo.lines(), ElementsAreArray(GetParam().lines));
}

// A break that ends the text adds no empty last line, so "a\n" gives one line, while "\r\n" alone
// gives one empty line. CR followed by LF is a single break, but LF then CR, and CR then CR LF,
// each count as two breaks with an empty line between.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoSetTextTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"NoBreak", "abc", {"abc"}},
                      SplitCase{"CrLf", "a\r\nb", {"a", "b"}}, SplitCase{"Lf", "a\nb", {"a", "b"}},
                      SplitCase{"Cr", "a\rb", {"a", "b"}},
                      SplitCase{"FinalBreakEndsLastLine", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"FinalLfEndsLastLine", "a\n", {"a"}},
                      SplitCase{"FinalCrEndsLastLine", "a\r", {"a"}},
                      SplitCase{"OnlyBreak", "\r\n", {""}},
                      SplitCase{"EmptyLineBetween", "a\r\n\r\nb", {"a", "", "b"}},
                      SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"CrCrLfIsTwoBreaks", "a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}}),
    test::CaseName());

TEST(MemoTest, SetTextOfTextKeepsTheLines) {
  Harness h;
  Memo memo(h.form, {"var Colors = new Array(", "", "\"#000000\");"});
  const std::vector<std::string> before = memo.lines();
  // The text ends in CR LF, which setText takes as the end of the last line. So the empty middle
  // line and the quoted characters come back unchanged.
  memo.setText(memo.text());
  EXPECT_EQ(memo.lines(), before);
}

TEST(MemoTest, ClearAndAppendChangeTheLines) {
  Harness h;
  Memo memo(h.form, {"Memo1"});
  int viewUpdates = 0;
  // The counter shows that clear and each of the two appends ask for one view update, three in
  // all.
  memo.setViewUpdate([&] { ++viewUpdates; });
  memo.clear();
  EXPECT_THAT(memo.lines(), IsEmpty());
  EXPECT_EQ(memo.text(), "");
  memo.append("eins");
  memo.append("zwei");
  EXPECT_THAT(memo.lines(), ElementsAre("eins", "zwei"));
  EXPECT_EQ(memo.text(), "eins\r\nzwei\r\n");
  EXPECT_EQ(viewUpdates, 3);
}

}  // namespace
}  // namespace tintaro
