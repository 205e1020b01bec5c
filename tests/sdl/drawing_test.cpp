// The drawing API's calls and their checks, headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/sdl/chain.h"
#include "tests/sdl/headless.h"
#include "tests/sdl/in_window.h"

namespace huevane::platform::sdl::testing {
namespace {

using Drawing = Headless;

TEST_F(Drawing, TheProgramsStartUpGivesA640x480FlipChain) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    EXPECT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK);

    SurfaceDesc back;
    c.back->GetSurfaceDesc(back);
    EXPECT_EQ(back.dwWidth, 640u);
    EXPECT_EQ(back.dwHeight, 480u);
    EXPECT_EQ(back.ddpfPixelFormat, (PixelFormat{DDPF_PALETTEINDEXED8, 8}));
    EXPECT_NE(back.ddsCaps.dwCaps & DDSCAPS_BACKBUFFER, 0u);
    // The flags tell which fields of the description are filled in. Masking them checks that these
    // four are there and lets others be set too.
    EXPECT_EQ(back.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_CAPS | DDSD_PIXELFORMAT),
              DDSD_WIDTH | DDSD_HEIGHT | DDSD_CAPS | DDSD_PIXELFORMAT);

    SurfaceDesc primary;
    c.primary->GetSurfaceDesc(primary);
    // Compared whole, unlike the back buffer's capabilities above: a further bit on the primary
    // would fail here.
    EXPECT_EQ(primary.ddsCaps.dwCaps, DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX);
    EXPECT_EQ(primary.dwBackBufferCount, 1u);
    // Asking again gives the same back buffer, not a new one.
    EXPECT_EQ(c.primary->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0}), c.back);

    SurfaceDesc picture;
    c.directDraw->CreateSurface(OffscreenDesc(320, 200))->GetSurfaceDesc(picture);
    EXPECT_EQ(picture.dwWidth, 320u);
    EXPECT_EQ(picture.dwHeight, 200u);
    EXPECT_EQ(picture.ddsCaps.dwCaps, DDSCAPS_OFFSCREENPLAIN);
  });
}

TEST_F(Drawing, CooperativeLevelWantsThisWindowAndSensibleFlags) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    auto dd = window.CreateDirectX()->DirectDrawCreate("");
    window.ShowWindow();
    // The same flags are accepted with the right handle in the display mode test, so the handle is
    // the only reason for this refusal.
    EXPECT_EQ(StatusOf([&] { dd->SetCooperativeLevel(window.hWnd() + 1, 81); }),
              status::kInvalidParams);
    // Full screen without exclusive mode is refused, and so is the contradictory pair of normal
    // and exclusive below.
    EXPECT_EQ(StatusOf([&] { dd->SetCooperativeLevel(window.hWnd(), DDSCL_FULLSCREEN); }),
              status::kInvalidParams);
    EXPECT_EQ(
        StatusOf([&] { dd->SetCooperativeLevel(window.hWnd(), DDSCL_NORMAL | DDSCL_EXCLUSIVE); }),
        status::kInvalidParams);
    // None of the three refused calls may have taken exclusive mode on the way.
    EXPECT_EQ(dd->TestCooperativeLevel(), status::kNoExclusiveMode);
    dd->SetCooperativeLevel(window.hWnd(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    EXPECT_EQ(dd->TestCooperativeLevel(), DD_OK);
    // Going back to the normal level gives exclusive mode up again, so the same question no longer
    // answers DD_OK.
    dd->SetCooperativeLevel(window.hWnd(), DDSCL_NORMAL);
    EXPECT_NE(dd->TestCooperativeLevel(), DD_OK);
    EXPECT_EQ(StatusOf([&] { window.CreateDirectX()->DirectDrawCreate("{display 2}"); }),
              status::kInvalidParams);
  });
}

// Walks the required order one step at a time: exclusive level, then display mode, then flip
// chain. Each step is first tried too early, and the status shows which precondition was missing.
TEST_F(Drawing, DisplayModeIsEightBitsAndNeedsExclusiveModeFirst) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    auto dd = window.CreateDirectX()->DirectDrawCreate("");
    window.ShowWindow();
    EXPECT_EQ(StatusOf([&] { dd->SetDisplayMode(640, 480, 8, 0, 0); }), status::kNoExclusiveMode);
    EXPECT_EQ(StatusOf([&] { dd->CreateSurface(PrimaryDesc()); }), status::kWrongMode);
    dd->SetCooperativeLevel(window.hWnd(), 81);
    // Caught by hand because the reason text is checked as well as the status.
    try {
      dd->SetDisplayMode(640, 480, 16, 0, 0);
      ADD_FAILURE() << "16 bits per pixel accepted";
    } catch (const Failure& f) {
      EXPECT_EQ(f.status(), status::kUnsupportedMode);
      EXPECT_NE(f.reason().find("only 8 bits per pixel can be shown"), std::string::npos);
    }
    EXPECT_EQ(StatusOf([&] { dd->SetDisplayMode(0, 480, 8, 0, 0); }), status::kUnsupportedMode);
    // Only the last argument differs from the accepted call below, so the refusal is due to it
    // alone.
    EXPECT_EQ(StatusOf([&] { dd->SetDisplayMode(640, 480, 8, 0, 1); }), status::kInvalidParams);
    dd->SetDisplayMode(640, 480, 8, 0, 0);
    auto primary = dd->CreateSurface(PrimaryDesc());
    // The first primary is still held in the variable above, and a second one beside it is
    // refused.
    EXPECT_EQ(StatusOf([&] { dd->CreateSurface(PrimaryDesc()); }), status::kInvalidParams);
    // With a flip chain in place the mode cannot change to another size.
    EXPECT_EQ(StatusOf([&] { dd->SetDisplayMode(800, 600, 8, 0, 0); }), status::kWrongMode);
    dd->SetDisplayMode(640, 480, 8, 0, 0);  // the same mode again is fine
    dd->RestoreDisplayMode();
    // The primary object outlives the mode it was made for, but without that mode it can no longer
    // flip.
    EXPECT_EQ(StatusOf([&] { primary->Flip(nullptr, DDFLIP_WAIT); }), status::kWrongMode);
  });
}

