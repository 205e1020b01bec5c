// The program's one state record, owned by the window for the life of the
// process. Platform objects are reference counted: storing a new one into a
// field releases the old one.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/directdraw.h"
#include "platform/types.h"

namespace huevane {

struct ProgramState {
  // True once the flip chain, the palette and the backdrop exist; a Paint
  // before that does nothing.
  bool displayReady = false;
  std::shared_ptr<platform::DirectX7> directX;
  std::shared_ptr<platform::DirectDraw7> directDraw;
  // Off-screen surface holding the picture.
  std::shared_ptr<platform::DirectDrawSurface7> backdropSurface;
  std::shared_ptr<platform::DirectDrawSurface7> primarySurface;
  std::shared_ptr<platform::DirectDrawSurface7> backBuffer;
  platform::SurfaceDesc primaryDesc;
  platform::SurfaceDesc backdropDesc;
  // Read from the back buffer at start-up; bounds every blit.
  platform::SurfaceDesc backBufferDesc;
  bool running = false;
  // A loss of exclusive mode was seen and the surfaces are not restored yet.
  bool restorePending = false;
  // The palette last handed to the platform.
  platform::PaletteTable paletteEntries{};
  std::shared_ptr<platform::DirectDrawPalette> currentPalette;
  std::int16_t redOffset = 0;
  std::int16_t greenOffset = 0;
  std::int16_t blueOffset = 0;
};

}  // namespace huevane
