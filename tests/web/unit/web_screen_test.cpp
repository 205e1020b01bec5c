/*
 * Runs WebScreen against a page made of memory, where drawing and full-screen calls are logged as
 * text and the drawn pixels are kept, so a test can compare both. SetUp gives the screen a mode,
 * one patterned picture and one palette. Frame then copies the picture to the back buffer and
 * flips, and the result is read back from the page. Tests steer the screen through what it shares
 * with them: the page's box and the PageConditions. The palette conversion is tested alone at the
 * end.
 */
#include "platform/web/web_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/requests.h"
#include "platform/failure.h"

namespace huevane::platform::web {
namespace {

// A page whose canvas is a block of memory: what was drawn where.
class MemoryPage final : public Page {
 public:
  PixelSize CanvasBox() override { return box; }
  // Has to come before the first draw: it sets the canvas size that DrawPixels checks against and
  // allocates the pixels it writes to.
  void ClearCanvas(PixelSize size) override {
    calls.push_back("Clear(" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                    ")");
    canvas = size;
    pixels.assign(std::size_t(size.width) * std::size_t(size.height), kCanvasBlack);
  }
  void DrawPixels(std::span<const std::uint32_t> rgba, int left, int top, int width,
                  int height) override {
    calls.push_back("Draw(" + std::to_string(left) + "," + std::to_string(top) + " " +
                    std::to_string(width) + "x" + std::to_string(height) + ")");
    // A failed check leaves this function before the copy, so a rectangle reaching past the right
    // or bottom edge is never written. The call is already in the log by then.
    ASSERT_EQ(rgba.size(), std::size_t(width) * std::size_t(height));
    ASSERT_LE(left + width, canvas.width);
    ASSERT_LE(top + height, canvas.height);
    for (int y = 0; y < height; ++y) {
      // Source rows lie width pixels apart, canvas rows canvas.width apart, so each row is copied
      // on its own.
      std::memcpy(&pixels[std::size_t(top + y) * std::size_t(canvas.width) + std::size_t(left)],
                  &rgba[std::size_t(y) * std::size_t(width)], std::size_t(width) * 4);
    }
  }
  void RequestFullscreen() override { calls.push_back("RequestFullscreen"); }
  void ExitFullscreen() override { calls.push_back("ExitFullscreen"); }

  std::uint32_t at(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(canvas.width) + std::size_t(x)];
  }

  PixelSize box{640, 480};
  PixelSize canvas;
  std::vector<std::uint32_t> pixels;
  std::vector<std::string> calls;
};

// Index at (x, y): neighbours differ, so a pixel taken from the wrong
// source column or row shows.
std::uint8_t Pattern(int x, int y) {
  // A step right adds 3 and a step down adds 7, modulo 256: (320, 240) gives 2640, which wraps to
  // 80.
  return static_cast<std::uint8_t>((3 * x + 7 * y) & 0xFF);
}

// Entry i: red i, green 255 - i, blue i / 2.
PaletteTable Colours() {
  // Entry 0 comes out pure green, so index 0 can be told from the black around the picture.
  PaletteTable table{};
  for (int i = 0; i < 256; ++i) {
    table[std::size_t(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i / 2), 0};
  }
  return table;
}

// The canvas's bytes for index i under Colours(): red, green, blue, opaque.
std::uint32_t Shown(std::uint8_t i) {
  const std::uint8_t bytes[4] = {i, static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(i / 2), 255};
  std::uint32_t pixel = 0;
  // Copied as bytes rather than shifted together, so red comes first in memory whatever the host's
  // byte order.
  std::memcpy(&pixel, bytes, 4);
  return pixel;
}

// The source cell shown at output cell `at` of `out` cells: the one whose
// centre is nearest to the output cell's centre.
int Nearest(int at, int source, int out) {
  // The integer form of (at + 0.5) * source / out, rounded down. With 640 cells shown on 933, cell
  // 466 gives 933 * 640 / 1866 = 320, and the last one, 932, gives 639.
  return (2 * at + 1) * source / (2 * out);
}

class WebScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetMode(core::kProgramMode);
    screen.CreateFlipChain();
    bmp::GreyPicture grey{640, 480, std::vector<std::uint8_t>(640 * 480)};
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) grey.indices[std::size_t(y * 640 + x)] = Pattern(x, y);
    }
    picture = screen.CreatePicture(std::move(grey));
    screen.SetColours(Colours());
  }
  // One frame of the picture.
  void Frame(bool repaintAll) {
    screen.CopyToBackBuffer(*picture);
    screen.Flip(repaintAll);
  }

  // The page and the conditions are declared before the screen because it is built from them.
  // Destruction runs in reverse, so the picture goes first.
  std::shared_ptr<MemoryPage> page = std::make_shared<MemoryPage>();
  PageConditions conditions;
  WebScreen screen{page, conditions};
  std::shared_ptr<core::ScreenPicture> picture;
};