// A surface that implements the interface but was not made by the backend. Its methods do nothing,
// and it exists to be passed as a blit source, which the backend has to recognise as foreign and
// refuse.
class ForeignSurface final : public DirectDrawSurface7 {
 public:
  std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(const SurfaceCaps&) override {
    return nullptr;
  }
  void GetSurfaceDesc(SurfaceDesc&) override {}
  void SetPalette(const std::shared_ptr<DirectDrawPalette>&) override {}
  std::int32_t BltFast(std::int32_t, std::int32_t, const std::shared_ptr<DirectDrawSurface7>&,
                       const Rect&, std::uint32_t) override {
    return DD_OK;
  }
  void Flip(const std::shared_ptr<DirectDrawSurface7>&, std::uint32_t) override {}
};

// The palette counterpart: the right interface, but not an object that CreatePalette returned.
class ForeignPalette final : public DirectDrawPalette {};

TEST_F(Drawing, BltFastCopiesIndicesExactlyAndChecksItsSource) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    // The index changes from each pixel to its neighbour both across and down, so a copy shifted
    // by one column or row would not match. At (100, 50) the sum is 1350, which is 70 as a byte.
    auto picture = Picture(*c.directDraw, 640, 480, [](std::uint32_t x, std::uint32_t y) {
      return static_cast<std::uint8_t>(x * 7 + y * 13);
    });
    EXPECT_EQ(c.back->BltFast(0, 0, picture, {0, 0, 640, 480}, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Pixels(c.back).pixels, Pixels(picture).pixels);

    // A part of it elsewhere: only that rectangle changes.
    auto small = Picture(*c.directDraw, 4, 4, [](std::uint32_t, std::uint32_t) { return 200; });
    // The source rectangle runs from (1, 1) up to but not including (3, 4), so it is 2 wide and 3
    // high and fills columns 10 to 11 and rows 20 to 22. The old picture has 74 at (10, 20) and
    // 107 at (11, 22), so finding 200 there proves the copy.
    EXPECT_EQ(c.back->BltFast(10, 20, small, {1, 1, 3, 4}, 0), DD_OK);
    const auto& p = Pixels(c.back).pixels;
    EXPECT_EQ(p[20 * 640 + 10], 200);
    EXPECT_EQ(p[22 * 640 + 11], 200);
    EXPECT_EQ(p[23 * 640 + 10], Pixels(picture).pixels[23 * 640 + 10]);  // below the 3 rows
    EXPECT_EQ(p[20 * 640 + 12], Pixels(picture).pixels[20 * 640 + 12]);  // right of the 2 columns

    // Taken after the good blits, so that the refusals that follow can be compared with it in one
    // check at the end.
    const auto before = Pixels(c.back).pixels;
    const std::shared_ptr<DirectDrawSurface7> none;
    EXPECT_EQ(StatusOf([&] {
                c.back->BltFast(0, 0, none, {0, 0, 1, 1}, 0);
              }),
              status::kInvalidParams);
    EXPECT_EQ(StatusOf([&] {
                c.back->BltFast(0, 0, std::make_shared<ForeignSurface>(), {0, 0, 1, 1}, 0);
              }),
              status::kInvalidParams);
    // The rectangle is 5 wide and the source only 4.
    EXPECT_EQ(StatusOf([&] {
                c.back->BltFast(0, 0, small, {0, 0, 5, 4}, 0);
              }),
              status::kInvalidParams);
    // Here the source rectangle fits but the target does not: 638 + 4 is 642, past the 640
    // columns. The blit is refused whole, not clipped.
    EXPECT_EQ(StatusOf([&] {
                c.back->BltFast(638, 0, small, {0, 0, 4, 4}, 0);
              }),
              status::kInvalidParams);
    EXPECT_EQ(StatusOf([&] {
                c.back->BltFast(0, 0, small, {0, 0, 4, 4}, 0x1);
              }),
              status::kInvalidParams);  // colour keys
    EXPECT_EQ(Pixels(c.back).pixels, before) << "a refused blit changed the target";
  });
}

