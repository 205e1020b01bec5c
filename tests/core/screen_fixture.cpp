/*
 * Plays the program's part against the platform core, so that tests can start from a working
 * screen and then break one thing. StartUp has to come before LoadPicture and Pass, which use the
 * surfaces and the DirectDraw object it stores in Program. Pass absorbs a Failure of the blit or
 * flip, while StatusOf turns one into a number and InWindow turns one into a test failure.
 */
#include "tests/core/screen_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/constants.h"
#include "platform/core/window_services.h"
#include "platform/failure.h"

namespace huevane::core_testing {

std::string WritePicture(const xtest::TempFolder& folder, const std::string& name,
                         std::uint8_t index) {
  using namespace bmp::fixtures;
  // One byte per pixel, 307200 in all. Since 640 is a multiple of four, the rows need no padding,
  // and equal bytes make their order irrelevant.
  Bytes rows;
  for (int i = 0; i < 640 * 480; ++i) rows.push_back(index);
  return folder
      .Write(name, MakeBmp({.width = 640, .height = 480, .palette = GreyRamp(), .pixels = rows}))
      .string();
}

PaletteTable Colours(std::uint8_t red) {
  PaletteTable table{};
  for (auto& entry : table) entry.peRed = red;
  return table;
}

// The backend is declared before the window in Program, so it already exists when it is passed
// here.
Program::Program() : window(core::CreateWindowServices(backend)) {}

void Program::StartUp(std::uint8_t index) {
  directDraw = window->CreateDirectX()->DirectDrawCreate("");
  directDraw->SetCooperativeLevel(fake::FakeBackend::kHandle,
                                  DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX);
  directDraw->SetDisplayMode(640, 480, 8, 0, 0);
  SurfaceDesc chain;
  chain.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  chain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  chain.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  chain.dwBackBufferCount = 1;
  primary = directDraw->CreateSurface(chain);
  back = primary->GetAttachedSurface({DDSCAPS_BACKBUFFER, 0, 0, 0});
  // Installed before any picture is loaded; a test that wants a change of colours must pass
  // something other than Colours(0).
  primary->SetPalette(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, Colours(0)));
  LoadPicture(index);
}

void Program::LoadPicture(std::uint8_t index) {
  SurfaceDesc desc;
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  desc.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  desc.dwWidth = 640;
  desc.dwHeight = 480;
  // Lets go of the old surface first. If the load then throws, picture stays null and the next
  // Pass blits from nothing, a Failure it absorbs.
  picture = nullptr;
  picture = directDraw->CreateSurfaceFromFile(
      WritePicture(folder, "picture" + std::to_string(index) + ".bmp", index), desc);
}

void Program::Pass(const PaletteTable& colours) {
  // Outside the try, so a Failure while making or installing the palette does leave Pass.
  primary->SetPalette(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, colours));
  // A failed copy skips the flip. Only Failure is caught, so a refused request still reaches the
  // test.
  try {
    back->BltFast(0, 0, picture, {0, 0, 640, 480}, DDBLTFAST_WAIT);
    primary->Flip(nullptr, DDFLIP_WAIT);
  } catch (const Failure&) {
  }
}

namespace {

class RecordingEvents final : public WindowEvents {
 public:
  RecordingEvents(Recorded& recorded, std::function<void()> body)
      : recorded_(recorded), body_(std::move(body)) {}
  void Load() override { body_(); }
  void KeyDown(std::int16_t code, std::int16_t shift) override {
    recorded_.handled.push_back("KeyDown(" + std::to_string(code) + ", " + std::to_string(shift) +
                                ")");
  }
  void Click() override { recorded_.handled.push_back("Click"); }
  void Paint() override {
    recorded_.handled.push_back("Paint");
    // Called after the Paint is recorded, so the hook already finds it in handled.
    if (recorded_.onPaint) recorded_.onPaint();
  }
  void CloseRequest() override { recorded_.handled.push_back("CloseRequest"); }

 private:
  Recorded& recorded_;
  std::function<void()> body_;
};

}  // namespace

void InWindow(Program& program, Recorded& recorded, const std::function<void()>& body) {
  // Exceptions are caught inside Load, before they can reach Run, and reported as test failures
  // instead of ending the run as the program's own errors would.
  RecordingEvents events(recorded, [&] {
    try {
      body();
    } catch (const Failure& failure) {
      ADD_FAILURE() << "Failure escaped the test body: " << failure.what();
    } catch (const std::logic_error& error) {
      ADD_FAILURE() << "programming error in the test body: " << error.what();
    }
  });
  program.window->Run(events);
}

std::int32_t StatusOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure.status();
  }
  return 0;
}

}  // namespace huevane::core_testing
