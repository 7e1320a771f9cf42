/*
 * Checks the Application and Form pair that runs user actions. Application keeps the title, the
 * help and settings paths, the message sink and a terminate flag. Its dispatch runs an action and
 * turns any exception into one report under the window's caption, shaped by errorReportText and
 * counted in errorReportsShown. A Form starts hidden and passes change handler errors to the
 * caller until it has been shown, then reports them. close runs onClose, and on failure reports
 * the error before asking onCloseFailed; a successful close hides the form and terminates the
 * application. Buttons run their click only when enabled.
 */
#include "platform/controls/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "support/bare_form.h"
#include "support/case_name.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a test::BareForm from a two-argument command line; the tests use its application, form
// and scripted messages.
struct Harness : test::BareForm {
  Harness() : BareForm(CommandLine({"tintaro", "a"})) {}
};

// The application shows no window of its own: the main window's creation handler shows it,
// once, as the start-up tests of the window see.
TEST(ApplicationTest, StartsWithoutWindowSystemAndNotTerminated) {
  test::ScriptedMessages messages;
  // paramStr(1) is expected to read "x", so the empty argument before it is not counted.
  Application application(messages, CommandLine({"tintaro", "", "x"}));
  EXPECT_FALSE(application.terminated());
  EXPECT_EQ(application.dialogs(), nullptr);
  EXPECT_EQ(application.helpViewer(), nullptr);
  EXPECT_EQ(application.title(), "");
  EXPECT_EQ(application.helpFile(), "");
  EXPECT_EQ(application.settingsFile(), "");
  EXPECT_EQ(application.errorReportsShown(), 0);
  EXPECT_EQ(application.commandLine().paramStr(1), "x");
  // The addresses match, so the application refers to the caller's message sink rather than a
  // copy.
  EXPECT_EQ(&application.messages(), &messages);
}

TEST(ApplicationTest, KeepsSettingsAndTerminateRequest) {
  test::ScriptedMessages messages;
  Application application(messages, CommandLine{});
  application.setTitle("Titel");
  application.setHelpFile("hilfe.hlp");
  application.setSettingsFile("/home/a/.config/Tintaro.reg");
  application.terminate();
  EXPECT_EQ(application.title(), "Titel");
  EXPECT_EQ(application.helpFile(), "hilfe.hlp");
  EXPECT_EQ(application.settingsFile(), "/home/a/.config/Tintaro.reg");
  EXPECT_TRUE(application.terminated());
}

TEST(ApplicationTest, DispatchRunsActionAndReportsNothingWithoutError) {
  Harness h;
  int runs = 0;
  h.application.dispatch([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_THAT(h.messages.reports, IsEmpty());
  EXPECT_EQ(h.application.errorReportsShown(), 0);
}

struct DispatchCase {
  const char* name;
  std::function<void()> raise;
  const char* reportText;
};

class DispatchErrorTest : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchErrorTest, ReportsUnderTitleAndStopsTheAction) {
  Harness h;
  bool ranOn = false;
  // dispatch must absorb the exception, and ranOn staying false shows the action stopped at the
  // throw.
  EXPECT_NO_THROW(h.application.dispatch([&] {
    GetParam().raise();
    ranOn = true;
  }));
  EXPECT_FALSE(ranOn);
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  EXPECT_EQ(h.messages.reports[0].text, GetParam().reportText);
  EXPECT_EQ(h.application.errorReportsShown(), 1);
  // Dispatched errors go to reports only, never to an error box.
  EXPECT_THAT(h.messages.errorBoxes, IsEmpty());
}

// std::bad_alloc is reported with the German out-of-resources text, which already ends in its
// stop. Another std exception is shown with its own what() text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchErrorTest,
    ::testing::Values(
        DispatchCase{"ConvertGetsFullStop", [] { throw ConvertError::notAnInteger("abc"); },
                     "'abc' ist kein gültiger Integerwert."},
        DispatchCase{"FileCreateGetsFullStop", [] { throw FileCreateError("x.js"); },
                     "Datei x.js kann nicht erstellt werden."},
        DispatchCase{"OutOfResourcesKeepsItsStop", [] { throw OutOfResourcesError(); },
                     "Systemressourcen erschöpft."},
        DispatchCase{"BadAllocInGerman", [] { throw std::bad_alloc(); },
                     "Systemressourcen erschöpft."},
        DispatchCase{"OtherErrorAsItSays", [] { throw std::runtime_error("kaputt!"); }, "kaputt!"}),
    test::CaseName());

