/*
 * Records what the platform core asks of its screen and backend, and hands over events the test
 * has queued. The screen operations defined here go through Call, which logs first and then throws
 * if the test listed that name, so a failed operation is in the log but changes no other state. A
 * picture is reduced to its first index, which travels from CreatePicture to the back buffer and
 * then to the front. OpenWindow must come before events are delivered, as it supplies their queue.
 */
#include "tests/fake/fake_backend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/failure.h"
#include "tests/fake/recording_platform.h"

namespace huevane::fake {

using namespace platform;

namespace {

struct FakePicture final : core::ScreenPicture {
  std::uint8_t first = 0;
};

}  // namespace

void FakeScreen::Call(std::string call, const std::string& name) {
  calls.push_back(std::move(call));
  if (auto f = failing.find(name); f != failing.end()) {
    throw Failure(name, f->second, "made to fail by the test");
  }
}

int FakeScreen::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeScreen::SetExclusive(bool on) {
  Call("SetExclusive(" + std::to_string(on) + ")", "SetExclusive");
  exclusive = on;
}

void FakeScreen::SetMode(const core::DisplayMode& mode) {
  Call("SetMode(" + std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" +
           std::to_string(mode.bitsPerPixel) + ")",
       "SetMode");
}

void FakeScreen::RestoreMode() {
  Call("RestoreMode", "RestoreMode");
}

void FakeScreen::RestoreSurfaces() {
  Call("RestoreSurfaces", "RestoreSurfaces");
  surfacesLost = false;
  // Restored buffers hold no picture until the next copy and flip.
  front = back = 0;
}

void FakeScreen::CreateFlipChain() {
  Call("CreateFlipChain", "CreateFlipChain");
}

std::shared_ptr<core::ScreenPicture> FakeScreen::CreatePicture(bmp::GreyPicture picture) {
  Call("CreatePicture", "CreatePicture");
  auto ours = std::make_shared<FakePicture>();
  ours->first = picture.indices.empty() ? 0 : picture.indices.front();
  return ours;
}

void FakeScreen::SetColours(const PaletteTable& table) {
  Call("SetColours", "SetColours");
  colours = table;
}

void FakeScreen::CopyToBackBuffer(const core::ScreenPicture& picture) {
  Call("CopyToBackBuffer", "CopyToBackBuffer");
  // The cast is unchecked, so the picture must come from CreatePicture above.
  back = static_cast<const FakePicture&>(picture).first;
}

void FakeScreen::Flip(bool repaintAll) {
  Call(repaintAll ? "Flip(repaintAll)" : "Flip", "Flip");
  // A swap, not a copy: a second flip without a new copy brings the earlier picture back.
  std::swap(front, back);
}

FakeBackend::FakeBackend() = default;

void FakeBackend::OpenWindow(core::EventQueue& events) {
  calls.push_back("OpenWindow");
  events_ = &events;
}

void FakeBackend::ShowMessageBox(std::string_view, std::int32_t, std::string_view title) {
  calls.push_back("ShowMessageBox(" + std::string(title) + ")");
  for (auto& e : duringMessageBox) events_->Push(e);
  // Cleared so that a second message box does not deliver the same events again.
  duringMessageBox.clear();
}

void FakeBackend::PollEvents() {
  for (auto& e : pending_) events_->Push(std::move(e));
  pending_.clear();
}

void FakeBackend::WaitForEvents(std::chrono::milliseconds timeout) {
  // Returns at once and leaves the fake clock alone; only the requested timeout is kept.
  waits.push_back(timeout);
}

void FakeBackend::EndProcess(int status) {
  calls.push_back("EndProcess(" + std::to_string(status) + ")");
  if (exitsForReal) std::_Exit(status);
  throw ProcessEnded{status};
}

}  // namespace huevane::fake
