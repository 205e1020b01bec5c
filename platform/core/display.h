// The display as the drawing objects share it: the backend's screen, and the
// policies between the program's calls and that screen.
//
// - Change detection. Every buffer holds a content, named by a number: a
//   picture has its own from the moment it is loaded, a blit gives the back
//   buffer the picture's, a flip swaps front and back. The colours are
//   compared by their entries. A call that would not change what the screen
//   shows does not reach the screen: no copy, no new colours, no flip.
// - Frame pacing. One refresh per pass of the program's frame loop, waited
//   for after the flip; a pass that did not flip (its blit failed, say)
//   waits when the next one starts. The program rebuilds its palette once at
//   the start of every pass, so that call marks the pass.
// - The loss of exclusive mode: every surface is lost with it, and the
//   latch makes every loss seen and restored once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/frame_pacer.h"
#include "platform/core/loss_latch.h"
#include "platform/core/session.h"
#include "platform/types.h"

namespace huevane::platform::core {

// A picture in the screen's memory, with the content it holds.
struct LoadedPicture {
  std::shared_ptr<ScreenPicture> pixels;
  std::uint64_t content = 0;
};

class Display {
 public:
  Display(std::shared_ptr<Session> session, std::shared_ptr<Screen> screen);

  WindowHandle window() const { return session_->backend->Handle(); }

  void SetExclusive(bool exclusive);
  void SetMode();
  void RestoreMode();
  bool modeSet() const { return modeSet_; }

  // The flip chain, once; its buffers are blank.
  void CreateFlipChain();
  std::shared_ptr<LoadedPicture> LoadPicture(bmp::GreyPicture picture);

  // The primary surface's palette: the colours the screen shows.
  void SetColours(const PaletteTable& colours);
  // BltFast of a whole picture to the back buffer.
  void CopyToBackBuffer(const LoadedPicture& picture);
  void Flip();

  // The program's frame loop starts a pass.
  void BeginPass();

  std::int32_t TestCooperativeLevel();
  void RestoreAllSurfaces();
  // The window system reports exclusive mode gone.
  void NoteLoss();
  // The window's contents were damaged: the next flip shows its frame.
  void Invalidate() { shown_.reset(); }
  bool surfacesLost() const { return lost_; }

 private:
  std::uint64_t NewContent() { return ++lastContent_; }
  // Every buffer's content is new and unknown to the screen.
  void ForgetContents();
  void MarkLost();
  // A failure of the screen that says the surfaces are lost is a loss.
  void NoteFailure(std::int32_t status);
  void WaitForSlot();
  void InstallColours(const PaletteTable& colours);

  std::shared_ptr<Session> session_;
  std::shared_ptr<Screen> screen_;
  bool modeSet_ = false;
  bool chain_ = false;
  bool lost_ = false;
  LossLatch latch_;

  std::uint64_t lastContent_ = 0;
  std::uint64_t front_ = 0;
  std::uint64_t back_ = 0;
  std::vector<std::weak_ptr<LoadedPicture>> pictures_;

  // The colours the program asked for last, those the screen has, and the
  // frame on screen: its content and colours, unknown after damage.
  std::optional<PaletteTable> wanted_;
  std::optional<PaletteTable> installed_;
  struct Shown {
    std::uint64_t content;
    PaletteTable colours;
  };
  std::optional<Shown> shown_;

  FramePacer pacer_;
  bool passStarted_ = false;
  bool waitedThisPass_ = false;
};

}  // namespace huevane::platform::core