// Each failing dispatch adds a report, so the count grows to 2 over two dispatches.
TEST(ApplicationTest, EachDispatchedErrorIsReportedAndCounted) {
  Harness h;
  h.application.dispatch([] { throw StreamWriteError(); });
  h.application.dispatch([] { throw ZeroDivideError(); });
  ASSERT_EQ(h.messages.reports.size(), 2u);
  EXPECT_EQ(h.messages.reports[0].text, "Stream-Write-Fehler.");
  EXPECT_EQ(h.messages.reports[1].text, "Gleitkommadivision durch Null.");
  EXPECT_EQ(h.application.errorReportsShown(), 2);
}

TEST(ApplicationTest, ShowExceptionReportsDirectly) {
  Harness h;
  // showException reports without running any action, and the quoted text appears unchanged inside
  // the message.
  h.application.showException(ConvertError::notAnInteger("$0056x412"));
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  EXPECT_EQ(h.messages.reports[0].text, "'$0056x412' ist kein gültiger Integerwert.");
}

// The report's text stays exactly the message; the system's reason travels beside it.
TEST(ApplicationTest, ShowExceptionPassesTheSystemsReasonBesideTheText) {
  Harness h;
  // The optional errno argument becomes systemReason through systemErrorText. Without it,
  // systemReason stays empty and the text is the same either way.
  h.application.showException(FileCreateError("/x/a.jpg", EACCES));
  h.application.showException(StreamWriteError(ENOSPC));
  h.application.showException(FileCreateError("/x/b.jpg"));
  ASSERT_EQ(h.messages.reports.size(), 3u);
  EXPECT_EQ(h.messages.reports[0].text, "Datei /x/a.jpg kann nicht erstellt werden.");
  EXPECT_EQ(h.messages.reports[0].systemReason, "Keine Berechtigung");
  EXPECT_EQ(h.messages.reports[1].text, "Stream-Write-Fehler.");
  EXPECT_EQ(h.messages.reports[1].systemReason,
            "Auf dem Gerät ist kein Speicherplatz mehr verfügbar");
  EXPECT_EQ(h.messages.reports[2].text, "Datei /x/b.jpg kann nicht erstellt werden.");
  EXPECT_EQ(h.messages.reports[2].systemReason, "");
}

TEST(FormTest, StartsHiddenAndShowCallsViewOnce) {
  Harness h;
  EXPECT_FALSE(h.form.visible());
  EXPECT_FALSE(h.form.everShown());
  int shown = 0;
  h.form.setOnShow([&] { ++shown; });
  h.form.show();
  EXPECT_TRUE(h.form.visible());
  EXPECT_TRUE(h.form.everShown());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(&h.form.application(), &h.application);
}

TEST(FormTest, ChangeHandlerErrorGoesToCallerBeforeShow) {
  Harness h;
  std::vector<std::string> steps;
  // Before the form has been shown, the error must escape runChangeHandler with no report.
  try {
    h.form.runChangeHandler([&] {
      steps.push_back("handler");
      throw ConvertError::notAnInteger("z");
    });
    FAIL() << "the handler's error did not reach the caller";
  } catch (const ConvertError& error) {
    EXPECT_STREQ(error.what(), "'z' ist kein gültiger Integerwert");
  }
  EXPECT_THAT(steps, ElementsAre("handler"));
  EXPECT_THAT(h.messages.reports, IsEmpty());
}

TEST(FormTest, ChangeHandlerErrorIsReportedAfterShow) {
  Harness h;
  h.form.show();
  EXPECT_NO_THROW(h.form.runChangeHandler([] { throw ConvertError::notAnInteger("z"); }));
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].caption, "Tintaro - Farbverlaufsrechner");
  EXPECT_EQ(h.messages.reports[0].text, "'z' ist kein gültiger Integerwert.");
}

