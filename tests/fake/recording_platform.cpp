/*
 * Plays the window system and the DirectDraw objects, keeping a text log of calls beside the
 * pixels, palettes and lost flags that tests inspect. An operation usually records itself, then
 * gives MaybeFail its chance to throw, then acts, so a scripted failure is logged but leaves the
 * state as it was. Run hands control to Load, and scripted events reach the program from inside
 * ShowWindow and YieldToEvents. EndProcess ends a run by throwing ProcessEnded up to RunToEnd. The
 * DirectDraw objects and surfaces refer back to the platform, so it must outlive them.
 */
#include "tests/fake/recording_platform.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/constants.h"
#include "platform/failure.h"

namespace huevane::fake {

using namespace platform;

namespace {

// Only these fields reach the log, so a difference in another field of the description does not
// show there.
std::string Describe(const SurfaceDesc& desc) {
  return "{flags " + std::to_string(desc.dwFlags) + ", caps " +
         std::to_string(desc.ddsCaps.dwCaps) + ", pixel format " +
         std::to_string(desc.ddpfPixelFormat.dwFlags) + ", back buffers " +
         std::to_string(desc.dwBackBufferCount) + ", size " + std::to_string(desc.dwWidth) + "x" +
         std::to_string(desc.dwHeight) + "}";
}

std::string Describe(const Rect& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

// Surfaces are logged by name, since addresses would change from run to run. One of another class
// is logged as "foreign" instead of failing the cast.
std::string NameOf(const std::shared_ptr<DirectDrawSurface7>& surface) {
  if (!surface) return "null";
  auto* fake = dynamic_cast<FakeSurface*>(surface.get());
  return fake ? fake->name : "foreign";
}

std::string NameOf(const std::shared_ptr<DirectDrawPalette>& palette) {
  if (!palette) return "null";
  auto* fake = dynamic_cast<FakePalette*>(palette.get());
  return fake ? fake->name : "foreign";
}

class FakeDirectDraw final : public DirectDraw7 {
 public:
  explicit FakeDirectDraw(RecordingPlatform& platform) : platform_(platform) {}

  void SetCooperativeLevel(WindowHandle window, std::uint32_t flags) override {
    const std::string handle =
        window == RecordingPlatform::kWindowHandle ? "hwnd" : std::to_string(window);
    platform_.Record("SetCooperativeLevel(" + handle + ", " + std::to_string(flags) + ")");
    platform_.MaybeFail("SetCooperativeLevel");
  }

  void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                      std::int32_t refreshRate, std::uint32_t flags) override {
    platform_.Record("SetDisplayMode(" + std::to_string(width) + ", " + std::to_string(height) +
                     ", " + std::to_string(bitsPerPixel) + ", " + std::to_string(refreshRate) +
                     ", " + std::to_string(flags) + ")");
    platform_.MaybeFail("SetDisplayMode");
    // Set only after MaybeFail, so a refused mode keeps the old size. CreateSurface sizes the
    // primary surface and its back buffer from these, which is why the mode has to be set first.
    platform_.displayWidth = static_cast<std::uint32_t>(width);
    platform_.displayHeight = static_cast<std::uint32_t>(height);
  }

  void RestoreDisplayMode() override {
    platform_.Record("RestoreDisplayMode()");
    platform_.MaybeFail("RestoreDisplayMode");
  }

  std::shared_ptr<DirectDrawSurface7> CreateSurface(const SurfaceDesc& desc) override {
    platform_.Record("CreateSurface(" + Describe(desc) + ")");
    platform_.MaybeFail("CreateSurface");
    // A primary surface takes its size from the display mode, not from the description, and comes
    // with its back buffer attached. Other surfaces use the requested size and have nothing
    // attached.
    if (desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) {
      auto primary = platform_.MakeSurface("primary", platform_.displayWidth,
                                           platform_.displayHeight, desc.ddsCaps.dwCaps);
      primary->attached = platform_.MakeSurface("back", platform_.displayWidth,
                                                platform_.displayHeight, DDSCAPS_BACKBUFFER);
      platform_.primary_ = primary;
      return primary;
    }
    return platform_.MakeSurface("surface", desc.dwWidth, desc.dwHeight, desc.ddsCaps.dwCaps);
  }

  std::shared_ptr<DirectDrawPalette> CreatePalette(std::uint32_t flags,
                                                   const PaletteTable& entries) override {
    // Here the failure check comes before the log line, because that line carries the name of the
    // palette made. A failed call therefore leaves only the "failed" line.
    platform_.MaybeFail("CreatePalette");
    auto palette = platform_.MakePalette(entries);
    platform_.Record("CreatePalette(" + std::to_string(flags) + ") -> " + palette->name);
    return palette;
  }

  std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& fileName,
                                                            const SurfaceDesc& desc) override {
    platform_.Record("CreateSurfaceFromFile(" + fileName + ", " + Describe(desc) + ")");
    platform_.MaybeFail("CreateSurfaceFromFile");
    // Looked up at each load, so a picture added or removed during a run counts from the next load
    // on.
    auto found = platform_.pictures.find(fileName);
    if (found == platform_.pictures.end()) {
      throw Failure("CreateSurfaceFromFile", status::kFileNotFound,
                    "cannot open " + fileName + ": No such file or directory");
    }
    const auto& [size, indices] = found->second;
    // The number goes up with each load that finds its file, so the log tells a reloaded picture
    // (backdrop#2) from the first one (backdrop#1).
    auto surface = platform_.MakeSurface("backdrop#" + std::to_string(++platform_.backdrops),
                                         desc.dwWidth, desc.dwHeight, desc.ddsCaps.dwCaps);
    // Fitted to the request by nearest neighbour, as the real loader does.
    if (size == std::pair{surface->width, surface->height}) {
      surface->pixels = indices;
      platform_.backdrop_ = surface;
      return surface;
    }
    for (std::uint32_t y = 0; y < surface->height; ++y) {
      for (std::uint32_t x = 0; x < surface->width; ++x) {
        // Division rounds down, which keeps the source column inside the picture: 320 columns
        // fitted to 640 give x = 639 the column 639 * 320 / 640 = 319.
        const std::uint32_t sx = x * size.first / surface->width;
        const std::uint32_t sy = y * size.second / surface->height;
        surface->pixels[y * surface->width + x] = indices[sy * size.first + sx];
      }
    }
    platform_.backdrop_ = surface;
    return surface;
  }

