// Losing exclusive mode loses every surface until RestoreAllSurfaces,
// headless: the window system's events are pushed as it would send them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/sdl/chain.h"
#include "tests/sdl/headless.h"
#include "tests/sdl/in_window.h"

namespace huevane::platform::sdl::testing {
namespace {

using Loss = Headless;

bool Blank(const std::shared_ptr<DirectDrawSurface7>& s) {
  const auto& p = Pixels(s).pixels;
  return std::all_of(p.begin(), p.end(), [](std::uint8_t v) { return v == 0; });
}

TEST_F(Loss, EverySurfaceIsLostUntilRestoredAfterTheModeCameBack) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, 640, 480, [](std::uint32_t x, std::uint32_t) {
      return static_cast<std::uint8_t>(x | 1);
    });
    auto palette = c.directDraw->CreatePalette(DDPCAPS_8BIT, DistinctColours());
    DrawFrame(c, picture, DistinctColours());

    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    window.DoEvents();
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);  // still lost

    const Rect all{0, 0, 640, 480};
    SurfaceDesc desc;
    struct Call {
      const char* what;
      std::function<void()> call;
    };
    const Call calls[] = {
        {"BltFast onto a lost surface", [&] { c.back->BltFast(0, 0, picture, all, 0); }},
        {"BltFast from a lost surface",
         [&] {
           auto fresh = c.directDraw->CreateSurface(OffscreenDesc(640, 480));
           fresh->BltFast(0, 0, picture, all, 0);
         }},
        {"Flip", [&] { c.primary->Flip(nullptr, DDFLIP_WAIT); }},
        {"SetPalette", [&] { c.primary->SetPalette(palette); }},
        {"GetSurfaceDesc", [&] { picture->GetSurfaceDesc(desc); }},
        {"GetAttachedSurface",
         [&] {
           c.primary->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0});
         }},
    };
    for (const auto& call : calls)
      EXPECT_EQ(StatusOf(call.call), status::kSurfaceLost) << call.what;
    EXPECT_EQ(StatusOf([&] { c.directDraw->RestoreAllSurfaces(); }), status::kNoExclusiveMode);

    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.DoEvents();
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK);
    EXPECT_EQ(StatusOf([&] { picture->GetSurfaceDesc(desc); }), status::kSurfaceLost)
        << "the mode's return alone does not restore surfaces";
    c.directDraw->RestoreAllSurfaces();
    for (const auto& s : {c.primary, c.back, picture}) EXPECT_TRUE(Blank(s));
    DrawFrame(c, picture, DistinctColours());
    EXPECT_TRUE(Blank(c.primary)) << "the restored picture should be blank";
  });
}

TEST_F(Loss, ALossIsReportedEvenWhenFocusCameBackBeforeTheTest) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.DoEvents();
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode);
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK);
    EXPECT_EQ(StatusOf([&] { c.primary->Flip(nullptr, DDFLIP_WAIT); }), status::kSurfaceLost);
    c.directDraw->RestoreAllSurfaces();
    c.primary->Flip(nullptr, DDFLIP_WAIT);
  });
}

TEST_F(Loss, MinimisingAndHidingLoseItToo) {
  struct Case {
    SDL_WindowEventID away, back;
  };
  for (const Case how : {Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                         Case{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
    InWindow([&](WindowServices& window, RecordingEvents&) {
      Chain c = OpenChain(window);
      PushWindowEvent(window, how.away);
      window.DoEvents();
      EXPECT_EQ(c.directDraw->TestCooperativeLevel(), status::kNoExclusiveMode) << how.away;
      EXPECT_EQ(StatusOf([&] { c.directDraw->RestoreAllSurfaces(); }), status::kNoExclusiveMode);
      PushWindowEvent(window, how.back);
      window.DoEvents();
      EXPECT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK) << how.back;
      c.directDraw->RestoreAllSurfaces();
      c.primary->Flip(nullptr, DDFLIP_WAIT);
    });
  }
}

TEST_F(Loss, SurfacesMadeWhileTheModeIsLostAreUsable) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    window.DoEvents();
    auto fresh = c.directDraw->CreateSurface(OffscreenDesc(8, 8));
    auto other = c.directDraw->CreateSurface(OffscreenDesc(8, 8));
    EXPECT_EQ(fresh->BltFast(0, 0, other, {0, 0, 8, 8}, 0), DD_OK);
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing
