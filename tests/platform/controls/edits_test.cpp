/*
 * Tests TextEdit and SpinEdit. A typed suite runs the shared change-handler rules on both kinds,
 * each built through its EditKind factory. A handler error reaches the caller of setText while the
 * form has never been shown, and is reported as a message once it has been shown or when the user
 * typed. Parameter tables check how SpinEdit reads its text into a value without clamping, and how
 * setValue, focusLeave and stepBy clamp the number and rewrite the text.
 */
#include "platform/controls/edits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "support/bare_form.h"
#include "support/case_name.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both kinds of edit share the change-handler rules; each kind says how it is made.
template <typename T>
struct EditKind;

template <>
struct EditKind<TextEdit> {
  static std::unique_ptr<TextEdit> make(Form& form) {
    // Starts with text "7" and a maximum length of 6.
    return std::make_unique<TextEdit>(form, "7", 6);
  }
};

template <>
struct EditKind<SpinEdit> {
  static std::unique_ptr<SpinEdit> make(Form& form) {
    // Range 1 to 99, starting at 7. Both kinds therefore begin with the text "7", which
    // SameTextRunsNothing relies on.
    return std::make_unique<SpinEdit>(form, 1, 99, 7);
  }
};

template <typename T>
class EditChangeTest : public ::testing::Test {
 protected:
  test::BareForm h;
  // h is declared first, so it is built before this initializer needs h.form.
  std::unique_ptr<T> control = EditKind<T>::make(h.form);
};

using EditKinds = ::testing::Types<TextEdit, SpinEdit>;
TYPED_TEST_SUITE(EditChangeTest, EditKinds);

TYPED_TEST(EditChangeTest, ChangeRunsHandlerOnceWithNewTextInPlace) {
  auto& edit = *this->control;
  std::vector<std::string> seen;
  edit.onChange = [&] { seen.push_back(edit.text()); };
  // The handler sees "12", so the text is stored before onChange runs, once per differing write.
  edit.setText("12");
  EXPECT_THAT(seen, ElementsAre("12"));
  edit.setText("13");
  EXPECT_THAT(seen, ElementsAre("12", "13"));
}

TYPED_TEST(EditChangeTest, SameTextRunsNothing) {
  auto& edit = *this->control;
  int runs = 0;
  int viewUpdates = 0;
  edit.onChange = [&] { ++runs; };
  edit.setViewUpdate([&] { ++viewUpdates; });
  // Writing the text already shown calls neither onChange nor the view update.
  edit.setText("7");
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(viewUpdates, 0);
  EXPECT_EQ(edit.text(), "7");
}

TYPED_TEST(EditChangeTest, HandlerErrorGoesToWriterWhileFormNeverShown) {
  auto& edit = *this->control;
  // ConvertError thrown by the handler leaves setText uncaught, yet the new text is already in
  // place and nothing is reported.
  edit.onChange = [] { throw ConvertError::notAnInteger("q"); };
  try {
    edit.setText("12");
    FAIL() << "the handler's error did not reach the writer";
  } catch (const ConvertError& error) {
    EXPECT_STREQ(error.what(), "'q' ist kein gültiger Integerwert");
  }
  EXPECT_EQ(edit.text(), "12");
  EXPECT_THAT(this->h.messages.reports, IsEmpty());
  EXPECT_EQ(this->h.application.errorReportsShown(), 0);
}

