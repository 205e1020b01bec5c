/*
 * Checks how a surface description turns into a request for a primary or an offscreen surface, or
 * is refused with a Failure. The tests start from descriptions that are accepted and change single
 * fields or flags, so a different result comes from that change. A field counts only when its bit
 * in dwFlags is set, and several cases rest on this rule.
 */
#include "platform/sdl/surface_request.h"

#include <gtest/gtest.h>

#include "platform/constants.h"
#include "platform/failure.h"
#include "tests/sdl/chain.h"

namespace huevane::platform::sdl {
namespace {

using testing::OffscreenDesc;
using testing::PrimaryDesc;

TEST(ParseSurfaceRequest, TheProgramsTwoRequests) {
  const SurfaceRequest primary = ParseSurfaceRequest(PrimaryDesc(), "CreateSurface");
  EXPECT_EQ(primary.kind, SurfaceRequest::Kind::kPrimary);
  const SurfaceRequest picture = ParseSurfaceRequest(OffscreenDesc(640, 480), "CreateSurface");
  EXPECT_EQ(picture.kind, SurfaceRequest::Kind::kOffscreen);
  EXPECT_EQ(picture.width, 640u);
  EXPECT_EQ(picture.height, 480u);
}

TEST(ParseSurfaceRequest, APixelFormatNotMarkedValidIsIgnored) {
  SurfaceDesc d = OffscreenDesc(8, 8);
  // The same description goes through three states: format unmarked and ignored, marked and
  // refused, then replaced by the 8-bit palette format and accepted.
  d.ddpfPixelFormat = {0x40, 32};  // an RGB format, but DDSD_PIXELFORMAT is not set
  EXPECT_EQ(ParseSurfaceRequest(d, "CreateSurface").width, 8u);
  d.dwFlags |= DDSD_PIXELFORMAT;
  EXPECT_THROW(ParseSurfaceRequest(d, "CreateSurface"), Failure);
  d.ddpfPixelFormat = {DDPF_PALETTEINDEXED8, 8};
  EXPECT_EQ(ParseSurfaceRequest(d, "CreateSurface").width, 8u);
}

TEST(ParseSurfaceRequest, TheSizeMayBeLeftOpenOnlyWhereAllowed) {
  SurfaceDesc d = OffscreenDesc(0, 0);
  // Clears the width and height bits, so the size is left open rather than given as zero. The
  // third argument allows this, and the width then reads 0; without it the same description
  // throws.
  d.dwFlags = DDSD_CAPS;
  EXPECT_EQ(ParseSurfaceRequest(d, "CreateSurfaceFromFile", true).width, 0u);
  EXPECT_THROW(ParseSurfaceRequest(d, "CreateSurface"), Failure);
}

TEST(ParseSurfaceRequest, RefusesWhatItCannotMakeWithAReason) {
  struct Case {
    const char* what;
    SurfaceDesc desc;
    const char* reasonPart;
  };
  // d is assigned afresh for each case that changes it, so no change carries over into the next
  // one.
  std::vector<Case> cases;
  SurfaceDesc d = PrimaryDesc();
  d.dwFlags = DDSD_BACKBUFFERCOUNT;
  cases.push_back({"no DDSD_CAPS", d, "DDSD_CAPS"});
  d = PrimaryDesc();
  d.dwBackBufferCount = 2;
  cases.push_back({"two back buffers", d, "one back buffer"});
  d = PrimaryDesc();
  // The count field keeps its value, but without its flag it is not taken as given.
  d.dwFlags = DDSD_CAPS;
  cases.push_back({"back buffer count not marked", d, "one back buffer"});
  d = PrimaryDesc();
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  cases.push_back({"a primary without a flip chain", d, "flip chain"});
  d = PrimaryDesc();
  d.dwFlags |= DDSD_WIDTH | DDSD_HEIGHT;
  d.dwWidth = 800;
  d.dwHeight = 600;
  cases.push_back({"a sized primary", d, "display mode's size"});
  d = OffscreenDesc(640, 480);
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH;
  cases.push_back({"width without height", d, "DDSD_HEIGHT"});
  cases.push_back({"zero width", OffscreenDesc(0, 480), "0x480"});
  cases.push_back({"too tall", OffscreenDesc(16, 16385), "16x16385"});
  d = OffscreenDesc(640, 480);
  // The valid bit stays set, so only the added one can cause the refusal.
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | 0x4000;
  cases.push_back({"unknown caps", d, "caps"});
  d = OffscreenDesc(640, 480);
  d.dwFlags |= 0x80000;
  cases.push_back({"unknown description flags", d, "flags"});
  for (const auto& c : cases) {
    try {
      ParseSurfaceRequest(c.desc, "CreateSurface");
      // Doesn't stop the loop, so the remaining cases still run and one run lists each description
      // that was wrongly accepted.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const Failure& f) {
      EXPECT_EQ(f.operation(), "CreateSurface") << c.what;
      EXPECT_EQ(f.status(), status::kInvalidParams) << c.what;
      EXPECT_NE(f.reason().find(c.reasonPart), std::string::npos) << c.what << ": " << f.reason();
    }
  }
}

}  // namespace
}  // namespace huevane::platform::sdl
