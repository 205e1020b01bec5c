/*
 * Holds 8-bit index pixels in memory and shows them only when the primary flips. Each operation
 * checks its arguments and that the surface is not lost before it changes anything, so a refused
 * call leaves pixels and palette as they were. A typical frame goes from BltFast into the back
 * buffer; Flip then swaps the pixels of front and back and presents the front with the primary's
 * palette. Refusals are thrown, so BltFast returns nothing but DD_OK.
 */
#include "platform/sdl/surfaces.h"

#include <utility>

#include "platform/constants.h"
#include "platform/failure.h"
#include "platform/sdl/blit.h"

namespace huevane::platform::sdl {
namespace {

[[noreturn]] void Refuse(const char* operation, const std::string& why) {
  throw Failure(operation, status::kInvalidParams, why);
}

// kOffscreen leaves the switch for the return below it, so the function returns a value on every
// path.
SurfaceCaps CapsOf(SdlSurface::Kind kind) {
  switch (kind) {
    case SdlSurface::Kind::kPrimary:
      return {DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX, 0, 0, 0};
    case SdlSurface::Kind::kBackBuffer:
      return {DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX, 0, 0, 0};
    case SdlSurface::Kind::kOffscreen:
      break;
  }
  return {DDSCAPS_OFFSCREENPLAIN, 0, 0, 0};
}

}  // namespace

// The flag sits in the shared buffer, not in this object, so another holder of the buffer can set
// it between two calls.
void SdlSurface::CheckUsable(const char* operation) const {
  if (buffer_->lost) {
    throw Failure(operation, status::kSurfaceLost,
                  "the surface was lost with exclusive mode; restore it first");
  }
}

std::shared_ptr<DirectDrawSurface7> SdlSurface::GetAttachedSurface(const SurfaceCaps& caps) {
  CheckUsable("GetAttachedSurface");
  // The caps must match exactly: BACKBUFFER alone is accepted, while BACKBUFFER|FLIP is refused
  // although the back buffer describes itself with both bits.
  if (caps != SurfaceCaps{DDSCAPS_BACKBUFFER, 0, 0, 0} || backBuffer_ == nullptr) {
    Refuse("GetAttachedSurface",
           "only the primary surface's back buffer (caps BACKBUFFER) is attached");
  }
  return backBuffer_;
}

void SdlSurface::GetSurfaceDesc(SurfaceDesc& desc) {
  CheckUsable("GetSurfaceDesc");
  // Clearing first keeps values from the caller's earlier use of desc out of the fields that are
  // not set here.
  desc = SurfaceDesc{};
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
  desc.dwWidth = buffer_->width;
  desc.dwHeight = buffer_->height;
  if (kind_ == Kind::kPrimary) {
    desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
  }
  desc.ddpfPixelFormat = {DDPF_PALETTEINDEXED8, 8};
  desc.ddsCaps = CapsOf(kind_);
}

void SdlSurface::SetPalette(const std::shared_ptr<DirectDrawPalette>& palette) {
  CheckUsable("SetPalette");
  // The cast gives null both for a null palette and for one of another class, so the message below
  // tests the original pointer to tell them apart.
  auto ours = std::dynamic_pointer_cast<SdlPalette>(palette);
  if (ours == nullptr || !ours->MadeFor(screen_)) {
    Refuse("SetPalette",
           palette == nullptr ? "no palette given" : "the palette was not made by this display");
  }
  // On the primary this decides the colours of the next presentation.
  palette_ = std::move(ours);
}

std::int32_t SdlSurface::BltFast(std::int32_t x, std::int32_t y,
                                 const std::shared_ptr<DirectDrawSurface7>& source,
                                 const Rect& sourceRect, std::uint32_t flags) {
  if (source == nullptr) Refuse("BltFast", "no source surface");
  auto* from = dynamic_cast<SdlSurface*>(source.get());
  if (from == nullptr || from->screen_ != screen_) {
    Refuse("BltFast", "the source surface was not made by this display");
  }
  // Whatever is left once the WAIT bit is masked off is unsupported; 0 and DDBLTFAST_WAIT act
  // alike.
  if ((flags & ~DDBLTFAST_WAIT) != 0) {
    Refuse("BltFast", "flags " + std::to_string(flags) + ": only DDBLTFAST_WAIT is supported");
  }
  CheckUsable("BltFast");
  from->CheckUsable("BltFast");
  const SurfaceBuffer& in = *from->buffer_;
  if (auto problem =
          BlitProblem(x, y, sourceRect, in.width, in.height, buffer_->width, buffer_->height)) {
    Refuse("BltFast", *problem);
  }
  CopyRect(in, sourceRect, *buffer_, x, y);
  return DD_OK;
}

void SdlSurface::Flip(const std::shared_ptr<DirectDrawSurface7>& target, std::uint32_t flags) {
  if (kind_ != Kind::kPrimary) Refuse("Flip", "only the primary surface flips");
  // A null target stands for the back buffer.
  if (target != nullptr && target != backBuffer_) {
    Refuse("Flip", "the target is not this primary surface's back buffer");
  }
  if ((flags & ~DDFLIP_WAIT) != 0) {
    Refuse("Flip", "flags " + std::to_string(flags) + ": only DDFLIP_WAIT is supported");
  }
  // Loss is tested before exclusive mode, so when both are gone the caller gets kSurfaceLost and
  // knows to restore.
  CheckUsable("Flip");
  backBuffer_->CheckUsable("Flip");
  screen_->RequireMode("Flip");
  if (!screen_->ExclusiveHeld()) {
    throw Failure("Flip", status::kNoExclusiveMode, "the program does not hold exclusive mode");
  }
  // Only the pixels change places, not the surface objects, so a pointer from GetAttachedSurface
  // still means the back buffer afterwards. That buffer then holds the previously shown frame, not
  // a blank one.
  std::swap(buffer_->pixels, backBuffer_->buffer_->pixels);
  if (palette_ != nullptr) {
    screen_->PresentAndWait(*buffer_, palette_->entries());
  } else {
    screen_->PresentAndWait(*buffer_, PaletteTable{});  // no palette yet: black
  }
}

}  // namespace huevane::platform::sdl
