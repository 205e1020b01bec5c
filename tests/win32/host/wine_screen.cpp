/*
 * Runs the unzipped program under Wine and judges it by its pixels. The suite's setup unpacks the
 * zip and starts one X server, client and Wine prefix, held in static pointers that the tests
 * share; Start then gives a run its own folder and process. The screen and focus waits poll: they
 * look, compare, sleep briefly and look again until a deadline, so a test need not know how long
 * Wine takes.
 */
#include "wine_screen.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <thread>

#include "unzip.h"

namespace huevane::wine_test {
namespace {

using namespace std::chrono_literals;

struct Mismatch {
  std::size_t count = 0;
  std::size_t first = 0;
};

// first means something only when count is not 0. The loop runs over the size of screen, so
// expected must hold at least as many pixels. Differences at 5 and 9 give count 2 and first 5.
Mismatch Compare(const Screen& screen, const Screen& expected) {
  Mismatch mismatch;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] == expected[i]) continue;
    if (mismatch.count++ == 0) mismatch.first = i;
  }
  return mismatch;
}

// Puts the pictures asked for beside the program, then starts it.
xtest::ChildProcess Launched(const xtest::ProgramFolder& folder, const fs::path& zipFolder,
                             Pictures pictures, const WinePrefix& prefix, const Launch& launch) {
  for (int which = 0; which < 2; ++which) {
    const std::string picture = "backdrop" + std::to_string(which) + ".bmp";
    if (pictures == Pictures::kTest) folder.Write(picture, BmpFile(TestPicture(which)));
    if (pictures == Pictures::kFromZip) folder.Copy(zipFolder / picture, picture);
  }
  // The pictures are in place before the process exists, so the program can find them however
  // early it looks.
  return xtest::ChildProcess(launch(folder.executable()),
                             prefix.Options({.workingDir = folder.folder(),
                                             .out = xtest::Sink::kCapture,
                                             .err = xtest::Sink::kIntoStdout}));
}

}  // namespace

std::vector<std::string> ThroughWine(const fs::path& program) {
  return {"wine", program.string()};
}

// folder_ is declared before process_ and so is built first: Launched needs the folder ready.
// Destruction runs the other way round, and process_ goes while its folder still exists.
ProgramRun::ProgramRun(const fs::path& zipFolder, const fs::path& name, Pictures pictures,
                       const WinePrefix& prefix, const Launch& launch)
    : folder_(zipFolder / "huevane.exe", name),
      process_(Launched(folder_, zipFolder, pictures, prefix, launch)) {}

void WineScreen::SetUpTestSuite() {
  const char* zip = std::getenv("HUEVANE_ZIP");
  if (zip == nullptr) return;
  try {
    unzipped_ = new xtest::TempFolder("huevane-unzipped");
    zipFolder_ = new fs::path(Unzip(zip, unzipped_->path()).parent_path());
    server_ = new xtest::XServer({kWidth, kHeight, true});
    client_ = new xtest::XClient(server_->display());
    prefix_ = new WinePrefix(*server_);
  } catch (const std::exception& failure) {
    // The exception is kept as text so that SetUp can fail each test with the reason. What was
    // built before it stays in the pointers for TearDownTestSuite to delete.
    setupFailure_ = new std::string(failure.what());
  }
}

// The prefix goes first, since its destructor still runs wineserver commands, and the client
// disconnects before its server ends. Deleting null does nothing, so a skipped or half-done setup
// needs no special case; the reset to null lets a repeated suite start anew.
void WineScreen::TearDownTestSuite() {
  delete prefix_;
  delete client_;
  delete server_;
  delete zipFolder_;
  delete unzipped_;
  delete setupFailure_;
  prefix_ = nullptr;
  client_ = nullptr;
  server_ = nullptr;
  zipFolder_ = nullptr;
  unzipped_ = nullptr;
  setupFailure_ = nullptr;
}

void WineScreen::SetUp() {
  if (std::getenv("HUEVANE_ZIP") == nullptr) GTEST_SKIP() << "HUEVANE_ZIP names no zip to run";
  // The message is evaluated only when the assertion fails, so a null setupFailure_ is not
  // dereferenced.
  ASSERT_EQ(setupFailure_, nullptr) << *setupFailure_;
}

std::unique_ptr<ProgramRun> WineScreen::Start(Pictures pictures) {
  return StartIn("program", pictures);
}

