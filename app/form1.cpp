#include "app/form1.h"

#include <cstdlib>
#include <ostream>

#include "app/help_text.h"
#include "app/offsets.h"
#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane {

using namespace platform;

Form1::Form1(WindowServices& window, std::ostream& errors) : window_(window), errors_(errors) {}

void Form1::Load() {
  window_.ShowMessageBox(HelpMessage(), MB_ICONINFORMATION, "Info");
  Init();
}

void Form1::Init() {
  ProgramState& s = state_;
  try {
    if (!s.directX) s.directX = window_.CreateDirectX();
    s.directDraw = s.directX->DirectDrawCreate("");
    window_.ShowWindow();
    s.directDraw->SetCooperativeLevel(window_.Handle(),
                                      DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX);
    s.directDraw->SetDisplayMode(640, 480, 8, 0, 0);

    s.primaryDesc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    s.primaryDesc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Asked for, though dwFlags does not mark the pixel format valid.
    s.primaryDesc.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
    s.primaryDesc.dwBackBufferCount = 1;
    s.primarySurface = s.directDraw->CreateSurface(s.primaryDesc);

    SurfaceCaps backBufferCaps;
    backBufferCaps.dwCaps = DDSCAPS_BACKBUFFER;
    s.backBuffer = s.primarySurface->GetAttachedSurface(backBufferCaps);
    s.backBuffer->GetSurfaceDesc(s.backBufferDesc);

    SetupPalette();
    InitSurfaces();

    s.redOffset = 0;
    s.greenOffset = 0;
    s.blueOffset = 0;
    s.displayReady = true;
    s.running = true;

    // The frame loop. Its rate comes from the waits in the blit and the
    // flip; it ends only through EndIt from a handler or a failure.
    while (s.running) {
      RangeStep(s.redOffset, s.greenOffset, s.blueOffset);
      ModifyPalette(s.redOffset, s.greenOffset, s.blueOffset);
      blt();
      window_.YieldToEvents();
    }
  } catch (const Failure& failure) {
    // A failed run says so: status 1 and one line saying what and why.
    errors_ << "huevane: " << failure.what() << std::endl;
    EndIt(1);
  }
  EndIt();
}

void Form1::EndIt(int status) {
  // Before the drawing object exists there is no display mode to restore.
  if (state_.directDraw) {
    state_.directDraw->RestoreDisplayMode();
    state_.directDraw->SetCooperativeLevel(window_.Handle(), DDSCL_NORMAL);
  }
  window_.EndProcess(status);
  // The attribute on the interface does not make GCC treat the virtual call
  // as final; and should an implementation ever return, the run still ends.
  std::abort();
}

}  // namespace huevane
