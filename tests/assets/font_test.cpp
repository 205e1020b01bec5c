// The dialog font as the program links it, and the committed source against
// a fresh run of its generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "assets/font.h"
#include "tests/assets/file_bytes.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace huevane::assets::test {
namespace {

namespace fs = std::filesystem;

TEST(DialogFont, EveryPrintableCharacterHasAGlyphWithinItsBitmap) {
  const Font& font = kDialogFont;
  // The loop derives each character from its index, so the table must hold one glyph per code from
  // kFirstGlyph to kLastGlyph, without gaps.
  ASSERT_EQ(font.glyphs.size(), static_cast<std::size_t>(kLastGlyph - kFirstGlyph + 1));
  std::size_t end = 0;
  for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
    const Glyph& g = font.glyphs[i];
    const char c = static_cast<char>(kFirstGlyph + static_cast<int>(i));
    SCOPED_TRACE(std::string(1, c));
    EXPECT_GT(g.advance, 0);
    // Asserted rather than expected, because the scan below would otherwise run past the coverage
    // table.
    ASSERT_LE(g.offset + std::size_t{g.width} * g.height, font.coverage.size());
    end = std::max<std::size_t>(end, g.offset + std::size_t{g.width} * g.height);
    const auto first = font.coverage.begin() + g.offset;
    const bool inked = std::any_of(first, first + g.width * g.height, [](auto v) { return v > 0; });
    // An empty bitmap counts as not inked, so the space passes with or without pixels, while any
    // other blank glyph fails.
    EXPECT_EQ(inked, c != ' ');
  }
  // The furthest glyph end must be the table's end, so no bytes trail behind the last bitmap.
  EXPECT_EQ(end, font.coverage.size()) << "coverage bytes no glyph uses";
}

TEST(DialogFont, LinesOneLineHeightApartNeverOverlap) {
  const Font& font = kDialogFont;
  int above = 0, below = 0;
  for (const Glyph& g : font.glyphs) {
    above = std::max(above, int{g.top});
    // A glyph 12 rows high with top 9 reaches 3 rows below the baseline. One that ends above the
    // baseline gives a negative value, which the starting 0 absorbs.
    below = std::max(below, int{g.height} - int{g.top});
  }
  // Adds the deepest and the tallest glyph even when they are different characters, the worst case
  // for two adjacent lines.
  EXPECT_LE(above + below, font.lineHeight);
  EXPECT_LE(above, font.ascent);
  EXPECT_LE(below, font.descent);
}

TEST(DialogFont, KerningIsSortedForLookUpAndSmall) {
  const auto& k = kDialogFont.kerning;
  EXPECT_FALSE(k.empty());
  // Ordered by left character, then by right: (A,V), (A,W), (B,A). A binary search for a pair
  // depends on this order.
  EXPECT_TRUE(std::is_sorted(k.begin(), k.end(), [](const KerningPair& a, const KerningPair& b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  }));
  for (const KerningPair& pair : k) {
    EXPECT_NE(pair.adjust, 0);
    EXPECT_LE(std::abs(pair.adjust), kDialogFont.pixelSize / 4);
  }
}

#ifdef HUEVANE_FONT_GENERATOR

int RunFontGenerator(const std::string& font, const fs::path& folder) {
  const std::string command = std::string("\"") + HUEVANE_FONT_GENERATOR + "\" \"" + font +
                              "\" \"" + folder.string() + "\"";
  const int status = std::system(command.c_str());
  // The shell's result is a wait status, not the exit code, and must be unpacked. A generator
  // ended by a signal gives -1, which matches no expected code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FontGenerator : public ::testing::Test {
 protected:
  // The folder is named but not created, so the generator has to make it. The random number keeps
  // parallel runs apart.
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("huevane-font-" + std::to_string(std::random_device{}()));
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload does not throw, and a folder that was never made is no error.
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_F(FontGenerator, RedrawsTheCommittedFontByteForByte) {
  ASSERT_EQ(RunFontGenerator(HUEVANE_DEJAVU_SANS, folder_), 0);
  const Bytes fresh = ReadBytes(folder_ / "font_data.cpp");
  const Bytes committed = ReadBytes(Committed("font_data.cpp"));
  const auto [at, unused] =
      std::mismatch(fresh.begin(), fresh.end(), committed.begin(), committed.end());
  // mismatch stops at the end of the shorter file. If the committed file is the fresh one plus
  // extra bytes, it reports no difference, so the sizes are compared too.
  EXPECT_TRUE(at == fresh.end() && fresh.size() == committed.size())
      << "first difference at byte " << (at - fresh.begin())
      << "; rebuild the target regenerate-assets and commit (FreeType or DejaVu Sans may differ "
         "from the ones it was made with)";
}

TEST_F(FontGenerator, ANonFontFailsWithoutWriting) {
  const fs::path notAFont =
      fs::temp_directory_path() / ("huevane-not-a-font-" + std::to_string(std::random_device{}()));
  { std::ofstream(notAFont) << "not a font"; }
  EXPECT_EQ(RunFontGenerator(notAFont.string(), folder_), 1);
  // SetUp did not create folder_, so this font path cannot exist.
  EXPECT_EQ(RunFontGenerator((folder_ / "missing.ttf").string(), folder_), 1);
  EXPECT_FALSE(fs::exists(folder_ / "font_data.cpp"));
  fs::remove(notAFont);
}

#else

// Keeps the test's name in the report as skipped instead of letting it vanish.
TEST(FontGenerator, RedrawsTheCommittedFontByteForByte) {
  GTEST_SKIP() << "the font generator was not built: FreeType (libfreetype-dev) or DejaVu Sans "
                  "(fonts-dejavu-core) was missing when the build was configured";
}

#endif

}  // namespace
}  // namespace huevane::assets::test
