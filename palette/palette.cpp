// Installing the palette: the grey ramp at start, a rebuild on every frame.
#include "app/form1.h"
#include "palette/palette_build.h"
#include "platform/constants.h"

namespace huevane {

using namespace platform;

namespace {
constexpr std::uint32_t kPaletteCaps = DDPCAPS_8BIT | DDPCAPS_ALLOW256;
}

void Form1::SetupPalette() {
  ProgramState& s = state_;
  BuildGreyRamp(s.paletteEntries);
  s.currentPalette = s.directDraw->CreatePalette(kPaletteCaps, s.paletteEntries);
  s.primarySurface->SetPalette(s.currentPalette);
}

void Form1::ModifyPalette(const std::int16_t& redOffset, const std::int16_t& greenOffset,
                          const std::int16_t& blueOffset) {
  ProgramState& s = state_;
  BuildShiftedPalette(s.paletteEntries, redOffset, greenOffset, blueOffset);
  // A new object every frame, never an update of the old one; storing it
  // releases the previous palette.
  s.currentPalette = s.directDraw->CreatePalette(kPaletteCaps, s.paletteEntries);
  s.primarySurface->SetPalette(s.currentPalette);
}

}  // namespace huevane
