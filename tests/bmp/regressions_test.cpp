// The decoder's regression inputs (regression_inputs.h): each is refused
// with its reason or loads as recorded, from memory and from its file, at its
// own size and fitted to others. The folder the fuzzer seeds from holds
// exactly these inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "platform/bmp/picture.h"
#include "platform/constants.h"
#include "platform/failure.h"
#include "tests/bmp/regression_inputs.h"
#include "tests/bmp/testdata.h"
#include "tests/support/temp_folder.h"

namespace huevane::platform::bmp {
namespace {

using fixtures::RegressionInput;

// A picture, or why it was refused.
struct Outcome {
  GreyPicture picture;
  std::string refusal;
};

// Turns the exception into data, so that memory and file results go through the same checks. An
// empty refusal means the picture loaded.
Outcome FromMemory(const fixtures::Bytes& bytes, std::uint32_t width, std::uint32_t height) {
  try {
    return {DecodeGrey(bytes, width, height), ""};
  } catch (const BmpError& e) {
    return {{}, e.what()};
  }
}

Outcome FromFile(const std::string& path, std::uint32_t width, std::uint32_t height) {
  try {
    return {LoadGreyPicture(path, width, height), ""};
  } catch (const Failure& failure) {
    // The inputs exist as files and the sizes asked for are valid, so a bad picture is the one
    // status expected. The check is not fatal, and the reason is still returned.
    EXPECT_EQ(failure.status(), status::kBadPicture) << failure.what();
    return {{}, failure.reason()};
  }
}

void ExpectOutcome(const RegressionInput& input, const Outcome& outcome, std::uint32_t width,
                   std::uint32_t height) {
  if (!input.refusal.empty()) {
    // The recorded text is searched for, not compared whole, because a reason from a file starts
    // with its path. If the picture loaded, the refusal is empty, nothing is found and the check
    // fails.
    EXPECT_NE(outcome.refusal.find(input.refusal), std::string::npos)
        << "refused for another reason, or not at all: " << outcome.refusal;
    return;
  }
  ASSERT_EQ(outcome.refusal, "");
  const GreyPicture& picture = outcome.picture;
  // A width or height of 0 asks for the picture's own size, which the input records.
  EXPECT_EQ(picture.width, width == 0 ? input.width : width);
  EXPECT_EQ(picture.height, height == 0 ? input.height : height);
  ASSERT_EQ(picture.indices.size(), std::size_t{picture.width} * picture.height);
  if (width == 0) {
    EXPECT_EQ(picture.indices, input.levels);
  }
  // A picture of one level keeps that level at whatever size it is fitted to, so this holds for
  // each size tried.
  if (input.everywhere) {
    EXPECT_TRUE(std::all_of(picture.indices.begin(), picture.indices.end(),
                            [&](std::uint8_t level) { return level == *input.everywhere; }));
  }
}

TEST(Regressions, EachInputLoadsOrIsRefused) {
  const std::vector<RegressionInput> inputs = fixtures::RegressionInputs();
  std::set<std::string> made, kept;
  for (const RegressionInput& input : inputs) made.insert(input.name);
  for (const auto& path : fixtures::BmpFiles(HUEVANE_BMP_REGRESSIONS)) {
    kept.insert(path.filename().string());
  }
  const std::string rewrite =
      "; rewrite " HUEVANE_BMP_REGRESSIONS " with the target regenerate-bmp-regressions";
  // Comparing sets of names catches both a file left over in the folder and an input not yet
  // written there.
  EXPECT_EQ(kept, made) << "the folder's files are not the inputs made" << rewrite;

  const xtest::TempFolder folder;
  for (const RegressionInput& input : inputs) {
    SCOPED_TRACE(input.name);
    // A file that is absent has already been reported by the comparison of names, so its bytes are
    // not read.
    if (kept.contains(input.name)) {
      EXPECT_TRUE(fixtures::ReadBytes(std::string(HUEVANE_BMP_REGRESSIONS) + "/" + input.name) ==
                  input.bytes)
          << "the kept file differs from the input made" << rewrite;
    }
    const std::string path = folder.Write(input.name, input.bytes).string();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes = {{640, 480}, {97, 61}, {1, 1}};
    // At its own size the 16384 x 16384 picture would need 256 MiB of levels for each result, so
    // it is only tried fitted.
    if (!input.everywhere) sizes.push_back({0, 0});
    for (const auto& [width, height] : sizes) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
      const Outcome memory = FromMemory(input.bytes, width, height);
      const Outcome file = FromFile(path, width, height);
      ExpectOutcome(input, memory, width, height);
      ExpectOutcome(input, file, width, height);
      // For a refused input both vectors are empty and this passes; the refusals were checked
      // above.
      EXPECT_EQ(file.picture.indices, memory.picture.indices) << "the file read otherwise";
    }
  }
}

}  // namespace
}  // namespace huevane::platform::bmp