TEST_F(WebScreenTest, EveryPixelIsItsNearestSourcePixelWithBlackAround) {
  struct Case {
    PixelSize box;
    int left, top, width, height;
  };
  // The rectangles keep 4:3, rounded to the nearest pixel. In 1000x700 the height limits: 700 *
  // 640 / 480 = 933.3 gives 933, and of the 67 spare columns 33 go left. In 1201x1100 the width
  // limits: 1201 * 480 / 640 = 900.75 gives 901, with 199 / 2 = 99 rows above.
  const Case cases[] = {
      {{640, 480}, 0, 0, 640, 480},      // pixel for pixel
      {{1280, 960}, 0, 0, 1280, 960},    // twice
      {{1000, 700}, 33, 0, 933, 700},    // not a whole multiple, bars left and right
      {{1201, 1100}, 0, 99, 1201, 901},  // odd sizes, bars above and below
      {{1350, 1013}, 0, 0, 1350, 1013},  // 1.5 device pixels per CSS pixel of 900x675
      {{333, 250}, 0, 0, 333, 250},      // smaller than the mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.box.width << "x" << c.box.height);
    page->box = c.box;
    page->calls.clear();
    Frame(true);
    const std::string draw = "Draw(" + std::to_string(c.left) + "," + std::to_string(c.top) + " " +
                             std::to_string(c.width) + "x" + std::to_string(c.height) + ")";
    // Fatal on purpose: the loop below reads the whole box, which stays in range only if the
    // canvas was cleared to exactly that size.
    ASSERT_EQ(page->calls, (std::vector<std::string>{"Clear(" + std::to_string(c.box.width) + "x" +
                                                         std::to_string(c.box.height) + ")",
                                                     draw}));
    int wrong = 0;
    for (int y = 0; y < c.box.height; ++y) {
      for (int x = 0; x < c.box.width; ++x) {
        const bool inside =
            x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
        const std::uint32_t expected = inside ? Shown(Pattern(Nearest(x - c.left, 640, c.width),
                                                              Nearest(y - c.top, 480, c.height)))
                                              : kCanvasBlack;
        // The increment runs for every wrong pixel, but only the first three are reported, so a
        // wrong scale does not flood the output.
        if (page->at(x, y) != expected && wrong++ < 3) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(WebScreenTest, AFrameOnAKnownCanvasDrawsOnlyThePicturesRectangle) {
  page->box = {1000, 700};
  Frame(true);
  page->calls.clear();
  // The log was emptied just before, so the single draw expected below also shows that SetColours
  // draws nothing itself.
  screen.SetColours(PaletteTable{});  // a new palette: every entry black
  Frame(false);
  EXPECT_EQ(page->calls, std::vector<std::string>{"Draw(33,0 933x700)"});
  // This point shows source pixel (320, 240), index 80, which was not black under Colours().
  EXPECT_EQ(page->at(500, 350), kCanvasBlack);
}

TEST_F(WebScreenTest, ACanvasOfANewSizeIsClearedAndFittedAgain) {
  page->box = {1000, 700};
  Frame(true);
  page->box = {700, 1000};  // resized, and the expose not yet handled
  page->calls.clear();
  Frame(false);
  // Frame(false) asks for no full repaint, so the clear comes from the changed box alone. Now the
  // width limits: 700 * 480 / 640 = 525 rows, and (1000 - 525) / 2 = 237.5 is cut to 237.
  EXPECT_EQ(page->calls, (std::vector<std::string>{"Clear(700x1000)", "Draw(0,237 700x525)"}));
}

TEST_F(WebScreenTest, ACanvasWithNoRoomShowsNothing) {
  page->box = {0, 0};
  Frame(true);
  // Even with a full repaint asked for, not so much as a clear is made.
  EXPECT_TRUE(page->calls.empty());
}

TEST_F(WebScreenTest, ExclusiveModeIsFullScreenAndTheVisiblePage) {
  screen.SetExclusive(true);
  EXPECT_TRUE(conditions.requested);
  EXPECT_TRUE(conditions.fullscreenWanted);
  EXPECT_TRUE(screen.ExclusiveHeld());
  conditions.visible = false;
  EXPECT_FALSE(screen.ExclusiveHeld());
  conditions.visible = true;
  screen.RestoreMode();
  EXPECT_FALSE(conditions.fullscreenWanted);  // left on purpose: no loss
  screen.SetExclusive(false);
  EXPECT_FALSE(screen.ExclusiveHeld());
  // RestoreMode and SetExclusive(false) each ask to leave full screen, hence two exits.
  EXPECT_EQ(page->calls,
            (std::vector<std::string>{"RequestFullscreen", "ExitFullscreen", "ExitFullscreen"}));
}

TEST_F(WebScreenTest, APictureOfAnotherSizeIsRefused) {
  // The index count fits 320 x 240, so it is the picture's size that is refused, not a short
  // buffer.
  bmp::GreyPicture small{320, 240, std::vector<std::uint8_t>(320 * 240)};
  EXPECT_THROW(screen.CreatePicture(std::move(small)), Failure);
}

TEST_F(WebScreenTest, RestoredSurfacesAreBlankUntilTheNextCopy) {
  page->box = {640, 480};
  Frame(true);
  screen.RestoreSurfaces();
  screen.Flip(true);
  // Blank means index 0, which is green here, so neither the old picture (index 80 at this point)
  // nor a black canvas would pass.
  EXPECT_EQ(page->at(320, 240), Shown(0));
}

TEST(CanvasColours, RedGreenBlueOpaqueByteAfterByte) {
  PaletteTable palette{};
  palette[7] = {0x12, 0x34, 0x56, 0x99};  // flags are not a colour
  const ColourTable table = CanvasColours(palette);
  std::uint8_t bytes[4];
  std::memcpy(bytes, &table[7], 4);
  EXPECT_EQ(bytes[0], 0x12);
  EXPECT_EQ(bytes[1], 0x34);
  EXPECT_EQ(bytes[2], 0x56);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(table[0], kCanvasBlack);
}

}  // namespace
}  // namespace huevane::platform::web
