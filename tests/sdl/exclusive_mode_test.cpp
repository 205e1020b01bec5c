/*
 * Checks the bookkeeping that decides whether exclusive mode is held, driven by four flags set one
 * at a time. Each setter returns the change it caused, held() gives the present state, and Test()
 * also reports a past loss, once. The tests spell out event orders as plain setter calls, so they
 * need no window.
 */
#include "platform/sdl/exclusive_mode.h"

#include <gtest/gtest.h>

#include "platform/constants.h"

namespace huevane::platform::sdl {
namespace {

using Change = ExclusiveMode::Change;

ExclusiveMode Held() {
  ExclusiveMode mode;
  mode.SetShown(true);
  mode.SetFocused(true);
  mode.SetRequested(true);
  return mode;
}

TEST(ExclusiveMode, HeldOnlyWhenAskedForShownFocusedAndNotMinimised) {
  ExclusiveMode mode;
  // Failing here leaves no loss pending: once the mode is first held below, Test gives DD_OK
  // straight away.
  EXPECT_EQ(mode.Test(), status::kNoExclusiveMode);
  EXPECT_EQ(mode.SetRequested(true), Change::kNone);
  EXPECT_EQ(mode.SetShown(true), Change::kNone);
  EXPECT_EQ(mode.SetFocused(true), Change::kRegained);
  EXPECT_TRUE(mode.held());
  EXPECT_EQ(mode.Test(), DD_OK);
  EXPECT_EQ(mode.SetFocused(true), Change::kNone);  // a repeated focus event changes nothing
}

TEST(ExclusiveMode, EachWayOfLosingItIsALoss) {
  struct Case {
    const char* how;
    // A member pointer lets one loop body drive all four setters; value is the losing setting, and
    // its negation undoes it.
    Change (ExclusiveMode::*set)(bool);
    bool value;
  };
  const Case cases[] = {{"focus lost", &ExclusiveMode::SetFocused, false},
                        {"minimised", &ExclusiveMode::SetMinimised, true},
                        {"hidden", &ExclusiveMode::SetShown, false},
                        {"normal level", &ExclusiveMode::SetRequested, false}};
  for (const auto& c : cases) {
    ExclusiveMode mode = Held();
    EXPECT_EQ((mode.*c.set)(c.value), Change::kLost) << c.how;
    EXPECT_FALSE(mode.held()) << c.how;
    EXPECT_EQ(mode.Test(), status::kNoExclusiveMode) << c.how;
    EXPECT_EQ((mode.*c.set)(!c.value), Change::kRegained) << c.how;
  }
}

TEST(ExclusiveMode, ALossIsReportedOnceEvenWhenTheModeCameBackBeforeTheTest) {
  ExclusiveMode mode = Held();
  mode.SetFocused(false);
  mode.SetFocused(true);
  EXPECT_TRUE(mode.held());
  EXPECT_EQ(mode.Test(), status::kNoExclusiveMode);
  // Test is not a pure query: the call above used up the pending loss.
  EXPECT_EQ(mode.Test(), DD_OK);
  // Two losses in a row before the test are one unreported loss.
  mode.SetMinimised(true);
  mode.SetMinimised(false);
  mode.SetFocused(false);
  mode.SetFocused(true);
  EXPECT_EQ(mode.Test(), status::kNoExclusiveMode);
  EXPECT_EQ(mode.Test(), DD_OK);
}

TEST(ExclusiveMode, ARestoreSettlesAnUnreportedLoss) {
  ExclusiveMode mode = Held();
  mode.SetFocused(false);
  mode.SetFocused(true);
  // Drops the pending loss without a Test call having reported it.
  mode.ClearLoss();
  EXPECT_EQ(mode.Test(), DD_OK);
}

}  // namespace
}  // namespace huevane::platform::sdl