  std::int32_t TestCooperativeLevel() override {
    platform_.MaybeFail("TestCooperativeLevel");
    // Missing exclusive mode is a returned status here, not an exception; only a failure scripted
    // by the test throws.
    const std::int32_t result = platform_.exclusive ? DD_OK : status::kNoExclusiveMode;
    platform_.Record("TestCooperativeLevel() -> " + std::to_string(result));
    return result;
  }

  void RestoreAllSurfaces() override {
    platform_.Record("RestoreAllSurfaces()");
    platform_.MaybeFail("RestoreAllSurfaces");
    // Until exclusive mode is back the surfaces stay lost, so a program that restores too early
    // gets a failure.
    if (!platform_.exclusive) {
      throw Failure("RestoreAllSurfaces", status::kNoExclusiveMode, "exclusive mode is not held");
    }
    platform_.RestoreSurfaces();
  }

 private:
  RecordingPlatform& platform_;
};

class FakeDirectX final : public DirectX7 {
 public:
  explicit FakeDirectX(RecordingPlatform& platform) : platform_(platform) {}

  std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) override {
    platform_.Record("DirectDrawCreate(\"" + guid + "\")");
    platform_.MaybeFail("DirectDrawCreate");
    return std::make_shared<FakeDirectDraw>(platform_);
  }

 private:
  RecordingPlatform& platform_;
};

