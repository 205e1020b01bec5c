// The requests the program makes of the drawing API, exactly, and what
// happens to any other: it is a programming error, not a failure of the
// display. It ends the run with one line naming it; the program's error
// paths, which absorb a failing blit, never see it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/backend.h"
#include "platform/types.h"

namespace huevane::platform::core {

class ProgrammingError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws ProgrammingError: "<operation>: a request the program never makes: <what>".
[[noreturn]] void Refuse(std::string_view operation, std::string_view what);

// The one display mode: 640x480 at 8 bits per pixel, default refresh rate.
inline constexpr DisplayMode kProgramMode{640, 480, 8};

// The flip chain's request: a primary surface with one back buffer.
SurfaceDesc FlipChainRequest();
// The picture's request: a 640x480 off-screen surface.
SurfaceDesc PictureRequest();
// The capabilities that name the back buffer of the chain.
inline constexpr SurfaceCaps kBackBufferCaps{0x4, 0, 0, 0};
// The one palette kind: 256 entries of 8 bits.
std::uint32_t PaletteRequestFlags();

// "{flags 33, caps 536, ...}", for the line that names a refused request.
std::string Describe(const SurfaceDesc& desc);
std::string Describe(const Rect& rect);

}  // namespace huevane::platform::core