TEST_F(Drawing, PalettesAreNewObjectsAndOnlyOursAreAccepted) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    const PaletteTable grey = MakeTable([](int i) {
      const auto v = static_cast<std::uint8_t>(i);
      return PaletteEntry{v, v, v, 0};
    });
    auto first = c.directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, grey);
    auto second = c.directDraw->CreatePalette(DDPCAPS_8BIT, grey);
    // Equal flags are not needed for this: the colours are the same table, and still two objects
    // come back.
    EXPECT_NE(first, second);
    // The 8-bit flag is required, while the call above shows that DDPCAPS_ALLOW256 may be left
    // out. An extra flag outside those two is refused next.
    EXPECT_EQ(StatusOf([&] { c.directDraw->CreatePalette(DDPCAPS_ALLOW256, grey); }),
              status::kInvalidParams);
    EXPECT_EQ(StatusOf([&] { c.directDraw->CreatePalette(DDPCAPS_8BIT | 0x800, grey); }),
              status::kInvalidParams);
    c.primary->SetPalette(first);
    c.back->SetPalette(second);  // stored, nothing else
    EXPECT_EQ(StatusOf([&] { c.primary->SetPalette(nullptr); }), status::kInvalidParams);
    EXPECT_EQ(StatusOf([&] { c.primary->SetPalette(std::make_shared<ForeignPalette>()); }),
              status::kInvalidParams);
  });
}

// Follows the picture through two flips. The first brings it to the front and leaves the blank
// frame behind; the second brings it back. The refused flips in between must not swap anything, or
// the last check would find the blank frame in the back buffer.
TEST_F(Drawing, FlipIsThePrimarysAndSwapsFrontAndBack) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, 640, 480, [](std::uint32_t, std::uint32_t) { return 9; });
    DrawFrame(c, picture, DistinctColours());
    // The back buffer now holds the old front: the blank first frame.
    EXPECT_TRUE(std::all_of(Pixels(c.back).pixels.begin(), Pixels(c.back).pixels.end(),
                            [](std::uint8_t v) { return v == 0; }));
    EXPECT_EQ(Pixels(c.primary).pixels, Pixels(picture).pixels);
    // Only the primary can flip, and it takes either null or its own back buffer as the target, so
    // an ordinary picture is refused below.
    EXPECT_EQ(StatusOf([&] { c.back->Flip(nullptr, DDFLIP_WAIT); }), status::kInvalidParams);
    EXPECT_EQ(StatusOf([&] { c.primary->Flip(picture, DDFLIP_WAIT); }), status::kInvalidParams);
    EXPECT_EQ(StatusOf([&] {
                c.primary->GetAttachedSurface({DDSCAPS_FLIP, 0, 0, 0});
              }),
              status::kInvalidParams);
    // The way to the back buffer leads from the primary only; the back buffer has none attached to
    // itself.
    EXPECT_EQ(StatusOf([&] {
                c.back->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0});
              }),
              status::kInvalidParams);
    c.primary->Flip(c.back, DDFLIP_WAIT);  // naming the back buffer is the same flip
    EXPECT_EQ(Pixels(c.back).pixels, Pixels(picture).pixels);
  });
}

TEST_F(Drawing, SurfacesOutliveTheObjectsThatMadeThem) {
  // Declared outside the window's run so that one surface survives it.
  std::shared_ptr<DirectDrawSurface7> kept;
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, 640, 480, [](std::uint32_t x, std::uint32_t) {
      return static_cast<std::uint8_t>(x);
    });
    const PaletteTable colours = DistinctColours();
    // Made while the DirectDraw object is still held, because it is let go before the palette is
    // used.
    auto palette = c.directDraw->CreatePalette(DDPCAPS_8BIT, colours);
    // From here on only the surfaces and the palette are held here, and setting the palette,
    // blitting and flipping must go on working with them.
    c.directDraw.reset();
    c.directX.reset();
    c.primary->SetPalette(palette);
    EXPECT_EQ(c.back->BltFast(0, 0, picture, {0, 0, 640, 480}, 0), DD_OK);
    c.primary->Flip(nullptr, DDFLIP_WAIT);
    // The picture's index at x 0 is 0, and that entry is red 0, green 255, blue 1, so the window
    // must show 0x00FF01.
    EXPECT_EQ(ReadWindow(window).at(0, 0), Rgb(colours[0]));
    kept = picture;
  });
  // Even the end of Run leaves a kept surface whole.
  SurfaceDesc d;
  kept->GetSurfaceDesc(d);
  EXPECT_EQ(d.dwWidth, 640u);
  // This was the last object the test held, so SDL's video must be shut down once it goes.
  kept.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL still running after the last object went";
}

}  // namespace
}  // namespace huevane::platform::sdl::testing