// Counts live objects so tests can see releases.
template <typename T>
struct Counted {
  // A plain pointer kept in each shared_ptr's deleter. It is used when the last owner lets go, so
  // the platform must still exist then.
  RecordingPlatform* platform;
  void operator()(T* object) const;
};
template <>
void Counted<FakeSurface>::operator()(FakeSurface* object) const {
  // Runs when the last shared owner goes; weak references do not keep the surface counted as live.
  platform->SurfaceGone();
  delete object;
}
template <>
void Counted<FakePalette>::operator()(FakePalette* object) const {
  platform->PaletteGone();
  delete object;
}

}  // namespace

// --- Surfaces.

FakeSurface::FakeSurface(RecordingPlatform& platform, std::string surfaceName,
                         std::uint32_t surfaceWidth, std::uint32_t surfaceHeight,
                         std::uint32_t surfaceCaps)
    : name(std::move(surfaceName)),
      width(surfaceWidth),
      height(surfaceHeight),
      caps(surfaceCaps),
      pixels(static_cast<std::size_t>(surfaceWidth) * surfaceHeight, 0),
      platform_(platform) {}

void FakeSurface::CheckNotLost(const char* operation) const {
  if (lost) throw Failure(operation, status::kSurfaceLost, name + " is lost");
}

std::shared_ptr<DirectDrawSurface7> FakeSurface::GetAttachedSurface(const SurfaceCaps& wanted) {
  platform_.Record(name + ".GetAttachedSurface(" + std::to_string(wanted.dwCaps) + ", " +
                   std::to_string(wanted.dwCaps2) + ", " + std::to_string(wanted.dwCaps3) + ", " +
                   std::to_string(wanted.dwCaps4) + ")");
  platform_.MaybeFail("GetAttachedSurface");
  CheckNotLost("GetAttachedSurface");
  // The capability bits are compared whole: asking for a back buffer plus any other bit is
  // refused, as is asking a surface that has nothing attached.
  if (!attached || wanted.dwCaps != DDSCAPS_BACKBUFFER) {
    throw Failure("GetAttachedSurface", status::kInvalidParams, "no such attached surface");
  }
  return attached;
}

void FakeSurface::GetSurfaceDesc(SurfaceDesc& desc) {
  platform_.Record(name + ".GetSurfaceDesc()");
  platform_.MaybeFail("GetSurfaceDesc");
  CheckNotLost("GetSurfaceDesc");
  // Whatever the caller had in the description is wiped first; the flags then name the fields that
  // are filled in.
  desc = SurfaceDesc{};
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
  desc.dwWidth = width;
  desc.dwHeight = height;
  desc.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  desc.ddpfPixelFormat.dwRGBBitCount = 8;
  desc.ddsCaps.dwCaps = caps;
}

// A null or foreign palette leaves the surface with none, because the cast gives null.
void FakeSurface::SetPalette(const std::shared_ptr<DirectDrawPalette>& newPalette) {
  platform_.Record(name + ".SetPalette(" + NameOf(newPalette) + ")");
  platform_.MaybeFail("SetPalette");
  // A palette is state, not content: it is kept on a lost surface for when
  // the surface is restored.
  palette = std::dynamic_pointer_cast<FakePalette>(newPalette);
}

