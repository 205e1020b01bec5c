// The program's own calls on the platform core over the recording backend:
// its start-up, and its frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/directdraw.h"
#include "platform/window.h"
#include "tests/bmp/bmp_bytes.h"
#include "tests/fake/fake_backend.h"
#include "tests/support/temp_folder.h"

namespace huevane::core_testing {

using namespace platform;

// Every index of a 640x480 picture file is `index`.
std::string WritePicture(const xtest::TempFolder& folder, const std::string& name,
                         std::uint8_t index);

// A palette whose every entry is (red, 0, 0).
PaletteTable Colours(std::uint8_t red);

struct Program {
  Program();

  std::shared_ptr<fake::FakeBackend> backend = std::make_shared<fake::FakeBackend>();
  fake::FakeScreen& screen() { return *backend->screen; }
  fake::FakeClock& clock() { return *backend->fakeClock; }
  std::unique_ptr<WindowServices> window;
  xtest::TempFolder folder;

  std::shared_ptr<DirectDraw7> directDraw;
  std::shared_ptr<DirectDrawSurface7> primary;
  std::shared_ptr<DirectDrawSurface7> back;
  std::shared_ptr<DirectDrawSurface7> picture;

  // The start-up: exclusive mode, 640x480x8, the flip chain, a picture whose
  // indices are all `index`.
  void StartUp(std::uint8_t index = 7);
  // A new picture, as a restore loads it.
  void LoadPicture(std::uint8_t index);
  // One pass of the frame loop: a new palette of these colours installed,
  // the picture to the back buffer, the flip. Failures of the blit are
  // absorbed, as the program does.
  void Pass(const PaletteTable& colours);
  void Pass(std::uint8_t red = 0) { Pass(Colours(red)); }
};

// Runs body in the Load of a window run by the core on the recording
// backend, with handlers that record what they see.
struct Recorded {
  std::vector<std::string> handled;  // "KeyDown(45, 1)", "Click", "Paint", "CloseRequest"
  std::function<void()> onPaint;
};
void InWindow(Program& program, Recorded& recorded, const std::function<void()>& body);

// The status of the Failure that call throws; 0 when it throws none.
std::int32_t StatusOf(const std::function<void()>& call);

}  // namespace huevane::core_testing
