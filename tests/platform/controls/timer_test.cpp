/*
 * Tests that a timer registers with its form, calls onTimer on tick() only while enabled, and asks
 * for a view update only when its enabled state really changes. Errors from the handler are caught
 * and shown as a report instead of leaving tick().
 */
#include "platform/controls/timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "support/bare_form.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;

TEST(TimerTest, TicksOnlyWhileEnabledAndTellsTheViewOfEachSwitch) {
  test::BareForm h;
  Timer timer(h.form, 100);
  EXPECT_THAT(h.form.timers(), ElementsAre(&timer));
  int ticks = 0;
  int updates = 0;
  timer.onTimer = [&] { ++ticks; };
  timer.setViewUpdate([&] { ++updates; });
  timer.tick();
  EXPECT_EQ(ticks, 0);
  timer.setEnabled(true);
  // The repeated write changes nothing, so the two updates counted at the end come from switching
  // on and switching off.
  timer.setEnabled(true);
  timer.tick();
  EXPECT_EQ(ticks, 1);
  timer.setEnabled(false);
  timer.tick();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(updates, 2);
}

TEST(TimerTest, TickErrorIsReported) {
  test::BareForm h;
  Timer timer(h.form, 100);
  // The error is caught inside tick() and becomes one report.
  timer.onTimer = [] { throw OutOfResourcesError(); };
  timer.setEnabled(true);
  EXPECT_NO_THROW(timer.tick());
  ASSERT_EQ(h.messages.reports.size(), 1u);
  EXPECT_EQ(h.messages.reports[0].text, "Systemressourcen erschöpft.");
}

}  // namespace
}  // namespace tintaro
