// The core accepts exactly the requests the program makes; any other is a
// programming error, which no error path of the program absorbs.
#include <gtest/gtest.h>

#include "platform/constants.h"
#include "platform/core/requests.h"
#include "platform/failure.h"
#include "tests/core/screen_fixture.h"

namespace huevane::core_testing {
namespace {

// The picture and the two palettes get here through the fixture's StartUp and Pass, so this test
// also proves that the fixture's own requests are ones the core accepts.
TEST(Requests, TheProgramsOwnReachTheScreenAsItsCalls) {
  Program p;
  p.StartUp();
  p.Pass();
  // StartUp accounts for the entries up to CreatePicture and Pass for the last two. Both install a
  // palette of Colours(0), yet the list holds a single SetColours.
  EXPECT_EQ(p.screen().calls,
            (std::vector<std::string>{"SetExclusive(1)", "SetMode(640x480x8)", "CreateFlipChain",
                                      "SetColours", "CreatePicture", "CopyToBackBuffer",
                                      "Flip(repaintAll)"}));
  SurfaceDesc desc;
  p.back->GetSurfaceDesc(desc);
  EXPECT_EQ(desc.dwWidth, 640u);
  EXPECT_EQ(desc.dwHeight, 480u);
  EXPECT_EQ(desc.ddpfPixelFormat, (PixelFormat{DDPF_PALETTEINDEXED8, 8}));
  // Compares pointers: asking again must give the same surface object that StartUp received.
  EXPECT_EQ(p.primary->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0}), p.back);
  // Nothing is checked about this call except that it does not throw; the picture, unlike the back
  // buffer, accepts a palette.
  p.picture->SetPalette(p.directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, Colours(1)));
  p.directDraw->RestoreDisplayMode();
  p.directDraw->SetCooperativeLevel(fake::FakeBackend::kHandle, DDSCL_NORMAL);
  EXPECT_EQ(p.screen().calls.back(), "SetExclusive(0)");
}

// Has the right type but does not come from CreatePalette, so SetPalette has to refuse it by more
// than a null check.
class ForeignPalette final : public DirectDrawPalette {};

