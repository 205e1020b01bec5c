// Frame presentation, and recovery after exclusive mode was lost.
#include "app/form1.h"
#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane {

using namespace platform;

bool Form1::ExModeActive() {
  return state_.directDraw->TestCooperativeLevel() == DD_OK;
}

void Form1::Paint() {
  blt();
}

// A Paint handled in one of the yields below runs blt again, nested in this
// call. restorePending therefore belongs to the surfaces, not to one call: it
// is set as soon as a loss is seen and cleared only by the call that restores,
// so after a loss the surfaces are restored and the picture reloaded exactly
// once, whichever call gets there first.
void Form1::blt() {
  ProgramState& s = state_;
  try {
    if (!s.displayReady) return;

    // Set before each yield, so that a nested call that restores during the
    // yield is not followed by a second restore here.
    while (!ExModeActive()) {
      s.restorePending = true;
      window_.YieldToEvents();
    }
    window_.YieldToEvents();

    if (s.restorePending) {
      s.restorePending = false;
      s.directDraw->RestoreAllSurfaces();
      InitSurfaces();
    }

    const Rect blitRect{0, 0, static_cast<std::int32_t>(s.backBufferDesc.dwWidth),
                        static_cast<std::int32_t>(s.backBufferDesc.dwHeight)};
    // Its status is not looked at; a blit that cannot be done throws.
    static_cast<void>(s.backBuffer->BltFast(0, 0, s.backdropSurface, blitRect, DDBLTFAST_WAIT));
    s.primarySurface->Flip(nullptr, DDFLIP_WAIT);
  } catch (const Failure&) {
    // The frame is skipped; the next pass tries again.
  }
}

}  // namespace huevane
