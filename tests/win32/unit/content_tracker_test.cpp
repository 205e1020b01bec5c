#include "platform/win32/content_tracker.h"

#include <gtest/gtest.h>

namespace huevane::platform::win32 {
namespace {

// The program's frame: blit the whole picture to the back buffer, flip.
void Frame(ContentTracker& contents, ContentTracker::Tag picture) {
  contents.BackFilledWith(picture);
}

TEST(ContentTracker, AFlipIsLeftOutOnceBothBuffersHoldThePicture) {
  ContentTracker contents;
  const auto picture = contents.NewContent();
  EXPECT_FALSE(contents.FlipWouldShowTheSame());  // nothing known at start

  Frame(contents, picture);
  EXPECT_FALSE(contents.FlipWouldShowTheSame());  // the front holds something else
  contents.Flipped();
  Frame(contents, picture);
  EXPECT_TRUE(contents.FlipWouldShowTheSame());
}

TEST(ContentTracker, AnyOtherWriteOrANewPictureNeedsTheFlip) {
  ContentTracker contents;
  const auto first = contents.NewContent();
  const auto second = contents.NewContent();
  ASSERT_NE(first, second);
  Frame(contents, first);
  contents.Flipped();
  Frame(contents, first);
  ASSERT_TRUE(contents.FlipWouldShowTheSame());

  contents.BackChanged();
  EXPECT_FALSE(contents.FlipWouldShowTheSame());
  Frame(contents, first);
  contents.FrontChanged();
  EXPECT_FALSE(contents.FlipWouldShowTheSame());
  Frame(contents, second);
  contents.Flipped();
  Frame(contents, first);
  EXPECT_FALSE(contents.FlipWouldShowTheSame());
}

TEST(ContentTracker, AfterALossOldPicturesAreNotTrusted) {
  ContentTracker contents;
  const auto before = contents.NewContent();
  Frame(contents, before);
  contents.Flipped();
  contents.AllLost();
  // The program blits the surface it holds, whose pixels were lost too.
  Frame(contents, before);
  contents.Flipped();
  Frame(contents, before);
  EXPECT_FALSE(contents.FlipWouldShowTheSame());

  const auto reloaded = contents.NewContent();
  Frame(contents, reloaded);
  contents.Flipped();
  Frame(contents, reloaded);
  EXPECT_TRUE(contents.FlipWouldShowTheSame());
}

TEST(ContentTracker, AnUntaggedSourceIsNeverTheSame) {
  ContentTracker contents;
  Frame(contents, ContentTracker::kUnknown);
  contents.Flipped();
  Frame(contents, ContentTracker::kUnknown);
  EXPECT_FALSE(contents.FlipWouldShowTheSame());
}

}  // namespace
}  // namespace huevane::platform::win32