std::unique_ptr<ProgramRun> WineScreen::StartIn(const fs::path& name, Pictures pictures,
                                                const Launch& launch) {
  return std::make_unique<ProgramRun>(*zipFolder_, name, pictures, *prefix_, launch);
}

std::optional<xtest::XWindow> WineScreen::WaitForWindow(const std::string& title) {
  return client_->WaitForWindow(title, kPatience);
}

std::optional<xtest::XWindow> WineScreen::FindWindow(const std::string& title) {
  const auto windows = client_->FindWindows(title);
  if (windows.empty()) return {};
  return windows.front();
}

Screen WineScreen::ReadScreen() {
  return client_->Capture().pixels;
}

std::optional<int> WineScreen::WaitForScreen(const std::vector<Screen>& screens,
                                             std::chrono::milliseconds patience, bool report) {
  std::vector<Mismatch> closest(screens.size());
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // The body runs before the deadline is tested, so a patience of 0 ms still gets one look.
  // closest is overwritten on each look: the report describes the last screen read, not the best
  // match seen.
  do {
    const Screen screen = ReadScreen();
    for (std::size_t which = 0; which < screens.size(); ++which) {
      closest[which] = Compare(screen, screens[which]);
      if (closest[which].count == 0) return static_cast<int>(which);
    }
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  if (report) {
    std::string differences;
    for (std::size_t which = 0; which < screens.size(); ++which) {
      differences += "; " + std::to_string(closest[which].count) + " pixels differ from picture " +
                     std::to_string(which) + " (first at " + std::to_string(closest[which].first) +
                     ")";
    }
    ADD_FAILURE() << "not on screen" << differences;
  }
  return {};
}

std::optional<int> WineScreen::WaitForPicture(const Offsets& offsets,
                                              std::chrono::milliseconds patience, bool report) {
  SCOPED_TRACE("offsets " + std::to_string(offsets.red) + "," + std::to_string(offsets.green) +
               "," + std::to_string(offsets.blue));
  return WaitForScreen({Expected(TestPicture(0), offsets), Expected(TestPicture(1), offsets)},
                       patience, report);
}

bool WineScreen::WaitForPictureGone() {
  const Picture pictures[] = {TestPicture(0), TestPicture(1)};
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    const Screen screen = ReadScreen();
    // Two pixels of different index, whatever the palette, differ on a
    // picture's screen unless both clamp; index 128 and 129 never both do
    // with the small tints used here.
    bool showsOne = false;
    for (const Picture& picture : pictures) {
      // Takes the first place of each index. Both must occur in the picture, or the end that find
      // returns would index past the screen.
      const auto at128 = std::find(picture.begin(), picture.end(), 128) - picture.begin();
      const auto at129 = std::find(picture.begin(), picture.end(), 129) - picture.begin();
      showsOne = showsOne ||
                 screen[static_cast<std::size_t>(at128)] != screen[static_cast<std::size_t>(at129)];
    }
    if (!showsOne) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

bool WineScreen::WaitForFocus(xtest::XWindow window) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!client_->HasFocus(window)) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the window never gets the keyboard";
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

xtest::HelpBoxSeen WineScreen::DismissHelp(ProgramRun& run) {
  return xtest::DismissHelpBox(*client_,
                               {.appear = kPatience, .press = 3s, .program = &run.process()});
}

std::optional<int> WineScreen::PastTheHelpBox(ProgramRun& run) {
  if (!DismissHelp(run).dismissed) {
    ADD_FAILURE() << "no help box, or Enter left it up";
    return {};
  }
  // The untinted picture is awaited first, then the window and its focus, so that keys sent
  // afterwards reach the program. Picture 0 is a valid answer: the test of which below asks
  // whether the optional is empty, not whether it holds 0.
  const auto which = WaitForPicture({});
  const auto window = FindWindow("Huevane");
  if (!which || !window || !WaitForFocus(*window)) return {};
  return which;
}

void WineScreen::Press(const char* key, int times) {
  for (int i = 0; i < times; ++i) client_->PressKey(key);
}

void WineScreen::PressWith(const char* modifier, const char* key) {
  client_->KeyDown(modifier);
  client_->PressKey(key);
  // Released last, so the key arrives with the modifier held and the next press starts without it.
  client_->KeyUp(modifier);
}

}  // namespace huevane::wine_test
