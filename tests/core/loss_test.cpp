// Losing exclusive mode loses every surface until the restore, and the
// program sees every loss, however briefly the mode was away.
#include <gtest/gtest.h>

#include "platform/constants.h"
#include "tests/core/screen_fixture.h"

namespace huevane::core_testing {
namespace {

using core::BackendEvent;

void LoseAndYield(Program& p, bool backBeforeTheProgramLooks) {
  p.screen().held = false;
  p.backend->Queue(BackendEvent::Of(BackendEvent::Kind::kExclusiveLost));
  p.window->YieldToEvents();
  if (backBeforeTheProgramLooks) p.screen().held = true;
}

TEST(Loss, EverySurfaceIsLostUntilRestoredAfterTheModeCameBack) {
  Program p;
  Recorded recorded;
  InWindow(p, recorded, [&] {
    p.StartUp();
    p.Pass();
    LoseAndYield(p, false);
    EXPECT_EQ(p.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
    EXPECT_EQ(p.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
    SurfaceDesc desc;
    const struct {
      const char* what;
      std::function<void()> call;
    } calls[] = {
        {"BltFast",
         [&] {
           p.back->BltFast(0, 0, p.picture, {0, 0, 640, 480}, DDBLTFAST_WAIT);
         }},
        {"Flip", [&] { p.primary->Flip(nullptr, DDFLIP_WAIT); }},
        {"GetSurfaceDesc", [&] { p.back->GetSurfaceDesc(desc); }},
        {"GetAttachedSurface",
         [&] {
           p.primary->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0});
         }},
    };
    for (const auto& c : calls) EXPECT_EQ(StatusOf(c.call), status::kSurfaceLost) << c.what;
    // The frame loop installs a palette on every pass, also while lost: it
    // is kept for the restore.
    p.Pass(5);
    EXPECT_NE(p.screen().colours, Colours(5));

    p.screen().held = true;
    EXPECT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
    EXPECT_EQ(StatusOf([&] { p.back->GetSurfaceDesc(desc); }), status::kSurfaceLost)
        << "the mode's return alone does not restore surfaces";
    p.directDraw->RestoreAllSurfaces();
    EXPECT_EQ(p.screen().colours, Colours(5)) << "the kept colours come back with the surfaces";
    p.LoadPicture(8);
    p.Pass(5);
    EXPECT_EQ(p.screen().front, 8);
    EXPECT_EQ(p.screen().calls.back(), "Flip(repaintAll)");
  });
}

// Several losses and returns before the program looks: one report, one
// restore.
TEST(Loss, LossesThatCameAndWentUnseenAreReportedOnce) {
  Program p;
  Recorded recorded;
  InWindow(p, recorded, [&] {
    p.StartUp();
    for (int i = 0; i < 3; ++i) LoseAndYield(p, true);
    EXPECT_EQ(p.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
    EXPECT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
    p.directDraw->RestoreAllSurfaces();
    EXPECT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
    EXPECT_EQ(p.screen().Count("RestoreSurfaces"), 1);
  });
}

// Some screens give the mode back with the surfaces still lost, and say so
// only when asked (DirectDraw under Wine).
TEST(Loss, SurfacesTheScreenFindsLostAreALoss) {
  Program p;
  p.StartUp();
  p.screen().surfacesLost = true;
  EXPECT_EQ(p.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
  EXPECT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
  p.directDraw->RestoreAllSurfaces();
  EXPECT_FALSE(p.screen().surfacesLost);
  EXPECT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
}

// A restore that fails leaves the loss to be reported again, so that the
// program tries another.
TEST(Loss, AFailedRestoreIsFollowedByAnother) {
  Program p;
  p.StartUp();
  p.screen().held = false;
  EXPECT_EQ(StatusOf([&] { p.directDraw->RestoreAllSurfaces(); }), status::kNoExclusiveMode)
      << "a restore while the mode is away";
  p.screen().held = true;
  p.screen().surfacesLost = true;
  ASSERT_NE(p.directDraw->TestCooperativeLevel(), DD_OK);
  ASSERT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
  p.screen().failing["RestoreSurfaces"] = status::kGeneric;
  EXPECT_EQ(StatusOf([&] { p.directDraw->RestoreAllSurfaces(); }), status::kGeneric);
  p.screen().failing.clear();
  EXPECT_EQ(p.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
  EXPECT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
  p.directDraw->RestoreAllSurfaces();
  EXPECT_EQ(p.screen().Count("RestoreSurfaces"), 2);
  EXPECT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
}

// A screen that refuses a call because its surfaces are lost reports a loss.
TEST(Loss, AScreenCallFailingAsLostIsALoss) {
  Program p;
  p.StartUp();
  p.Pass();
  p.screen().failing["SetColours"] = status::kSurfaceLost;
  EXPECT_NO_THROW(p.primary->SetPalette(
      p.directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, Colours(3))));
  p.screen().failing.clear();
  EXPECT_EQ(p.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
  EXPECT_EQ(p.directDraw->TestCooperativeLevel(), DD_OK);
  p.directDraw->RestoreAllSurfaces();
  EXPECT_EQ(p.screen().colours, Colours(3));
}

}  // namespace
}  // namespace huevane::core_testing
