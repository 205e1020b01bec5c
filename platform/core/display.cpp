/*
 * Stands between the drawing objects and the screen, and drops work that would not change the
 * picture. Blits and flips move content numbers between picture, back buffer and front buffer, and
 * comparing those numbers decides whether the screen is called. A loss sets a flag that makes
 * blits and flips fail until the restore clears it, renumbers every content and installs the last
 * wanted colours again.
 */
#include "platform/core/display.h"

#include <algorithm>
#include <utility>

#include "platform/constants.h"
#include "platform/core/requests.h"
#include "platform/failure.h"

namespace huevane::platform::core {
namespace {

[[noreturn]] void Lost(const char* operation) {
  throw Failure(operation, status::kSurfaceLost,
                "the surface was lost with exclusive mode; restore it first");
}

}  // namespace

Display::Display(std::shared_ptr<Session> session, std::shared_ptr<Screen> screen)
    : session_(std::move(session)), screen_(std::move(screen)) {}

void Display::SetExclusive(bool exclusive) {
  screen_->SetExclusive(exclusive);
  Invalidate();
}

void Display::SetMode() {
  screen_->SetMode(kProgramMode);
  modeSet_ = true;
  // Asked only after the mode is set, because the rate belongs to the mode in force.
  pacer_.SetRefreshRate(screen_->RefreshRate());
  ForgetContents();
}

void Display::RestoreMode() {
  // Cleared before the screen is called, so a failure there still leaves no mode on record.
  modeSet_ = false;
  ForgetContents();
  screen_->RestoreMode();
}

void Display::CreateFlipChain() {
  screen_->CreateFlipChain();
  chain_ = true;
  front_ = NewContent();
  back_ = NewContent();
}

std::shared_ptr<LoadedPicture> Display::LoadPicture(bmp::GreyPicture picture) {
  auto loaded = std::make_shared<LoadedPicture>();
  loaded->pixels = screen_->CreatePicture(std::move(picture));
  loaded->content = NewContent();
  // Pictures no longer in use are dropped here, or the list would grow with every load.
  std::erase_if(pictures_, [](const std::weak_ptr<LoadedPicture>& p) { return p.expired(); });
  pictures_.push_back(loaded);
  return loaded;
}

// Allowed while the surfaces are lost: the colours are kept and installed by
// the restore. The frame loop installs a palette on every pass, also on the
// pass that finds the loss, and a failure there would end the program.
void Display::SetColours(const PaletteTable& colours) {
  // Stored before the early return, so that colours asked for during a loss reach the restore.
  wanted_ = colours;
  if (lost_ || (installed_ && *installed_ == colours)) return;
  try {
    InstallColours(colours);
  } catch (const Failure& failure) {
    NoteFailure(failure.status());
    if (failure.status() != status::kSurfaceLost) throw;
  }
}

void Display::InstallColours(const PaletteTable& colours) {
  // Emptied first: if the screen throws, its colours are unknown and the next request must not be
  // taken as already done.
  installed_.reset();
  screen_->SetColours(colours);
  installed_ = colours;
}

void Display::CopyToBackBuffer(const LoadedPicture& picture) {
  if (lost_) Lost("BltFast");
  if (back_ == picture.content) return;
  try {
    screen_->CopyToBackBuffer(*picture.pixels);
  } catch (const Failure& failure) {
    back_ = NewContent();  // partly written, perhaps
    NoteFailure(failure.status());
    throw;
  }
  back_ = picture.content;
}

void Display::Flip() {
  if (lost_) Lost("Flip");
  const bool coloursShown =
      screen_->ColoursShowAtOnce() || (shown_ && installed_ && shown_->colours == *installed_);
  // With both buffers holding the same content, leaving out the swap changes nothing for later
  // blits either.
  if (shown_ && shown_->content == back_ && front_ == back_ && coloursShown) {
    WaitForSlot();  // the same frame: nothing to show, but a refresh still passes
    return;
  }
  try {
    // An empty shown_ means that the window's contents are unknown, so everything is repainted.
    screen_->Flip(!shown_.has_value());
  } catch (const Failure& failure) {
    shown_.reset();
    NoteFailure(failure.status());
    throw;
  }
  std::swap(front_, back_);
  shown_ = Shown{front_, installed_.value_or(PaletteTable{})};
  WaitForSlot();
}

void Display::BeginPass() {
  // A pass that flipped has already waited; waiting again would cost it a second refresh. The
  // first pass has nothing before it to wait for.
  if (passStarted_ && !waitedThisPass_) WaitForSlot();
  passStarted_ = true;
  waitedThisPass_ = false;
}

void Display::WaitForSlot() {
  Clock& clock = session_->backend->clock();
  clock.SleepUntil(pacer_.NextSlot(clock.Now()));
  waitedThisPass_ = true;
}

std::int32_t Display::TestCooperativeLevel() {
  const bool heldNow = screen_->ExclusiveHeld();
  // Some screens give the mode back with the surfaces still lost.
  if (heldNow && screen_->SurfacesLost()) latch_.Lost();
  // The latch has the last word, not the screen, and the session's waiting flag follows the same
  // answer.
  const bool held = latch_.Held(heldNow);
  if (latch_.pending() && !lost_) MarkLost();
  session_->waitingForExclusive = !held;
  return held ? DD_OK : status::kNoExclusiveMode;
}

void Display::RestoreAllSurfaces() {
  // Away again: the next question on the mode will say so.
  if (!screen_->ExclusiveHeld()) {
    throw Failure("RestoreAllSurfaces", status::kNoExclusiveMode,
                  "exclusive mode has not come back yet");
  }
  try {
    screen_->RestoreSurfaces();
  } catch (const Failure&) {
    // lost_ stays true here, so blits and flips keep failing until a restore succeeds.
    latch_.RestoreFailed();
    throw;
  }
  lost_ = false;
  latch_.Restored();
  ForgetContents();
  // Must come after lost_ is cleared, or SetColours would only store the table. ForgetContents has
  // emptied installed_, so even unchanged colours are sent.
  if (wanted_) SetColours(*wanted_);
}

void Display::NoteLoss() {
  latch_.Lost();
  MarkLost();
}

void Display::MarkLost() {
  lost_ = true;
  installed_.reset();
  shown_.reset();
}

void Display::NoteFailure(std::int32_t status) {
  if (status == status::kSurfaceLost) NoteLoss();
}

void Display::ForgetContents() {
  installed_.reset();
  shown_.reset();
  front_ = NewContent();
  back_ = NewContent();
  for (const auto& weak : pictures_) {
    // A fresh number differs from the back buffer's, so the next blit of this picture really
    // copies.
    if (auto picture = weak.lock()) picture->content = NewContent();
  }
}

}  // namespace huevane::platform::core