std::int32_t FakeSurface::BltFast(std::int32_t x, std::int32_t y,
                                  const std::shared_ptr<DirectDrawSurface7>& source, const Rect& r,
                                  std::uint32_t flags) {
  platform_.Record(name + ".BltFast(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                   NameOf(source) + ", " + Describe(r) + ", " + std::to_string(flags) + ")");
  platform_.MaybeFail("BltFast");
  // The cast gives null for a null source as well as for a foreign one, so both are refused by the
  // next line.
  auto* from = dynamic_cast<FakeSurface*>(source.get());
  if (!from) throw Failure("BltFast", status::kInvalidParams, "no source surface");
  CheckNotLost("BltFast");
  from->CheckNotLost("BltFast");
  const auto w = r.right - r.left;
  const auto h = r.bottom - r.top;
  // Nothing is clipped: a rectangle that leaves either surface is refused before a pixel is
  // copied. A 640-wide source placed at x = 1 on a 640-wide surface fails, as 1 + 640 > 640. The
  // sizes are cast to signed so that negative coordinates compare correctly.
  if (r.left < 0 || r.top < 0 || w < 0 || h < 0 || r.right > std::int32_t(from->width) ||
      r.bottom > std::int32_t(from->height) || x < 0 || y < 0 || x + w > std::int32_t(width) ||
      y + h > std::int32_t(height)) {
    throw Failure("BltFast", status::kInvalidParams, "rectangle outside a surface");
  }
  // Copied row by row because the two surfaces may differ in width, and so in where each row
  // starts.
  for (std::int32_t row = 0; row < h; ++row) {
    const auto* in = &from->pixels[std::size_t(r.top + row) * from->width + std::size_t(r.left)];
    std::copy(in, in + w, &pixels[std::size_t(y + row) * width + std::size_t(x)]);
  }
  return DD_OK;
}

void FakeSurface::Flip(const std::shared_ptr<DirectDrawSurface7>& target, std::uint32_t flags) {
  platform_.Record(name + ".Flip(" + NameOf(target) + ", " + std::to_string(flags) + ")");
  platform_.MaybeFail("Flip");
  CheckNotLost("Flip");
  if (!attached) throw Failure("Flip", status::kInvalidParams, name + " is not a flip chain");
  // Both buffers are checked before any pixels move, so a failed flip leaves the two as they were.
  attached->CheckNotLost("Flip");
  // The contents change places while the objects stay, so pointers, names and palettes held by the
  // program remain valid. Afterwards the back buffer holds what was shown before.
  std::swap(pixels, attached->pixels);
  platform_.NotePresented(*this);
}

// --- The platform.

RecordingPlatform::RecordingPlatform() = default;
RecordingPlatform::~RecordingPlatform() = default;

void RecordingPlatform::Record(std::string call) {
  // With recording off only the log stops: occurrence counts and scripted failures go on working.
  if (recording) calls.push_back(std::move(call));
}

void RecordingPlatform::MaybeFail(const std::string& operation) {
  // Counts from 1 for each operation name, over the platform's whole life, failed calls included.
  const int n = ++seen_[operation];
  auto found = failing_.find(operation);
  if (found != failing_.end() && n >= found->second.from && n < found->second.until) {
    Record("  failed: " + operation);
    throw Failure(operation, found->second.status, "made to fail by the test");
  }
}

// The occurrence counts from the platform's first such call, not from this moment: occurrence 2
// with count 3 makes calls 2, 3 and 4 fail and lets call 5 through. A second request for the same
// operation replaces the first.
void RecordingPlatform::FailCall(const std::string& operation, int occurrence, int count,
                                 std::int32_t failStatus) {
  failing_[operation] = Failing{occurrence, occurrence + count, failStatus};
}

// Returns all calls from the first match to the end, matching or not, and an empty list when
// nothing matches.
std::vector<std::string> RecordingPlatform::CallsFrom(const std::string& prefix) const {
  auto first = std::find_if(calls.begin(), calls.end(),
                            [&](const std::string& c) { return c.starts_with(prefix); });
  return {first, calls.end()};
}