TYPED_TEST(EditChangeTest, HandlerErrorIsReportedOnceFormWasShown) {
  auto& edit = *this->control;
  edit.onChange = [] { throw ConvertError::notAnInteger("q"); };
  // After show, setText catches the handler's error and turns it into a report instead of
  // throwing.
  this->h.form.show();
  EXPECT_NO_THROW(edit.setText("12"));
  EXPECT_EQ(edit.text(), "12");
  ASSERT_EQ(this->h.messages.reports.size(), 1u);
  EXPECT_EQ(this->h.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  // The report adds a full stop to the error's what() text and uses the caption seen on the line
  // above. errorReportsShown counts each report.
  EXPECT_EQ(this->h.messages.reports[0].text, "'q' ist kein gültiger Integerwert.");
  EXPECT_EQ(this->h.application.errorReportsShown(), 1);
}

// The user's typing is dispatched like any user action, so its error is reported even before
// the form is shown.
TYPED_TEST(EditChangeTest, UserEditReportsHandlerError) {
  auto& edit = *this->control;
  edit.onChange = [] { throw ZeroDivideError(); };
  // userSetText reports the error just as a shown form would.
  EXPECT_NO_THROW(edit.userSetText("12"));
  EXPECT_EQ(edit.text(), "12");
  ASSERT_EQ(this->h.messages.reports.size(), 1u);
  EXPECT_EQ(this->h.messages.reports[0].text, "Gleitkommadivision durch Null.");
}

// maxLength stays 6, but a write from the program keeps all 7 characters and still runs the
// handler once.
TEST(TextEditTest, ProgramWriteIsNotShortenedToMaxLength) {
  test::BareForm h;
  TextEdit edit(h.form, "000000", 6);
  std::vector<std::string> seen;
  edit.onChange = [&] { seen.push_back(edit.text()); };
  edit.setText("1234567");
  EXPECT_EQ(edit.text(), "1234567");
  EXPECT_EQ(edit.maxLength(), 6);
  EXPECT_THAT(seen, ElementsAre("1234567"));
}

// Row for value(): a range, the text written, and the value value() must return.
struct ValueCase {
  const char* name;
  std::int32_t minValue;
  std::int32_t maxValue;
  const char* text;
  std::int32_t value;
};

class SpinEditValueTest : public ::testing::TestWithParam<ValueCase> {};

// value() parses the text as it stands. A number outside the range comes back unchanged, and
// anything unparsable gives minValue.
TEST_P(SpinEditValueTest, ReadsTextStrictlyWithoutClamping) {
  const auto& c = GetParam();
  test::BareForm h;
  // Starting at minValue gives the unparsable rows their expected fallback.
  SpinEdit edit(h.form, c.minValue, c.maxValue, c.minValue);
  edit.setText(c.text);
  EXPECT_EQ(edit.value(), c.value);
  EXPECT_EQ(edit.text(), c.text);
}

// Leading spaces are accepted, so " 25" reads 25, while a trailing space makes "25 " read as min
// 3. "$10" is hexadecimal 16. "2147483648" is one past the largest 32-bit int, so it reads as min
// 1.
INSTANTIATE_TEST_SUITE_P(Cases, SpinEditValueTest,
                         ::testing::Values(ValueCase{"InRange", 3, 256, "100", 100},
                                           ValueCase{"AboveMaxNotClamped", 3, 256, "300", 300},
                                           ValueCase{"BelowMinNotClamped", 3, 256, "-5", -5},
                                           ValueCase{"NotANumberIsMin", 3, 9999, "abc", 3},
                                           ValueCase{"EmptyIsMin", 1, 99999, "", 1},
                                           ValueCase{"LeadingSpacesConvert", 3, 256, " 25", 25},
                                           ValueCase{"TrailingSpaceIsMin", 3, 256, "25 ", 3},
                                           ValueCase{"HexConverts", 3, 9999, "$10", 16},
                                           ValueCase{"TooLargeForIntIsMin", 1, 9999, "2147483648",
                                                     1}),
                         test::CaseName());

// The starting value is written as decimal text, and the range is kept as given.
TEST(SpinEditTest, CreationValueIsShownInDecimal) {
  test::BareForm h;
  SpinEdit edit(h.form, 3, 9999, 220);
  EXPECT_EQ(edit.text(), "220");
  EXPECT_EQ(edit.value(), 220);
  EXPECT_EQ(edit.minValue(), 3);
  EXPECT_EQ(edit.maxValue(), 9999);
}

// write acts on the edit, expectedText is its text afterwards, and handlerRuns is how often
// onChange must fire.
struct WriteCase {
  const char* name;
  std::int32_t minValue;
  std::int32_t maxValue;
  const char* startText;
  std::function<void(SpinEdit&)> write;
  const char* expectedText;
  int handlerRuns;
};

class SpinEditWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SpinEditWriteTest, WritesExpectedTextAndRunsHandlerOnlyOnChange) {
  const auto& c = GetParam();
  test::BareForm h;
  SpinEdit edit(h.form, c.minValue, c.maxValue, c.minValue);
  // The start text is written before onChange is attached, so setting up adds no run.
  edit.setText(c.startText);
  std::vector<std::string> seen;
  edit.onChange = [&] { seen.push_back(edit.text()); };
  c.write(edit);
  EXPECT_EQ(edit.text(), c.expectedText);
  ASSERT_EQ(static_cast<int>(seen.size()), c.handlerRuns);
  for (const auto& text : seen) {
    // Every run sees the final text, so each action stores its result in a single write.
    EXPECT_EQ(text, c.expectedText);
  }
  EXPECT_THAT(h.messages.reports, IsEmpty());
}

