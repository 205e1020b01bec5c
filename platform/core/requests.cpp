/*
 * Builds the surface descriptions and palette flags the program asks for, and the text and
 * exception that name a request it does not make.
 */
#include "platform/core/requests.h"

#include "platform/constants.h"

namespace huevane::platform::core {

void Refuse(std::string_view operation, std::string_view what) {
  // The exception keeps its own copy of the text, so both views need to live only for the call.
  std::string line(operation);
  line.append(": a request the program never makes: ").append(what);
  throw ProgrammingError(line);
}

SurfaceDesc FlipChainRequest() {
  SurfaceDesc d;
  // The flags announce only the capabilities and the back buffer count; the pixel format is filled
  // in without its flag.
  d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  d.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  d.dwBackBufferCount = 1;
  return d;
}

SurfaceDesc PictureRequest() {
  SurfaceDesc d;
  d.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  d.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  d.dwWidth = kProgramMode.width;
  d.dwHeight = kProgramMode.height;
  return d;
}

std::uint32_t PaletteRequestFlags() {
  return DDPCAPS_8BIT | DDPCAPS_ALLOW256;
}

// Bit masks print in decimal: the picture request shows flags 7 (1 + 2 + 4) and caps 64, which is
// 0x40.
std::string Describe(const SurfaceDesc& desc) {
  return "{flags " + std::to_string(desc.dwFlags) + ", caps " +
         std::to_string(desc.ddsCaps.dwCaps) + ", pixel format " +
         std::to_string(desc.ddpfPixelFormat.dwFlags) + "/" +
         std::to_string(desc.ddpfPixelFormat.dwRGBBitCount) + ", back buffers " +
         std::to_string(desc.dwBackBufferCount) + ", size " + std::to_string(desc.dwWidth) + "x" +
         std::to_string(desc.dwHeight) + "}";
}

std::string Describe(const Rect& r) {
  std::string text = "{";
  text += std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
          ", " + std::to_string(r.bottom) + "}";
  return text;
}

}  // namespace huevane::platform::core
