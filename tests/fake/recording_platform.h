// A recording fake of the platform for the program's tests.
//
// It records every call with its arguments in order, holds surfaces and
// palettes as plain data, delivers scripted events in each yield (keys,
// clicks, paints, close requests, loss and return of exclusive mode), fails
// any chosen call by name and occurrence, and turns the end of the process
// into an exception the test can catch.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/directdraw.h"
#include "platform/window.h"

namespace huevane::fake {

// Thrown by EndProcess: the process would have ended here with this status.
struct ProcessEnded {
  int status;
};

// Thrown when the program yields more often than the test allows: it kept
// running when the test expected it to end.
class YieldLimitReached : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Scripted events, delivered in order within one yield.
struct Key {
  std::int16_t code;
  std::int16_t shift = 0;
};
struct Click {};
struct Paint {};
struct Close {};
struct LoseExclusive {};
struct RegainExclusive {};
using Event =
    std::variant<Key, Click, Paint, Close, LoseExclusive, RegainExclusive, std::function<void()>>;

class RecordingPlatform;

class FakePalette final : public platform::DirectDrawPalette {
 public:
  FakePalette(std::string paletteName, const platform::PaletteTable& table)
      : name(std::move(paletteName)), entries(table) {}
  std::string name;
  platform::PaletteTable entries;
};

class FakeSurface final : public platform::DirectDrawSurface7 {
 public:
  FakeSurface(RecordingPlatform& platform, std::string surfaceName, std::uint32_t surfaceWidth,
              std::uint32_t surfaceHeight, std::uint32_t surfaceCaps);

  std::shared_ptr<platform::DirectDrawSurface7> GetAttachedSurface(
      const platform::SurfaceCaps& caps) override;
  void GetSurfaceDesc(platform::SurfaceDesc& desc) override;
  void SetPalette(const std::shared_ptr<platform::DirectDrawPalette>& palette) override;
  std::int32_t BltFast(std::int32_t x, std::int32_t y,
                       const std::shared_ptr<platform::DirectDrawSurface7>& source,
                       const platform::Rect& sourceRect, std::uint32_t flags) override;
  void Flip(const std::shared_ptr<platform::DirectDrawSurface7>& target,
            std::uint32_t flags) override;

  std::string name;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t caps;
  std::vector<std::uint8_t> pixels;  // width * height indices, top row first
  std::shared_ptr<FakePalette> palette;
  std::shared_ptr<FakeSurface> attached;  // the primary's back buffer
  bool lost = false;

 private:
  void CheckNotLost(const char* operation) const;
  RecordingPlatform& platform_;
};

class RecordingPlatform final : public platform::WindowServices {
 public:
  RecordingPlatform();
  ~RecordingPlatform() override;

  // --- The window services.
  void Run(platform::WindowEvents& events) override;
  void ShowWindow() override;
  platform::WindowHandle Handle() const override { return kWindowHandle; }
  void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title) override;
  void YieldToEvents() override;
  [[noreturn]] void EndProcess(int status) override;
  std::string ProgramFolder() const override;
  void SeedRandomFromClock() override;
  float NextRandom() override;
  std::shared_ptr<platform::DirectX7> CreateDirectX() override;

  // --- The test's side.
  static constexpr platform::WindowHandle kWindowHandle = 0x1234;

  // Every call so far, e.g. "SetDisplayMode(640, 480, 8, 0, 0)" or
  // "back.BltFast(0, 0, backdrop#1, {0, 0, 640, 480}, 16)".
  std::vector<std::string> calls;
  // Off for long runs, so the transcript does not grow.
  bool recording = true;
  // The calls from the first that starts with `prefix` on; empty if none.
  std::vector<std::string> CallsFrom(const std::string& prefix) const;
  // How many calls start with `prefix`.
  int Count(const std::string& prefix) const;

