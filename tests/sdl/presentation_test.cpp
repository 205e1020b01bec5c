// What Flip puts in the window, headless: SDL's dummy display is 1024x768.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/fake/fake_backend.h"
#include "tests/sdl/chain.h"
#include "tests/sdl/headless.h"
#include "tests/sdl/in_window.h"

namespace huevane::platform::sdl::testing {
namespace {

using Presentation = Headless;

// Each 5x5 block of the 640x480 screen has its own index.
std::uint8_t BlockIndex(std::uint32_t x, std::uint32_t y) {
  return static_cast<std::uint8_t>((x / 5) * 7 + (y / 5) * 3);
}

// How many window pixels differ from the blocks scaled by 1.6 (8x8 each).
int WrongPixels(const WindowImage& image, const PaletteTable& colours) {
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const auto index =
          BlockIndex(static_cast<std::uint32_t>(x) / 8 * 5, static_cast<std::uint32_t>(y) / 8 * 5);
      wrong += image.at(x, y) != Rgb(colours[index]);
    }
  }
  return wrong;
}

// The block picture on screen, drawn once as the program draws a frame.
struct BlockScreen {
  Chain chain;
  std::shared_ptr<DirectDrawSurface7> picture;
  PaletteTable colours = DistinctColours();

  void Draw() { DrawFrame(chain, picture, colours); }
};

BlockScreen ShowBlocks(WindowServices& window) {
  BlockScreen s;
  s.chain = OpenChain(window);
  s.picture = Picture(*s.chain.directDraw, BlockIndex);
  s.Draw();
  return s;
}

TEST_F(Presentation, TheFrameFillsTheWindowThroughThePrimarysPalette) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, BlockIndex);
    const PaletteTable colours = DistinctColours();
    DrawFrame(c, picture, colours);
    const WindowImage image = ReadWindow(window);
    ASSERT_EQ(image.width, 1024);
    ASSERT_EQ(image.height, 768);
    EXPECT_EQ(WrongPixels(image, colours), 0);

    // Same indices, another palette: the next flip shows the new colours.
    const PaletteTable inverted = MakeTable([&](int i) {
      const PaletteEntry e = colours[static_cast<std::size_t>(i)];
      return PaletteEntry{static_cast<std::uint8_t>(255 - e.peRed),
                          static_cast<std::uint8_t>(255 - e.peGreen),
                          static_cast<std::uint8_t>(255 - e.peBlue), 0};
    });
    DrawFrame(c, picture, inverted);
    EXPECT_EQ(WrongPixels(ReadWindow(window), inverted), 0);
  });
}

TEST_F(Presentation, SetPaletteAloneShowsNothingUntilTheNextFlip) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    BlockScreen s = ShowBlocks(window);
    Scribble(window);
    const PaletteTable black{};
    s.chain.primary->SetPalette(
        s.chain.directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, black));
    EXPECT_EQ(ReadWindow(window).at(100, 100), kScribble);
  });
}

TEST_F(Presentation, AnUnchangedFrameIsNotPresentedAgainButAnExposeIs) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    BlockScreen s = ShowBlocks(window);
    window.YieldToEvents();  // the window system's events of the start, exposes among them
    s.Draw();                // the program's frame loop: a new but equal palette, the same picture
    Scribble(window);
    s.Draw();
    EXPECT_EQ(ReadWindow(window).at(500, 400), kScribble) << "an unchanged frame was presented";

    // The window system says the window was damaged: the next flip shows
    // the frame again, unchanged or not. The program flips from Paint.
    events.onPaint = [&] { s.Draw(); };
    const int paints = events.paints;
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    window.YieldToEvents();
    EXPECT_EQ(events.paints, paints + 1);
    EXPECT_EQ(WrongPixels(ReadWindow(window), s.colours), 0);
  });
}

TEST_F(Presentation, ExclusiveModeBackPresentsAgain) {
  InWindow([](WindowServices& window, RecordingEvents&) {
    BlockScreen s = ShowBlocks(window);
    Chain& c = s.chain;
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.YieldToEvents();
    ASSERT_NE(c.directDraw->TestCooperativeLevel(), DD_OK);
    ASSERT_EQ(c.directDraw->TestCooperativeLevel(), DD_OK);
    c.directDraw->RestoreAllSurfaces();
    Scribble(window);
    // The restored picture is blank; draw the frame as it was before.
    s.picture = Picture(*c.directDraw, BlockIndex);
    s.Draw();
    EXPECT_EQ(WrongPixels(ReadWindow(window), s.colours), 0);
  });
}

