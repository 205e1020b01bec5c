// Reading picture files: the failures the program reports and what it reads.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/bmp/picture.h"
#include "platform/constants.h"
#include "platform/failure.h"
#include "tests/bmp/bmp_bytes.h"
#include "tests/bmp/temp_folder.h"
#include "tests/bmp/testdata.h"

namespace huevane::platform::bmp {
namespace {

using fixtures::Bytes;

Failure LoadFailure(const std::string& path, std::uint32_t width = 640,
                    std::uint32_t height = 480) {
  try {
    LoadGreyPicture(path, width, height);
  } catch (const Failure& failure) {
    return failure;
  }
  ADD_FAILURE() << path << " loaded";
  return Failure("", 0, "");
}

Bytes SmallPicture() {
  return fixtures::MakeBmp({.width = 3,
                            .height = 2,
                            .palette = fixtures::GreyRamp(),
                            .pixels = fixtures::PackRows({{1, 2, 3}, {4, 5, 6}}, 8)});
}

TEST(LoadGreyPicture, MissingFileGivesFileNotFoundWithTheOsReason) {
  const fixtures::TempFolder folder;
  const std::string path = (folder.path() / "backdrop0.bmp").string();
  const Failure failure = LoadFailure(path);
  EXPECT_EQ(failure.operation(), "CreateSurfaceFromFile");
  EXPECT_EQ(failure.status(), status::kFileNotFound);
  EXPECT_EQ(failure.reason(), "cannot open " + path + ": " + std::strerror(ENOENT));
  EXPECT_EQ(std::string(failure.what()), "CreateSurfaceFromFile: " + failure.reason());
}

TEST(LoadGreyPicture, FolderIsNoFile) {
  const fixtures::TempFolder folder;
  const std::string path = folder.path().string();
  const Failure failure = LoadFailure(path);
  EXPECT_EQ(failure.status(), status::kFileNotFound);
  EXPECT_EQ(failure.reason().rfind("cannot open " + path + ": ", 0), 0u) << failure.reason();
}

TEST(LoadGreyPicture, BadPictureGivesItsPathAndWhy) {
  const fixtures::TempFolder folder;
  Bytes short_pixels = SmallPicture();
  short_pixels.pop_back();
  short_pixels.pop_back();
  struct Case {
    const char* name;
    Bytes bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"empty.bmp", {}, "not a bitmap file (no BM signature)"},
      {"gif.bmp", {'G', 'I', 'F', '8', '9', 'a'}, "not a bitmap file (no BM signature)"},
      {"short.bmp", short_pixels, "pixel data is cut short: 7 bytes needed, 6 in the file"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write(c.name, c.bytes).string();
    try {
      LoadGreyPicture(path, 640, 480, "Reload");
      ADD_FAILURE() << c.name << " loaded";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.operation(), "Reload");
      EXPECT_EQ(failure.status(), status::kBadPicture);
      EXPECT_EQ(failure.reason(), path + ": " + c.reason);
    }
  }
}

TEST(LoadGreyPicture, BadRequestGivesInvalidParams) {
  const fixtures::TempFolder folder;
  const std::string path = folder.Write("small.bmp", SmallPicture()).string();
  const Failure failure = LoadFailure(path, 640, 0);
  EXPECT_EQ(failure.status(), status::kInvalidParams);
  EXPECT_EQ(failure.reason(), "cannot fit a picture to 640x0");
}

TEST(LoadGreyPicture, ReadsWhatDecodeGreyDecodes) {
  const fixtures::TempFolder folder;
  Bytes bytes = SmallPicture();
  const std::string path = folder.Write("small.bmp", bytes).string();
  EXPECT_EQ(LoadGreyPicture(path, 5, 7).indices, DecodeGrey(bytes, 5, 7).indices);
  // What follows the pixels is not the picture's, in a file shorter or longer
  // than the headers can be.
  bytes.resize(bytes.size() + 100000, 0xEE);
  const std::string padded = folder.Write("padded.bmp", bytes).string();
  EXPECT_EQ(LoadGreyPicture(padded, 0, 0).indices, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  const Bytes tiny =
      fixtures::MakeBmp({.width = 1, .height = 1, .bits = 24, .pixels = {0, 0, 0xFF, 1, 2, 3}});
  ASSERT_LT(tiny.size(), 138u);
  const std::string tiny_path = folder.Write("tiny.bmp", tiny).string();
  EXPECT_EQ(LoadGreyPicture(tiny_path, 0, 0).indices, (std::vector<std::uint8_t>{77}));
}

TEST(LoadGreyPicture, ReadsTheSuitePicture) {
  HUEVANE_REQUIRE_SUITE();
  const auto path = fixtures::SuiteFolder() / "g" / "pal8rle.bmp";
  const GreyPicture picture = LoadGreyPicture(path.string(), 640, 480);
  EXPECT_EQ(picture.width, 640u);
  EXPECT_EQ(picture.height, 480u);
  EXPECT_EQ(picture.indices, DecodeGrey(fixtures::ReadBytes(path), 640, 480).indices);
}

}  // namespace
}  // namespace huevane::platform::bmp