// Matches the start of the logged text. Surface calls begin with the surface's name, so
// "primary.Flip(" finds flips where "Flip(" does not, and delivered events begin with two spaces.
int RecordingPlatform::Count(const std::string& prefix) const {
  return static_cast<int>(std::count_if(
      calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

void RecordingPlatform::Run(WindowEvents& events) {
  // Set before Load, because events delivered from inside it are passed on through this pointer.
  events_ = &events;
  Record("Run()");
  try {
    events.Load();
  } catch (const Failure& failure) {
    // The backstop of a real backend: one line, status 1.
    unhandled = failure.what();
    // Throws ProcessEnded in its turn, so a failed Load leaves Run by exception and RunToEnd
    // returns 1.
    EndProcess(1);
  }
}

void RecordingPlatform::ShowWindow() {
  Record("ShowWindow()");
  MaybeFail("ShowWindow");
  // The handlers run before ShowWindow returns. The list is not emptied, so showing the window
  // again delivers it again.
  for (const Event& event : onShow) Deliver(event);
}

void RecordingPlatform::ShowMessageBox(std::string_view text, std::int32_t style,
                                       std::string_view title) {
  Record("ShowMessageBox(" + std::to_string(style) + ", " + std::string(title) + ")");
  MaybeFail("ShowMessageBox");
  // The log has only the style and title; the text is kept here for tests to read. A box made to
  // fail leaves the previous values in place.
  messageText = text;
  messageTitle = title;
  messageStyle = style;
}

void RecordingPlatform::QueueYield(std::vector<Event> events) {
  script_.push_back(std::move(events));
}

void RecordingPlatform::QueueIdleYields(int count) {
  // An empty batch uses up one yield: two idle yields queued before a batch of events put those
  // events at the third yield.
  for (int i = 0; i < count; ++i) script_.emplace_back();
}

void RecordingPlatform::YieldToEvents() {
  Record("YieldToEvents()");
  // Stops a program that would otherwise wait forever: with a limit of 100, the 101st yield
  // throws.
  if (++yields > yieldLimit) {
    throw YieldLimitReached("the program yielded " + std::to_string(yieldLimit) +
                            " times without ending");
  }
  if (script_.empty()) return;
  // Taken out of the script before delivery, because a handler may itself yield. That inner yield
  // then gets the next batch and cannot deliver this one twice.
  std::vector<Event> batch = std::move(script_.front());
  script_.pop_front();
  for (const Event& event : batch) Deliver(event);
}

void RecordingPlatform::Deliver(const Event& event) {
  // Being local to a member function, it may use the platform's private members. std::visit needs
  // an overload for each kind of event, so a new kind without one does not compile.
  struct Visitor {
    RecordingPlatform& p;
    void operator()(const Key& key) const {
      p.Record("  KeyDown(" + std::to_string(key.code) + ", " + std::to_string(key.shift) + ")");
      p.events_->KeyDown(key.code, key.shift);
    }
    void operator()(const Click&) const {
      p.Record("  Click");
      p.events_->Click();
    }
    void operator()(const Paint&) const {
      p.Record("  Paint");
      p.events_->Paint();
    }
    void operator()(const Close&) const {
      p.Record("  CloseRequest");
      p.events_->CloseRequest();
    }
    // Not logged here, as LoseExclusiveMode writes its own line.
    void operator()(const LoseExclusive&) const { p.LoseExclusiveMode(); }
    void operator()(const RegainExclusive&) const {
      p.Record("  exclusive mode back");
      // Only the mode comes back; surfaces stay lost until the program restores them.
      p.exclusive = true;
    }
    // Runs the test's own code at this point of the script, without a log line.
    void operator()(const std::function<void()>& action) const { action(); }
  };
  std::visit(Visitor{*this}, event);
}

void RecordingPlatform::LoseExclusiveMode() {
  Record("  exclusive mode lost");
  exclusive = false;
  for (auto& weak : surfaces_) {
    // Surfaces already released are passed over.
    if (auto surface = weak.lock()) {
      surface->lost = true;
      // The pixels are wiped too, so a program that restores its surfaces without loading the
      // picture again shows index 0 throughout.
      std::fill(surface->pixels.begin(), surface->pixels.end(), std::uint8_t{0});
    }
  }
}

void RecordingPlatform::RestoreSurfaces() {
  for (auto& weak : surfaces_) {
    // Only the flag is cleared; the contents stay zero until something is drawn or loaded.
    if (auto surface = weak.lock()) surface->lost = false;
  }
}

void RecordingPlatform::EndProcess(int exitStatus) {
  Record("EndProcess(" + std::to_string(exitStatus) + ")");
  // Unwinds through the program's own frames, so destructors run there, unlike at a real process
  // exit.
  throw ProcessEnded{exitStatus};
}

std::string RecordingPlatform::ProgramFolder() const {
  return programFolder;
}

void RecordingPlatform::SeedRandomFromClock() {
  Record("SeedRandomFromClock()");
  MaybeFail("SeedRandomFromClock");
}

float RecordingPlatform::NextRandom() {
  float value = 0.0f;
  // With nothing queued the value is 0, so a test need only queue the numbers it cares about.
  if (!randoms_.empty()) {
    value = randoms_.front();
    randoms_.pop_front();
  }
  char text[32];
  // The %g form keeps the log short: 0.25 is written as 0.25, where std::to_string would give
  // 0.250000.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  Record(std::string("NextRandom() -> ") + text);
  return value;
}

void RecordingPlatform::QueueRandom(float value) {
  randoms_.push_back(value);
}

std::shared_ptr<DirectX7> RecordingPlatform::CreateDirectX() {
  Record("CreateDirectX()");
  MaybeFail("CreateDirectX");
  return std::make_shared<FakeDirectX>(*this);
}

void RecordingPlatform::AddPicture(const std::string& fileName, std::vector<std::uint8_t> indices,
                                   std::uint32_t width, std::uint32_t height) {
  // Replaces an earlier picture of the same name. The indices go row by row and must number width
  // * height, because the loader indexes them by that size.
  pictures[fileName] = {{width, height}, std::move(indices)};
}

void RecordingPlatform::RemovePicture(const std::string& fileName) {
  pictures.erase(fileName);
}

std::shared_ptr<FakePalette> RecordingPlatform::MakePalette(const PaletteTable& entries) {
  // Raised here and lowered by the deleter, which keeps the count equal to the palettes still
  // owned. The deleter is also why this is not make_shared.
  ++livePalettes_;
  std::shared_ptr<FakePalette> palette(
      new FakePalette("palette#" + std::to_string(++palettes_), entries),
      Counted<FakePalette>{this});
  lastPalette_ = palette;
  return palette;
}

std::shared_ptr<FakeSurface> RecordingPlatform::MakeSurface(const std::string& name,
                                                            std::uint32_t width,
                                                            std::uint32_t height,
                                                            std::uint32_t caps) {
  ++liveSurfaces_;
  std::shared_ptr<FakeSurface> surface(new FakeSurface(*this, name, width, height, caps),
                                       Counted<FakeSurface>{this});
  // Drops entries for released surfaces first, so repeated loads do not make the list grow without
  // end.
  std::erase_if(surfaces_, [](const auto& weak) { return weak.expired(); });
  surfaces_.push_back(surface);
  return surface;
}

void RecordingPlatform::NotePresented(const FakeSurface& front) {
  ++flips;
  // A copy, so drawing on the surfaces or losing them later does not alter what was last
  // presented. The palette is likewise the one in force at the flip; a later SetPalette shows here
  // only after another flip.
  screen = front.pixels;
  if (front.palette) {
    screenPalette = front.palette->entries;
  } else {
    screenPalette.reset();
  }
}

int RunToEnd(RecordingPlatform& platform, WindowEvents& form) {
  try {
    platform.Run(form);
  } catch (const ProcessEnded& ended) {
    return ended.status;
  }
  return 0;  // Load returned: main returns 0
}

// The index grows by one per column and per row, so a shift along either axis changes the pixels:
// (300, 0) holds 300 % 256 = 44 and (300, 1) holds 45.
std::vector<std::uint8_t> RampPicture() {
  std::vector<std::uint8_t> pixels(640 * 480);
  for (std::size_t y = 0; y < 480; ++y) {
    for (std::size_t x = 0; x < 640; ++x) pixels[y * 640 + x] = std::uint8_t((x + y) % 256);
  }
  return pixels;
}

// One index throughout, so a single pixel is enough to tell which picture is shown.
std::vector<std::uint8_t> FlatPicture(std::uint8_t index) {
  return std::vector<std::uint8_t>(640 * 480, index);
}

}  // namespace huevane::fake