TEST(Requests, AnyOtherIsAProgrammingErrorNamingIt) {
  Program p;
  p.StartUp();
  // A palette the core accepts, so that its case on the back buffer is refused for the surface and
  // not for the palette.
  auto palette = p.directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, Colours(0));
  SurfaceDesc offscreen;
  offscreen.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  offscreen.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  offscreen.dwWidth = 320;
  offscreen.dwHeight = 200;
  const Rect whole{0, 0, 640, 480};
  // The cases run in order on one Program. Several differ from an accepted request in a single
  // argument: SetDisplayMode(640, 480, 8, 75, 0) has only its 75 unlike the start-up's call.
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"DirectDrawCreate", [&] { p.window->CreateDirectX()->DirectDrawCreate("{display 2}"); }},
      {"SetCooperativeLevel", [&] { p.directDraw->SetCooperativeLevel(1, 81); }},
      {"SetCooperativeLevel",
       [&] { p.directDraw->SetCooperativeLevel(fake::FakeBackend::kHandle, DDSCL_FULLSCREEN); }},
      {"SetDisplayMode", [&] { p.directDraw->SetDisplayMode(800, 600, 8, 0, 0); }},
      {"SetDisplayMode", [&] { p.directDraw->SetDisplayMode(640, 480, 16, 0, 0); }},
      {"SetDisplayMode", [&] { p.directDraw->SetDisplayMode(640, 480, 8, 75, 0); }},
      {"CreateSurface", [&] { p.directDraw->CreateSurface(offscreen); }},
      {"CreateSurfaceFromFile",
       [&] { p.directDraw->CreateSurfaceFromFile("/nonexistent.bmp", offscreen); }},
      {"CreatePalette", [&] { p.directDraw->CreatePalette(DDPCAPS_8BIT, Colours(0)); }},
      {"GetAttachedSurface",
       [&] {
         // StartUp passes this flag when it creates the chain, but it is no valid way to ask for
         // the back buffer.
         p.primary->GetAttachedSurface({DDSCAPS_FLIP, 0, 0, 0});
       }},
      {"GetAttachedSurface",
       [&] {
         // The accepted argument on the wrong surface: only the primary is asked for its back
         // buffer.
         p.back->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0});
       }},
      {"SetPalette", [&] { p.primary->SetPalette(nullptr); }},
      {"SetPalette", [&] { p.primary->SetPalette(std::make_shared<ForeignPalette>()); }},
      {"SetPalette", [&] { p.back->SetPalette(palette); }},
      {"BltFast",
       [&] {
         // The rectangle lies inside the 640x480 picture; it is refused because it is not the
         // whole of it.
         p.back->BltFast(0, 0, p.picture, {0, 0, 320, 200}, DDBLTFAST_WAIT);
       }},
      {"BltFast", [&] { p.back->BltFast(10, 0, p.picture, whole, DDBLTFAST_WAIT); }},
      {"BltFast", [&] { p.back->BltFast(0, 0, p.picture, whole, 0); }},
      {"BltFast", [&] { p.back->BltFast(0, 0, p.primary, whole, DDBLTFAST_WAIT); }},
      {"BltFast", [&] { p.primary->BltFast(0, 0, p.picture, whole, DDBLTFAST_WAIT); }},
      {"Flip", [&] { p.primary->Flip(p.back, DDFLIP_WAIT); }},
      {"Flip", [&] { p.back->Flip(nullptr, DDFLIP_WAIT); }},
      {"Flip", [&] { p.primary->Flip(nullptr, 0); }},
  };
  // Taken after the set-up, so whatever the cases add shows as a difference at the end.
  const auto before = p.screen().calls;
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.operation << ": accepted";
    } catch (const core::ProgrammingError& error) {
      // With position 0, rfind returns 0 only if the message starts with this text, and npos
      // otherwise; what follows the prefix is left free.
      EXPECT_EQ(std::string(error.what())
                    .rfind(std::string(c.operation) + ": a request the program never makes: ", 0),
                0u)
          << error.what();
    } catch (const Failure& failure) {
      // A Failure counts as wrong here because code such as Pass would swallow it and the mistake
      // would go unseen.
      ADD_FAILURE() << c.operation << " failed instead: " << failure.what();
    }
  }
  EXPECT_EQ(p.screen().calls, before) << "a refused request reached the screen";
}

// After a failed reload the program blits from no picture: its own case, a
// failure that its blit absorbs.
TEST(Requests, ABlitFromNoPictureIsAFailure) {
  Program p;
  p.StartUp();
  // All other arguments are those of Pass, so the status comes from the null picture alone.
  // StatusOf does not catch a ProgrammingError, which would fail the test.
  EXPECT_EQ(StatusOf([&] {
              p.back->BltFast(0, 0, nullptr, {0, 0, 640, 480}, DDBLTFAST_WAIT);
            }),
            status::kInvalidParams);
}

// Makes a refused Flip from inside Load, behind a catch like the program's, to show that the error
// gets past it and out through Run.
class FlipsWrongly final : public WindowEvents {
 public:
  explicit FlipsWrongly(Program& p) : p_(p) {}
  void Load() override {
    p_.StartUp();
    try {
      p_.primary->Flip(p_.back, DDFLIP_WAIT);
    } catch (const Failure&) {
      // the program's error paths catch only failures
    }
  }
  void KeyDown(std::int16_t, std::int16_t) override {}
  void Click() override {}
  void Paint() override {}
  void CloseRequest() override {}

 private:
  Program& p_;
};

TEST(RequestsDeathTest, AProgrammingErrorEndsTheRunWithOneLineNamingIt) {
  // This style runs the test binary afresh for the child instead of carrying on from a bare fork,
  // which matters once threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in the child, so the Program is built there. The pattern allows one
  // newline, at the very end, so a second line of output fails the test.
  EXPECT_EXIT(
      {
        Program p;
        p.backend->exitsForReal = true;
        FlipsWrongly events(p);
        p.window->Run(events);
      },
      ::testing::ExitedWithCode(1), "^huevane: Flip: a request the program never makes: [^\n]*\n$");
}

}  // namespace
}  // namespace huevane::core_testing
