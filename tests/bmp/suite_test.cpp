// The shared picture suite: every good file reads as the picture it shows,
// every bad one reads or is refused, nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/bmp/grey.h"
#include "platform/bmp/picture.h"
#include "tests/bmp/testdata.h"

namespace huevane::platform::bmp {
namespace {

using fixtures::BmpFiles;
using fixtures::ReadBytes;
using fixtures::SuiteFolder;

// How far a file's greys may lie from the true-colour picture's, for its
// colour depth. Dithered palettes are wrong pixel by pixel but right on
// average, so the mean over 4 x 4 blocks bounds them where single pixels
// cannot. Figures seen in the suite are in brackets.
struct Tolerance {
  const char* depth;
  double mean;   // mean difference per pixel
  double block;  // largest difference of 4 x 4 block means
  int pixel;     // largest difference of one pixel
};
// Same bytes of colour: no difference at all.
constexpr Tolerance kTrueColour{"24 or 32 bits", 0, 0, 0};
// A 5-bit channel step is 255 / 31 = 8.2 levels; rounding leaves half of
// it, luma averages the channels [mean 0.8, block 2.5, pixel 4].
constexpr Tolerance kHighColour{"16 bits", 1.5, 3, 5};
// 252 colours, dithered [mean 11, block 8.8, pixel 40].
constexpr Tolerance kColour8{"8-bit colour palette", 16, 12, 64};
// 12 colours, dithered [mean 45, block 57, pixel 169].
constexpr Tolerance kColour4{"4-bit colour palette", 48, 64, 255};
// Greys the suite made with other weights than luma, far off on saturated
// colours only [mean 10.3, block 65, pixel 87].
constexpr Tolerance kGreyPalette{"grey palette", 12, 72, 96};

struct Difference {
  double mean = 0;
  double block = 0;
  int pixel = 0;
};

// `at(x, y)` is the level the reference has where `picture` has (x, y).
template <class At>
Difference Compare(const GreyPicture& picture, const At& at) {
  Difference d;
  double sum = 0;
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      const int diff = std::abs(picture.indices[y * picture.width + x] - at(x, y));
      sum += diff;
      d.pixel = std::max(d.pixel, diff);
    }
  }
  d.mean = sum / static_cast<double>(picture.indices.size());
  for (std::uint32_t by = 0; by + 4 <= picture.height; by += 4) {
    for (std::uint32_t bx = 0; bx + 4 <= picture.width; bx += 4) {
      double block = 0;
      for (std::uint32_t y = by; y < by + 4; ++y) {
        for (std::uint32_t x = bx; x < bx + 4; ++x)
          block += picture.indices[y * picture.width + x] - at(x, y);
      }
      d.block = std::max(d.block, std::abs(block) / 16);
    }
  }
  return d;
}

Difference Compare(const GreyPicture& picture, const GreyPicture& reference) {
  return Compare(picture, [&](std::uint32_t x, std::uint32_t y) {
    return int{reference.indices[y * reference.width + x]};
  });
}

bool Within(const Difference& d, const Tolerance& t) {
  return d.mean <= t.mean && d.block <= t.block && d.pixel <= t.pixel;
}

std::ostream& operator<<(std::ostream& out, const Difference& d) {
  return out << "mean " << d.mean << ", block " << d.block << ", pixel " << d.pixel;
}

GreyPicture Load(const std::string& name, std::uint32_t width = 0, std::uint32_t height = 0) {
  return DecodeGrey(ReadBytes(SuiteFolder() / "g" / name), width, height);
}

// The files of the good set that show the 127 x 64 picture of rgb24.bmp.
const std::map<std::string, const Tolerance*>& SamePicture() {
  static const std::map<std::string, const Tolerance*> files = {
      {"pal4.bmp", &kColour4},
      {"pal4gs.bmp", &kGreyPalette},
      {"pal4rle.bmp", &kColour4},
      {"pal8-0.bmp", &kColour8},
      {"pal8.bmp", &kColour8},
      {"pal8gs.bmp", &kGreyPalette},
      {"pal8os2.bmp", &kColour8},
      {"pal8rle.bmp", &kColour8},
      {"pal8topdown.bmp", &kColour8},
      {"pal8v4.bmp", &kColour8},
      {"pal8v5.bmp", &kColour8},
      {"rgb16-565.bmp", &kHighColour},
      {"rgb16-565pal.bmp", &kHighColour},
      {"rgb16.bmp", &kHighColour},
      {"rgb16bfdef.bmp", &kHighColour},
      {"rgb24.bmp", &kTrueColour},
      {"rgb24pal.bmp", &kTrueColour},
      {"rgb32.bmp", &kTrueColour},
      {"rgb32bf.bmp", &kTrueColour},
      {"rgb32bfdef.bmp", &kTrueColour},
  };
  return files;
}

