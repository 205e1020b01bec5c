// The picture surface: one of the two pictures beside the program, chosen
// at random on every load, so a restore may bring the other one.
#include <string>

#include "app/form1.h"
#include "platform/constants.h"

namespace huevane {

using namespace platform;

void Form1::InitSurfaces() {
  ProgramState& s = state_;
  s.backdropSurface = nullptr;

  s.backdropDesc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  s.backdropDesc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  // Asked for, though dwFlags does not mark the pixel format valid.
  s.backdropDesc.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  s.backdropDesc.dwWidth = 640;
  s.backdropDesc.dwHeight = 480;

  window_.SeedRandomFromClock();
  const std::string folder = window_.ProgramFolder();
  const int n = static_cast<int>(window_.NextRandom() * 2);
  // Joined as they are: the folder comes without a trailing separator.
  const std::string fileName =
      folder + kDirectorySeparator + "backdrop" + std::to_string(n) + ".bmp";

  s.backdropSurface = s.directDraw->CreateSurfaceFromFile(fileName, s.backdropDesc);
  s.backdropSurface->SetPalette(s.currentPalette);
}

}  // namespace huevane