TEST(FormTest, ChangeHandlerRunsOnceEitherWayAndEmptyHandlerIsSkipped) {
  Harness h;
  int runs = 0;
  h.form.runChangeHandler([&] { ++runs; });
  // An empty std::function is skipped rather than called, both before and after show.
  h.form.runChangeHandler({});
  h.form.show();
  h.form.runChangeHandler([&] { ++runs; });
  h.form.runChangeHandler({});
  EXPECT_EQ(runs, 2);
  EXPECT_THAT(h.messages.reports, IsEmpty());
}

// The close handler decides: when it fails, the error is reported and the form stays open
// for another try; when it succeeds, the form hides and the application ends.
TEST(FormTest, CloseRunsTheHandlerAndStaysOpenWhenItFails) {
  Harness h;
  h.form.show();
  int hidden = 0;
  h.form.setOnHide([&] { ++hidden; });
  int attempts = 0;
  // Only the first attempt throws, so the second close succeeds.
  h.form.onClose = [&] {
    if (++attempts == 1) {
      throw RegistryError::cannotSetData("Color_1");
    }
  };
  // close returns false while the form stays open, and the hide handler is not run.
  EXPECT_FALSE(h.form.close());
  EXPECT_TRUE(h.form.visible());
  EXPECT_FALSE(h.application.terminated());
  EXPECT_EQ(hidden, 0);
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].text, "Konnte Daten für 'Color_1' nicht setzen.");

  EXPECT_TRUE(h.form.close());
  EXPECT_EQ(attempts, 2);
  EXPECT_FALSE(h.form.visible());
  EXPECT_TRUE(h.application.terminated());
  EXPECT_EQ(hidden, 1);
}

// After a failed close handler the form asks its owner whether to close all the same, after
// the error report; a close that succeeds asks nothing.
TEST(FormTest, AFailedCloseClosesAllTheSameOnlyWhenTheOwnerSaysSo) {
  for (const bool closeAnyway : {false, true}) {
    SCOPED_TRACE(closeAnyway ? "close anyway" : "stay open");
    Harness h;
    h.form.show();
    std::vector<std::string> order;
    h.form.onClose = [&] {
      order.push_back("handler");
      throw RegistryError::cannotSetData("Color_1");
    };
    h.form.onCloseFailed = [&] {
      // Records whether the report had already been made when the owner was asked, which proves
      // the order.
      order.push_back(h.messages.reports.size() == 1 ? "asked after the report" : "asked");
      return closeAnyway;
    };
    EXPECT_EQ(h.form.close(), closeAnyway);
    EXPECT_EQ(h.form.visible(), !closeAnyway);
    EXPECT_EQ(h.application.terminated(), closeAnyway);
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "asked after the report"}));
  }
  // onClose is left unset here, so the close cannot fail and onCloseFailed must never be called.
  Harness h;
  h.form.show();
  h.form.onCloseFailed = [] {
    ADD_FAILURE() << "asked although the close handler did not fail";
    return false;
  };
  EXPECT_TRUE(h.form.close());
}

// The parameter is the button's enabled state.
class ButtonClickTest : public ::testing::TestWithParam<bool> {};

// A button click is a user action: it runs only on an enabled button and is dispatched.
TEST_P(ButtonClickTest, RunsOnlyWhenEnabledAndReportsErrors) {
  Harness h;
  Button button(h.form);
  button.setEnabled(GetParam());
  int runs = 0;
  button.onClick = [&] {
    ++runs;
    throw FileCreateError("b.bmp");
  };
  // An enabled click runs through dispatch, so its error becomes a report instead of escaping. A
  // disabled click runs nothing.
  EXPECT_NO_THROW(button.click());
  EXPECT_EQ(runs, GetParam() ? 1 : 0);
  if (GetParam()) {
    ASSERT_EQ(h.messages.reports.size(), 1u);
    EXPECT_EQ(h.messages.reports[0].text, "Datei b.bmp kann nicht erstellt werden.");
  } else {
    EXPECT_THAT(h.messages.reports, IsEmpty());
  }
}

// Names the two instances after the enabled state.
INSTANTIATE_TEST_SUITE_P(State, ButtonClickTest, ::testing::Values(true, false),
                         [](const auto& row) {
                           return std::string(row.param ? "Enabled" : "Disabled");
                         });

}  // namespace
}  // namespace tintaro
