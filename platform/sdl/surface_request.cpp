/*
 * Turns a surface description into a checked request, or throws a Failure that names the operation
 * and the reason. ParseSurfaceRequest checks what both kinds share, then the PRIMARYSURFACE bit
 * picks Primary or Offscreen for the rest. A size of 0x0 in the result means that the description
 * gave none.
 */
#include "platform/sdl/surface_request.h"

#include <string>

#include "platform/bmp/picture.h"
#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane::platform::sdl {
namespace {

constexpr std::uint32_t kKnownFlags =
    DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_BACKBUFFERCOUNT | DDSD_PIXELFORMAT;
constexpr std::uint32_t kChainCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;

[[noreturn]] void Refuse(const char* operation, const std::string& why) {
  throw Failure(operation, status::kInvalidParams, why);
}

void CheckPixelFormat(const SurfaceDesc& desc, const char* operation) {
  if ((desc.dwFlags & DDSD_PIXELFORMAT) == 0) return;
  const PixelFormat& f = desc.ddpfPixelFormat;
  // A bit count of 0 passes as unstated, but the format flags must match exactly.
  if (f.dwFlags != DDPF_PALETTEINDEXED8 || (f.dwRGBBitCount != 0 && f.dwRGBBitCount != 8)) {
    Refuse(operation, "only 8-bit palette-indexed surfaces can be made");
  }
}

SurfaceRequest Primary(const SurfaceDesc& desc, const char* operation) {
  // An equality, not a mask test: a missing FLIP is refused, and so is any extra bit.
  if (desc.ddsCaps.dwCaps != kChainCaps) {
    Refuse(operation, "a primary surface must be a flip chain (PRIMARYSURFACE|FLIP|COMPLEX)");
  }
  if ((desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != 0) {
    Refuse(operation, "a primary surface takes the display mode's size, not one of its own");
  }
  if ((desc.dwFlags & DDSD_BACKBUFFERCOUNT) == 0 || desc.dwBackBufferCount != 1) {
    Refuse(operation, "a primary surface needs exactly one back buffer (DDSD_BACKBUFFERCOUNT)");
  }
  return {SurfaceRequest::Kind::kPrimary, 0, 0};
}

SurfaceRequest Offscreen(const SurfaceDesc& desc, const char* operation, bool sizeOptional) {
  if (desc.ddsCaps.dwCaps != DDSCAPS_OFFSCREENPLAIN) {
    Refuse(operation, "caps " + std::to_string(desc.ddsCaps.dwCaps) +
                          ": only primary flip chains and OFFSCREENPLAIN surfaces are supported");
  }
  if ((desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0) {
    Refuse(operation, "only a primary surface has back buffers");
  }
  // Keeps just the two size bits. Neither set gives 0x0 where sizeOptional allows it; width alone
  // is refused either way.
  const std::uint32_t sized = desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT);
  if (sized == 0 && sizeOptional) return {SurfaceRequest::Kind::kOffscreen, 0, 0};
  if (sized != (DDSD_WIDTH | DDSD_HEIGHT)) {
    Refuse(operation, "an off-screen surface needs both DDSD_WIDTH and DDSD_HEIGHT");
  }
  // Both flags are set by now, so the fields count. Refusing zero here keeps 0x0 free to mean no
  // size given.
  if (desc.dwWidth == 0 || desc.dwHeight == 0 || desc.dwWidth > bmp::kMaxSide ||
      desc.dwHeight > bmp::kMaxSide) {
    Refuse(operation, std::to_string(desc.dwWidth) + "x" + std::to_string(desc.dwHeight) +
                          ": sides must be 1 to " + std::to_string(bmp::kMaxSide));
  }
  return {SurfaceRequest::Kind::kOffscreen, desc.dwWidth, desc.dwHeight};
}

}  // namespace

SurfaceRequest ParseSurfaceRequest(const SurfaceDesc& desc, const char* operation,
                                   bool sizeOptional) {
  // A flag outside the known set fails the request rather than being silently ignored.
  if ((desc.dwFlags & ~kKnownFlags) != 0) {
    Refuse(operation, "unsupported description flags " + std::to_string(desc.dwFlags));
  }
  if ((desc.dwFlags & DDSD_CAPS) == 0) Refuse(operation, "the description must set DDSD_CAPS");
  CheckPixelFormat(desc, operation);
  // Decided by this one bit, so a primary surface with the wrong companion caps gets Primary's
  // explanation, not Offscreen's.
  if ((desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) return Primary(desc, operation);
  return Offscreen(desc, operation, sizeOptional);
}

}  // namespace huevane::platform::sdl
