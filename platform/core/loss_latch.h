// Exclusive mode as the program must see it. The window system may take the
// mode away and give it back between two of the program's questions; the
// surfaces are lost all the same and need a restore. So every loss is
// reported at least once, and all the losses since the program last looked
// lead to one restore.
#pragma once

namespace huevane::platform::core {

class LossLatch {
 public:
  // The mode went, whether or not anyone asked.
  void Lost() { pending_ = true; }

  // The answer to "is exclusive mode held?", given whether it is held now:
  // no while it is not, and no once after a loss that came and went unseen.
  bool Held(bool heldNow) {
    if (!heldNow) {
      pending_ = true;
      reported_ = true;
      return false;
    }
    if (pending_ && !reported_) {
      reported_ = true;
      return false;
    }
    return true;
  }

  // Surfaces lost and not restored yet.
  bool pending() const { return pending_; }
  // The surfaces were restored: every loss so far is dealt with.
  void Restored() { pending_ = reported_ = false; }
  // A restore failed: the loss is reported again, so that another restore
  // follows.
  void RestoreFailed() { reported_ = false; }

 private:
  bool pending_ = false;
  bool reported_ = false;
};

}  // namespace huevane::platform::core