// setValue takes a 64-bit value, so numbers past the 32-bit range are clamped to the maximum
// rather than cut off.
void setValue(SpinEdit& edit, std::int64_t value) {
  edit.setValue(value);
}

// The handler runs only when the text changes. setValue(25) on " 25" rewrites it to "25" and runs
// once, though the value is the same. focusLeave clamps "$FFF" (4095) down to 256 but leaves
// "abc", "" and an in-range " 25" untouched. stepBy reads "abc" as min 3 and steps to 4; from
// "300" both directions give 256; at a bound the text stays the same, so nothing runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinEditWriteTest,
    ::testing::Values(
        WriteCase{"SetValueInRange", 3, 256, "25", [](SpinEdit& e) { setValue(e, 100); }, "100", 1},
        WriteCase{"SetValueBelowMinClamps", 1, 9999, "5", [](SpinEdit& e) { setValue(e, 0); }, "1",
                  1},
        WriteCase{"SetValueAboveMaxClamps", 1, 99999, "5", [](SpinEdit& e) { setValue(e, 100000); },
                  "99999", 1},
        WriteCase{"SetValueBeyondInt32Clamps", 1, 9999, "5",
                  [](SpinEdit& e) { setValue(e, 5000000000); }, "9999", 1},
        WriteCase{"SetValueSameRunsNothing", 3, 256, "25", [](SpinEdit& e) { setValue(e, 25); },
                  "25", 0},
        WriteCase{"SetValueRewritesSpacedText", 3, 256, " 25", [](SpinEdit& e) { setValue(e, 25); },
                  "25", 1},
        WriteCase{"FocusLeaveClampsAboveMax", 3, 256, "300", [](SpinEdit& e) { e.focusLeave(); },
                  "256", 1},
        WriteCase{"FocusLeaveClampsBelowMin", 3, 256, "2", [](SpinEdit& e) { e.focusLeave(); }, "3",
                  1},
        WriteCase{"FocusLeaveClampsHex", 3, 256, "$FFF", [](SpinEdit& e) { e.focusLeave(); }, "256",
                  1},
        WriteCase{"FocusLeaveKeepsNonNumber", 3, 256, "abc", [](SpinEdit& e) { e.focusLeave(); },
                  "abc", 0},
        WriteCase{"FocusLeaveKeepsEmpty", 1, 99999, "", [](SpinEdit& e) { e.focusLeave(); }, "", 0},
        WriteCase{"FocusLeaveKeepsInRange", 3, 256, " 25", [](SpinEdit& e) { e.focusLeave(); },
                  " 25", 0},
        WriteCase{"StepUp", 3, 256, "25", [](SpinEdit& e) { e.stepBy(1); }, "26", 1},
        WriteCase{"StepDown", 3, 256, "25", [](SpinEdit& e) { e.stepBy(-1); }, "24", 1},
        WriteCase{"StepUpAtMaxStays", 3, 256, "256", [](SpinEdit& e) { e.stepBy(1); }, "256", 0},
        WriteCase{"StepDownAtMinStays", 3, 256, "3", [](SpinEdit& e) { e.stepBy(-1); }, "3", 0},
        WriteCase{"StepUpFromNonNumberStartsAtMin", 3, 256, "abc", [](SpinEdit& e) { e.stepBy(1); },
                  "4", 1},
        WriteCase{"StepUpFromAboveMaxClamps", 3, 256, "300", [](SpinEdit& e) { e.stepBy(1); },
                  "256", 1},
        WriteCase{"StepDownFromAboveMaxClamps", 3, 256, "300", [](SpinEdit& e) { e.stepBy(-1); },
                  "256", 1}),
    test::CaseName());

}  // namespace
}  // namespace tintaro
