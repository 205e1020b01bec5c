/*
 * Implements the DirectDraw entry points on top of a shared Screen. SdlDirectX hands its Screen to
 * each SdlDirectDraw it creates, and these pass it on to their surfaces and palettes, so all of
 * them work on one display. Mode and restore calls go straight to the Screen; the creating calls
 * first check what is asked, throw Failure for what is not supported, and then wrap buffers
 * obtained from the Screen.
 */
#include "platform/sdl/drawing.h"

#include <utility>

#include "platform/bmp/picture.h"
#include "platform/constants.h"
#include "platform/failure.h"
#include "platform/sdl/surface_request.h"
#include "platform/sdl/surfaces.h"

namespace huevane::platform::sdl {

void SdlDirectDraw::SetCooperativeLevel(WindowHandle window, std::uint32_t flags) {
  screen_->SetCooperativeLevel(window, flags);
}

void SdlDirectDraw::SetDisplayMode(std::int32_t width, std::int32_t height,
                                   std::int32_t bitsPerPixel, std::int32_t refreshRate,
                                   std::uint32_t flags) {
  screen_->SetDisplayMode(width, height, bitsPerPixel, refreshRate, flags);
}

void SdlDirectDraw::RestoreDisplayMode() {
  screen_->RestoreDisplayMode();
}

std::shared_ptr<DirectDrawSurface7> SdlDirectDraw::CreateSurface(const SurfaceDesc& desc) {
  const SurfaceRequest request = ParseSurfaceRequest(desc, "CreateSurface");
  // Answered before the display mode is asked for, as an off-screen surface takes its size from
  // the request.
  if (request.kind == SurfaceRequest::Kind::kOffscreen) {
    return std::make_shared<SdlSurface>(screen_, SdlSurface::Kind::kOffscreen,
                                        screen_->NewBuffer(request.width, request.height));
  }
  // Anything else is built as a primary surface with one back buffer, both as large as the display
  // mode.
  const DisplayMode mode = screen_->RequireMode("CreateSurface");
  // Checked before any buffer is made, so a refused call leaves the existing primary as it was.
  if (screen_->HasPrimary()) {
    throw Failure("CreateSurface", status::kInvalidParams, "a primary surface exists already");
  }
  auto back = std::make_shared<SdlSurface>(screen_, SdlSurface::Kind::kBackBuffer,
                                           screen_->NewBuffer(mode.width, mode.height));
  auto front = screen_->NewBuffer(mode.width, mode.height);
  // Has to come before the next statement, which moves front into the surface and leaves nothing
  // here to register.
  screen_->SetPrimary(front);
  return std::make_shared<SdlSurface>(screen_, SdlSurface::Kind::kPrimary, std::move(front),
                                      std::move(back));
}

std::shared_ptr<DirectDrawPalette> SdlDirectDraw::CreatePalette(std::uint32_t flags,
                                                                const PaletteTable& entries) {
  // DDPCAPS_8BIT has to be present, and nothing may remain once both known flags are masked out:
  // ALLOW256 alone is refused, and so is 8BIT with some third flag.
  if ((flags & DDPCAPS_8BIT) == 0 || (flags & ~(DDPCAPS_8BIT | DDPCAPS_ALLOW256)) != 0) {
    throw Failure("CreatePalette", status::kInvalidParams,
                  "flags " + std::to_string(flags) +
                      ": only 256-entry palettes (DDPCAPS_8BIT, ALLOW256 optional) are supported");
  }
  return std::make_shared<SdlPalette>(screen_, entries);
}

std::shared_ptr<DirectDrawSurface7> SdlDirectDraw::CreateSurfaceFromFile(
    const std::string& fileName, const SurfaceDesc& desc) {
  const SurfaceRequest request = ParseSurfaceRequest(desc, "CreateSurfaceFromFile", true);
  // Refused before the file is loaded.
  if (request.kind != SurfaceRequest::Kind::kOffscreen) {
    throw Failure("CreateSurfaceFromFile", status::kInvalidParams,
                  "a picture loads into an off-screen surface only");
  }
  bmp::GreyPicture picture =
      bmp::LoadGreyPicture(fileName, request.width, request.height, "CreateSurfaceFromFile");
  // Sized by the picture that was loaded, not by the request.
  auto buffer = screen_->NewBuffer(picture.width, picture.height);
  // The move below replaces the whole pixel array, so the lengths have to agree: CopyRect finds
  // its rows from the buffer's width and would run past the end of a shorter array.
  if (picture.indices.size() != buffer->pixels.size()) {
    throw Failure("CreateSurfaceFromFile", status::kBadPicture,
                  fileName + ": the loader gave a picture of the wrong size");
  }
  buffer->pixels = std::move(picture.indices);
  return std::make_shared<SdlSurface>(screen_, SdlSurface::Kind::kOffscreen, std::move(buffer));
}

std::int32_t SdlDirectDraw::TestCooperativeLevel() {
  return screen_->TestCooperativeLevel();
}

void SdlDirectDraw::RestoreAllSurfaces() {
  screen_->RestoreAllSurfaces();
}

std::shared_ptr<DirectDraw7> SdlDirectX::DirectDrawCreate(const std::string& guid) {
  if (!guid.empty()) {
    throw Failure("DirectDrawCreate", status::kInvalidParams,
                  "device \"" + guid + "\": only the default display device (\"\") exists");
  }
  return std::make_shared<SdlDirectDraw>(screen_);
}

}  // namespace huevane::platform::sdl
