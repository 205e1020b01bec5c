// The drawing API of the real backend with a watch on it: every call goes
// through unchanged; what the program asks for and what it still holds is
// counted.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/directdraw.h"

namespace huevane::reliability {

struct DrawingWatch {
  // Called at every CreatePalette before it is carried out, with the number
  // of palettes made before it: 0 for the grey ramp, then the frame number.
  std::function<void(int)> beforePalette;

  int palettes = 0;
  int pictures = 0;  // CreateSurfaceFromFile calls
  int restores = 0;  // RestoreAllSurfaces calls
  // Palettes still held by anyone when a new one is asked for, at the most.
  int mostLivePalettes = 0;
  // Pictures still held by anyone when a new one is asked for, at the most.
  int mostLivePictures = 0;
  bool restoredMode = false;
  bool normalLevel = false;

  // Weak references to what was made and may still be alive; pruned on
  // every call, so they keep no memory of released objects for long.
  std::vector<std::weak_ptr<platform::DirectDrawPalette>> livePalettes;
  std::vector<std::weak_ptr<platform::DirectDrawSurface7>> livePictures;
};

// Wraps the root object of the real backend.
std::shared_ptr<platform::DirectX7> WatchDrawing(std::shared_ptr<platform::DirectX7> real,
                                                 DrawingWatch& watch);

}  // namespace huevane::reliability