  // Events for the coming yields, one batch per yield, in order. Yields past
  // the script deliver nothing.
  void QueueYield(std::vector<Event> events);
  void QueueIdleYields(int count);
  // Events delivered while the window is being shown.
  std::vector<Event> onShow;
  // Yields allowed before YieldLimitReached is thrown.
  long yieldLimit = 10000;
  long yields = 0;

  // The `occurrence`th call (from 1) of `operation` and the count - 1 after
  // it throw platform::Failure with this status.
  void FailCall(const std::string& operation, int occurrence, int count = 1,
                std::int32_t status = kFailureStatus);
  static constexpr std::int32_t kFailureStatus = -2005532292;  // 0x887601FC, made up

  // Pictures by full file name: 640x480 indices unless given another size.
  void AddPicture(const std::string& fileName, std::vector<std::uint8_t> indices,
                  std::uint32_t width = 640, std::uint32_t height = 480);
  void RemovePicture(const std::string& fileName);
  // The next values NextRandom() gives; when none are queued it gives 0.
  void QueueRandom(float value);
  std::string programFolder = "/opt/huevane";

  // Exclusive mode; losing it loses every surface.
  bool exclusive = true;
  void LoseExclusiveMode();
  // What RestoreAllSurfaces does once exclusive mode is back.
  void RestoreSurfaces();

  // What is on screen: the front buffer after the last flip, and the palette
  // the primary had then.
  int flips = 0;
  std::vector<std::uint8_t> screen;
  std::optional<platform::PaletteTable> screenPalette;
  std::shared_ptr<FakeSurface> primary() const { return primary_.lock(); }
  std::shared_ptr<FakeSurface> backdrop() const { return backdrop_.lock(); }
  std::shared_ptr<FakePalette> lastPalette() const { return lastPalette_.lock(); }
  // Objects made by the fake that are still alive (released ones are gone).
  long livePalettes() const { return livePalettes_; }
  long liveSurfaces() const { return liveSurfaces_; }

  // The message box's text and title, as shown.
  std::string messageText;
  std::string messageTitle;
  std::int32_t messageStyle = 0;
  // Written by Run's backstop for a failure that escapes Load.
  std::string unhandled;

  // --- Used by the fake's own objects.
  void Record(std::string call);
  void MaybeFail(const std::string& operation);
  std::shared_ptr<FakePalette> MakePalette(const platform::PaletteTable& entries);
  std::shared_ptr<FakeSurface> MakeSurface(const std::string& name, std::uint32_t width,
                                           std::uint32_t height, std::uint32_t caps);
  void NotePresented(const FakeSurface& front);
  std::uint32_t displayWidth = 0;
  std::uint32_t displayHeight = 0;
  std::map<std::string,
           std::pair<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::uint8_t>>>
      pictures;
  int backdrops = 0;
  std::weak_ptr<FakeSurface> backdrop_;
  std::weak_ptr<FakeSurface> primary_;
  void SurfaceGone() { --liveSurfaces_; }
  void PaletteGone() { --livePalettes_; }

 private:
  void Deliver(const Event& event);

  platform::WindowEvents* events_ = nullptr;
  std::deque<std::vector<Event>> script_;
  std::deque<float> randoms_;
  struct Failing {
    int from;
    int until;
    std::int32_t status;
  };
  std::map<std::string, Failing> failing_;
  std::map<std::string, int> seen_;
  std::vector<std::weak_ptr<FakeSurface>> surfaces_;
  std::weak_ptr<FakePalette> lastPalette_;
  int palettes_ = 0;
  long livePalettes_ = 0;
  long liveSurfaces_ = 0;
};

// Runs the program's window to its end, the way main does. Returns the exit
// status; a YieldLimitReached escapes to fail the test.
int RunToEnd(RecordingPlatform& platform, platform::WindowEvents& form);

// A 640x480 picture whose index at (x, y) is (x + y) % 256, and one that is
// a single index all over.
std::vector<std::uint8_t> RampPicture();
std::vector<std::uint8_t> FlatPicture(std::uint8_t index);

}  // namespace huevane::fake
