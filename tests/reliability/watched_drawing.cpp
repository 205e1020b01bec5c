/*
 * Wraps the drawing API so that a run can be observed without changing it. WatchDrawing wraps the
 * root object, whose DirectDrawCreate wraps each DirectDraw7 it hands out; both pass calls on to
 * the real object and note them in one shared DrawingWatch. Surfaces and palettes are handed out
 * unwrapped and followed through weak references, so watching does not prolong their lives.
 */
#include "tests/reliability/watched_drawing.h"

#include <algorithm>
#include <utility>

#include "platform/constants.h"

namespace huevane::reliability {
namespace {

using namespace platform;

template <typename T>
int CountLive(std::vector<std::weak_ptr<T>>& refs) {
  // Expired references go first, so what remains is the count; a null result from the backend
  // counts as expired too.
  std::erase_if(refs, [](const std::weak_ptr<T>& r) { return r.expired(); });
  return static_cast<int>(refs.size());
}

class WatchedDirectDraw final : public DirectDraw7 {
 public:
  WatchedDirectDraw(std::shared_ptr<DirectDraw7> real, DrawingWatch& watch)
      : real_(std::move(real)), watch_(watch) {}

  void SetCooperativeLevel(WindowHandle window, std::uint32_t flags) override {
    real_->SetCooperativeLevel(window, flags);
    // Noted after the real call, so a call that throws leaves the flag unset.
    if (flags == DDSCL_NORMAL) watch_.normalLevel = true;
  }
  void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                      std::int32_t refreshRate, std::uint32_t flags) override {
    real_->SetDisplayMode(width, height, bitsPerPixel, refreshRate, flags);
  }
  void RestoreDisplayMode() override {
    real_->RestoreDisplayMode();
    watch_.restoredMode = true;
  }
  std::shared_ptr<DirectDrawSurface7> CreateSurface(const SurfaceDesc& desc) override {
    return real_->CreateSurface(desc);
  }
  std::shared_ptr<DirectDrawPalette> CreatePalette(std::uint32_t flags,
                                                   const PaletteTable& entries) override {
    // Counted before the new palette exists: a program that holds one while asking for the next
    // gives 1, one that releases first gives 0.
    watch_.mostLivePalettes = std::max(watch_.mostLivePalettes, CountLive(watch_.livePalettes));
    // Runs before the increment, so the first call passes 0.
    if (watch_.beforePalette) watch_.beforePalette(watch_.palettes);
    ++watch_.palettes;
    auto palette = real_->CreatePalette(flags, entries);
    // Stored as a weak_ptr; the caller's reference alone decides how long it lives.
    watch_.livePalettes.push_back(palette);
    return palette;
  }
  std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& fileName,
                                                            const SurfaceDesc& desc) override {
    watch_.mostLivePictures = std::max(watch_.mostLivePictures, CountLive(watch_.livePictures));
    ++watch_.pictures;
    auto picture = real_->CreateSurfaceFromFile(fileName, desc);
    watch_.livePictures.push_back(picture);
    return picture;
  }
  std::int32_t TestCooperativeLevel() override { return real_->TestCooperativeLevel(); }
  void RestoreAllSurfaces() override {
    ++watch_.restores;
    real_->RestoreAllSurfaces();
  }

 private:
  std::shared_ptr<DirectDraw7> real_;
  // A reference, so the watch must outlive this object.
  DrawingWatch& watch_;
};

class WatchedDirectX final : public DirectX7 {
 public:
  WatchedDirectX(std::shared_ptr<DirectX7> real, DrawingWatch& watch)
      : real_(std::move(real)), watch_(watch) {}

  std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) override {
    // Several objects made here would add to the same counts.
    return std::make_shared<WatchedDirectDraw>(real_->DirectDrawCreate(guid), watch_);
  }

 private:
  std::shared_ptr<DirectX7> real_;
  DrawingWatch& watch_;
};

}  // namespace

std::shared_ptr<DirectX7> WatchDrawing(std::shared_ptr<DirectX7> real, DrawingWatch& watch) {
  return std::make_shared<WatchedDirectX>(std::move(real), watch);
}

}  // namespace huevane::reliability