// The others, checked on their own below.
const std::set<std::string> kOtherPictures = {"pal1.bmp",          "pal1bg.bmp",   "pal1wb.bmp",
                                              "pal8nonsquare.bmp", "pal8w124.bmp", "pal8w125.bmp",
                                              "pal8w126.bmp"};

TEST(GoodSuite, EveryFileLoadsAndFits) {
  HUEVANE_REQUIRE_SUITE();
  const auto files = BmpFiles(SuiteFolder() / "g");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    EXPECT_TRUE(SamePicture().contains(name) || kOtherPictures.contains(name))
        << name << " is new to this test: give it a tolerance";
    const auto bytes = ReadBytes(path);
    try {
      const GreyPicture own = DecodeGrey(bytes, 0, 0);
      EXPECT_EQ(own.indices.size(), std::size_t{own.width} * own.height) << name;
      if (SamePicture().contains(name)) {
        EXPECT_EQ(own.width, 127u) << name;
        EXPECT_EQ(own.height, 64u) << name;
      }
      EXPECT_EQ(DecodeGrey(bytes, 640, 480).indices.size(), 640u * 480u) << name;
    } catch (const std::exception& e) {
      ADD_FAILURE() << name << ": " << e.what();
    }
  }
}

TEST(GoodSuite, LooksLikeTheTrueColourPictureWithinItsDepth) {
  HUEVANE_REQUIRE_SUITE();
  const GreyPicture reference = Load("rgb24.bmp");
  for (const auto& [name, tolerance] : SamePicture()) {
    const GreyPicture picture = Load(name);
    ASSERT_EQ(picture.indices.size(), reference.indices.size()) << name;
    const Difference d = Compare(picture, reference);
    EXPECT_TRUE(Within(d, *tolerance)) << name << " (" << tolerance->depth << "): " << d;
  }
}

// The tolerances must still tell a picture from a slightly wrong one.
TEST(GoodSuite, TolerancesCatchFlippedAndShiftedPictures) {
  HUEVANE_REQUIRE_SUITE();
  const GreyPicture reference = Load("rgb24.bmp");
  const auto level = [&](std::uint32_t x, std::uint32_t y) {
    return int{reference.indices[y * reference.width + x]};
  };
  const std::uint32_t w = reference.width;
  const std::uint32_t h = reference.height;
  const Difference wrong[] = {
      Compare(reference, [&](std::uint32_t x, std::uint32_t y) { return level(x, h - 1 - y); }),
      Compare(reference, [&](std::uint32_t x, std::uint32_t y) { return level(w - 1 - x, y); }),
      Compare(reference, [&](std::uint32_t x, std::uint32_t y) { return level((x + 2) % w, y); }),
      Compare(reference, [&](std::uint32_t x, std::uint32_t y) { return level(x, (y + 2) % h); }),
  };
  for (const Tolerance* t : {&kTrueColour, &kHighColour, &kColour8, &kColour4, &kGreyPalette}) {
    for (const Difference& d : wrong) EXPECT_FALSE(Within(d, *t)) << t->depth << ": " << d;
  }
}

// Files that store the same pixels in other ways must decode to the same.
TEST(GoodSuite, FilesStoringTheSamePixelsDecodeAlike) {
  HUEVANE_REQUIRE_SUITE();
  const std::vector<std::vector<std::string>> groups = {
      {"pal1.bmp", "pal1wb.bmp"},
      {"pal4.bmp", "pal4rle.bmp"},
      {"pal8.bmp", "pal8-0.bmp", "pal8os2.bmp", "pal8rle.bmp", "pal8topdown.bmp", "pal8v4.bmp",
       "pal8v5.bmp"},
      {"rgb16.bmp", "rgb16bfdef.bmp"},
      {"rgb16-565.bmp", "rgb16-565pal.bmp"},
  };
  for (const auto& group : groups) {
    const GreyPicture first = Load(group[0]);
    for (std::size_t i = 1; i < group.size(); ++i) {
      EXPECT_EQ(Load(group[i]).indices, first.indices) << group[i] << " vs " << group[0];
    }
  }
}

// pal8nonsquare is the picture at half height; the pal8w12x files are its
// top left corner.
TEST(GoodSuite, SquashedAndCutVariantsShowTheirPart) {
  HUEVANE_REQUIRE_SUITE();
  const GreyPicture reference = Load("rgb24.bmp");
  const GreyPicture squashed = Load("pal8nonsquare.bmp");
  EXPECT_EQ(squashed.width, 127u);
  EXPECT_EQ(squashed.height, 32u);
  const Difference d = Compare(squashed, Load("rgb24.bmp", 127, 32));
  EXPECT_TRUE(Within(d, kColour8)) << "pal8nonsquare.bmp: " << d;
  for (std::uint32_t width : {124u, 125u, 126u}) {
    const std::string name = "pal8w" + std::to_string(width) + ".bmp";
    const GreyPicture cut = Load(name);
    EXPECT_EQ(cut.width, width) << name;
    EXPECT_EQ(cut.height, width - 63) << name;
    const Difference c = Compare(cut, [&](std::uint32_t x, std::uint32_t y) {
      return int{reference.indices[y * reference.width + x]};
    });
    EXPECT_TRUE(Within(c, kColour8)) << name << ": " << c;
  }
}

