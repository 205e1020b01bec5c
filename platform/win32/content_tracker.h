// What the flip chain's two buffers show, as far as the backend can tell, so
// that a flip that would put the same picture on screen again is left out.
//
// The program blits its unchanged picture and flips on every frame; only the
// palette moves, and a palette installs on the screen at once. Under Wine
// each flip converts and copies the whole screen, so at rest that is nearly
// all the program's work.
#pragma once

#include <cstdint>
#include <utility>

namespace huevane::platform::win32 {

class ContentTracker {
 public:
  // Names what a surface holds; 0 is unknown.
  using Tag = std::uint64_t;
  static constexpr Tag kUnknown = 0;

  // A tag for pixels just written into a surface.
  Tag NewContent() { return next_++; }

  // Every surface lost its pixels (exclusive mode went, a restore, a mode
  // change): no tag handed out before is trusted again.
  void AllLost() {
    firstValid_ = next_;
    front_ = back_ = kUnknown;
  }

  // A blit covered the whole back buffer with this content.
  void BackFilledWith(Tag content) { back_ = content >= firstValid_ ? content : kUnknown; }
  // Anything else written to a buffer.
  void BackChanged() { back_ = kUnknown; }
  void FrontChanged() { front_ = kUnknown; }
  void Flipped() { std::swap(front_, back_); }

  bool FlipWouldShowTheSame() const { return front_ != kUnknown && front_ == back_; }

 private:
  Tag next_ = 1;
  Tag firstValid_ = 1;
  Tag front_ = kUnknown;
  Tag back_ = kUnknown;
};

}  // namespace huevane::platform::win32
