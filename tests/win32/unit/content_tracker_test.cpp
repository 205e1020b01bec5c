#include "platform/win32/content_tracker.h"

#include <gtest/gtest.h>

namespace huevane::platform::win32 {
namespace {

using Tag = ContentTracker::Tag;

// The program's frames: the whole picture blitted to the back buffer, then
// a flip. Two frames of `shown`, the second not yet flipped.
void TwoFrames(ContentTracker& contents, Tag shown, Tag next) {
  contents.BackFilledWith(shown);
  contents.Flipped();
  contents.BackFilledWith(next);
}

TEST(ContentTracker, AFlipIsLeftOutOnceBothBuffersHoldThePicture) {
  ContentTracker contents;
  const Tag picture = contents.NewContent();
  EXPECT_FALSE(contents.FlipWouldShowTheSame());  // nothing known at start
  contents.BackFilledWith(picture);
  EXPECT_FALSE(contents.FlipWouldShowTheSame());  // the front holds something else
  contents.Flipped();
  contents.BackFilledWith(picture);
  EXPECT_TRUE(contents.FlipWouldShowTheSame());
}

TEST(ContentTracker, AnyOtherWriteOrAnotherPictureNeedsTheFlip) {
  ContentTracker contents;
  const Tag first = contents.NewContent();
  const Tag second = contents.NewContent();
  ASSERT_NE(first, second);

  TwoFrames(contents, first, first);
  contents.BackChanged();
  EXPECT_FALSE(contents.FlipWouldShowTheSame());

  TwoFrames(contents, first, first);
  contents.FrontChanged();
  EXPECT_FALSE(contents.FlipWouldShowTheSame());

  TwoFrames(contents, second, first);
  EXPECT_FALSE(contents.FlipWouldShowTheSame());
}

TEST(ContentTracker, AfterALossOnlyANewPictureIsTrusted) {
  ContentTracker contents;
  const Tag before = contents.NewContent();
  TwoFrames(contents, before, before);
  contents.AllLost();
  // The surface the program still holds lost its pixels too.
  TwoFrames(contents, before, before);
  EXPECT_FALSE(contents.FlipWouldShowTheSame());

  const Tag reloaded = contents.NewContent();
  TwoFrames(contents, reloaded, reloaded);
  EXPECT_TRUE(contents.FlipWouldShowTheSame());
}

TEST(ContentTracker, AnUntaggedSourceIsNeverTheSame) {
  ContentTracker contents;
  TwoFrames(contents, ContentTracker::kUnknown, ContentTracker::kUnknown);
  EXPECT_FALSE(contents.FlipWouldShowTheSame());
}

}  // namespace
}  // namespace huevane::platform::win32