// Two colours cannot look like the picture; they can use both palette
// entries and nothing else.
TEST(GoodSuite, TwoColourPicturesShowBothColoursOnly) {
  HUEVANE_REQUIRE_SUITE();
  const std::map<std::string, std::set<std::uint8_t>> greys = {
      {"pal1.bmp", {0, 255}},
      {"pal1wb.bmp", {0, 255}},
      {"pal1bg.bmp", {Luma(64, 64, 255), Luma(64, 255, 64)}},
  };
  for (const auto& [name, expected] : greys) {
    const GreyPicture picture = Load(name);
    EXPECT_EQ(picture.width, 127u) << name;
    EXPECT_EQ(picture.height, 64u) << name;
    EXPECT_EQ(std::set<std::uint8_t>(picture.indices.begin(), picture.indices.end()), expected)
        << name;
  }
}

TEST(BadSuite, EveryFileLoadsOrIsRefused) {
  HUEVANE_REQUIRE_SUITE();
  const auto files = BmpFiles(SuiteFolder() / "b");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    const auto bytes = ReadBytes(path);
    for (auto [w, h] : {std::pair{0u, 0u}, {640u, 480u}}) {
      try {
        const GreyPicture picture = DecodeGrey(bytes, w, h);
        EXPECT_EQ(picture.indices.size(), std::size_t{picture.width} * picture.height);
      } catch (const BmpError&) {
      } catch (const std::exception& e) {
        ADD_FAILURE() << path.filename() << ": not a BmpError: " << e.what();
      }
    }
  }
}

// What this loader makes of each bad file: refused with a reason, or read
// as far as it makes sense.
TEST(BadSuite, RefusesWhatCannotBeReadAndReadsTheRest) {
  HUEVANE_REQUIRE_SUITE();
  const std::map<std::string, std::string> refused = {
      {"badbitcount.bmp", "unsupported bit count 30000"},
      {"badheadersize.bmp", "unsupported header size 66"},
      {"badplanes.bmp", "30000 colour planes, not 1"},
      {"badwidth.bmp", "width -127 is not positive"},
      {"reallybig.bmp", "size 3000000x2000000 is beyond the limit of 16384"},
      {"rletopdown.bmp", "run-length pictures cannot be top-down"},
      {"shortfile.bmp", "pixel data is cut short"},
  };
  for (const auto& path : BmpFiles(SuiteFolder() / "b")) {
    const std::string name = path.filename().string();
    const auto it = refused.find(name);
    try {
      const GreyPicture picture = DecodeGrey(ReadBytes(path), 0, 0);
      EXPECT_TRUE(it == refused.end()) << name << " loaded";
      EXPECT_EQ(picture.width, 127u) << name;
      EXPECT_EQ(picture.height, 64u) << name;
    } catch (const BmpError& e) {
      ASSERT_TRUE(it != refused.end()) << name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(it->second), std::string::npos)
          << name << ": " << e.what();
    }
  }
}

TEST(BadSuite, IndicesBeyondThePaletteReadAsBlack) {
  HUEVANE_REQUIRE_SUITE();
  const auto bytes = ReadBytes(SuiteFolder() / "b" / "pal8badindex.bmp");
  const GreyPicture picture = DecodeGrey(bytes, 0, 0);
  ASSERT_EQ(picture.width, 127u);
  ASSERT_EQ(picture.height, 64u);
  // 101 palette entries; 8-bit rows of 128 bytes, bottom row first.
  const std::size_t pixels = bytes[10] + std::size_t{bytes[11]} * 256;
  std::size_t beyond = 0;
  std::size_t lit = 0;
  for (std::uint32_t y = 0; y < 64; ++y) {
    for (std::uint32_t x = 0; x < 127; ++x) {
      const std::uint8_t index = bytes.at(pixels + (63 - y) * 128 + x);
      const std::uint8_t grey = picture.indices[y * 127 + x];
      if (index >= 101) {
        ++beyond;
        EXPECT_EQ(grey, 0) << x << "," << y << " index " << int{index};
      } else if (grey != 0) {
        ++lit;
      }
    }
  }
  EXPECT_GT(beyond, 0u);
  EXPECT_GT(lit, 0u);
}

}  // namespace
}  // namespace huevane::platform::bmp