TEST_F(Presentation, SurfacesOutliveTheObjectsThatMadeThemAndTheWindowServices) {
  std::shared_ptr<DirectDrawSurface7> kept;
  InWindow([&](WindowServices& window, RecordingEvents&) {
    Chain c = OpenChain(window);
    auto picture = Picture(*c.directDraw, BlockIndex);
    const PaletteTable colours = DistinctColours();
    auto palette = c.directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, colours);
    c.directDraw.reset();
    c.directX.reset();
    c.primary->SetPalette(palette);
    EXPECT_EQ(c.back->BltFast(0, 0, picture, {0, 0, 640, 480}, DDBLTFAST_WAIT), DD_OK);
    c.primary->Flip(nullptr, DDFLIP_WAIT);
    EXPECT_EQ(WrongPixels(ReadWindow(window), colours), 0);
    kept = picture;
  });
  SurfaceDesc d;
  kept->GetSurfaceDesc(d);
  EXPECT_EQ(d.dwWidth, 640u);
  kept.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL still running after the last object went";
}

// The bars around the picture are drawn with the first frame and whenever
// the window's contents are unknown, not with every frame.
TEST_F(Presentation, BarsAreDrawnOnceAndAgainAfterAnExpose) {
  InWindow([](WindowServices& window, RecordingEvents& events) {
    Chain c = OpenChain(window);
    // A window wider than 4:3 (out of full screen, so that it may take that
    // size): the picture 1024x768 in the middle, 128 black columns left and
    // right.
    SDL_SetWindowFullscreen(WindowOf(window), 0);
    SDL_SetWindowSize(WindowOf(window), 1280, 768);
    window.YieldToEvents();
    auto picture = Picture(*c.directDraw, BlockIndex);
    PaletteTable colours = DistinctColours();
    const auto barPixels = [&](std::uint32_t colour) {
      const WindowImage image = ReadWindow(window);
      int count = 0;
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
          count += (x < 128 || x >= 1152) && image.at(x, y) == colour;
      }
      return count;
    };
    const int allBars = 2 * 128 * 768;
    DrawFrame(c, picture, colours);
    EXPECT_EQ(barPixels(0x000000), allBars);
    EXPECT_EQ(ReadWindow(window).at(128, 0), Rgb(colours[BlockIndex(0, 0)]));

    Scribble(window);
    colours[BlockIndex(0, 0)].peRed ^= 0xFF;  // a changed frame
    DrawFrame(c, picture, colours);
    EXPECT_EQ(ReadWindow(window).at(128, 0), Rgb(colours[BlockIndex(0, 0)]));
    EXPECT_EQ(barPixels(kScribble), allBars) << "the bars were drawn again for a changed frame";

    events.onPaint = [&] { DrawFrame(c, picture, colours); };
    PushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    window.YieldToEvents();
    EXPECT_EQ(barPixels(0x000000), allBars) << "an expose did not draw the bars";

    // A wider window: the same picture, wider bars, drawn with the next frame.
    Scribble(window);
    SDL_SetWindowSize(WindowOf(window), 1440, 768);
    window.YieldToEvents();
    DrawFrame(c, picture, colours);
    const WindowImage wide = ReadWindow(window);
    ASSERT_EQ(wide.width, 1440);
    int black = 0;
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1440; ++x) black += (x < 208 || x >= 1232) && wide.at(x, y) == 0;
    }
    EXPECT_EQ(black, 2 * 208 * 768) << "the bars of the new size were not drawn";
  });
}

// Flip waits for the next refresh (60 Hz on the dummy display) on the
// clock it is given, changing frame or not.
TEST_F(Presentation, FlipsWaitForTheRefreshOnTheBackendsClock) {
  auto clock = std::make_shared<fake::FakeClock>();
  InWindow(
      [&](WindowServices& window, RecordingEvents&) {
        BlockScreen s = ShowBlocks(window);
        const auto start = clock->now;
        for (int i = 0; i < 45; ++i) {
          if (i % 9 == 0) s.colours[0].peRed = static_cast<std::uint8_t>(i);  // a few change
          s.Draw();
        }
        EXPECT_EQ(clock->now - start, 45 * std::chrono::nanoseconds(1'000'000'000 / 60));
      },
      {.clock = clock});
}

}  // namespace
}  // namespace huevane::platform::sdl::testing
