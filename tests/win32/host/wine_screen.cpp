#include "wine_screen.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "x_window.h"

namespace huevane::wine_test {
namespace {

using namespace std::chrono_literals;

struct Mismatch {
  std::size_t count = 0;
  std::size_t first = 0;
};

Mismatch Compare(const Screen& screen, const Screen& expected) {
  Mismatch mismatch;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] == expected[i]) continue;
    if (mismatch.count++ == 0) mismatch.first = i;
  }
  return mismatch;
}

}  // namespace

fs::path Unzip(const fs::path& zip, const fs::path& into, const std::string& log) {
  fs::create_directories(into);
  Child unpack({"cmake", "-E", "tar", "xf", zip.string()}, {}, log, into.string());
  if (unpack.Wait(30s) != 0) throw std::runtime_error("cannot unpack " + zip.string());
  const fs::path program = into / zip.stem() / "huevane.exe";
  if (!fs::is_regular_file(program)) {
    throw std::runtime_error(zip.string() + " holds no " + (zip.stem() / "huevane.exe").string());
  }
  return program;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WindowsPath(const fs::path& path) {
  std::string windows = "Z:" + fs::absolute(path).string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

std::vector<std::string> ThroughWine(const fs::path& program) {
  return {"wine", program.string()};
}

ProgramRun::ProgramRun(const fs::path& folder, const fs::path& program,
                       const Environment& environment, bool withPictures, const Launch& launch)
    : folder_(folder) {
  fs::create_directories(folder_);
  fs::copy_file(program, folder_ / "huevane.exe", fs::copy_options::overwrite_existing);
  if (withPictures) {
    WriteBmp(folder_ / "backdrop0.bmp", TestPicture(0));
    WriteBmp(folder_ / "backdrop1.bmp", TestPicture(1));
  }
  child_ = std::make_unique<Child>(launch(folder_ / "huevane.exe"), environment,
                                   (folder_ / "output.log").string(), folder_.string());
}

void WineScreen::SetUpTestSuite() {
  try {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/huevane-wine.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    work_ = new fs::path(pattern);
    const std::string log = (*work_ / "servers.log").string();
    if (const char* zip = std::getenv("HUEVANE_ZIP")) {
      unzipped_ = new fs::path(Unzip(zip, *work_ / "unzipped", log));
    }
    server_ = new xtest::XServer({kWidth, kHeight, true});
    client_ = new xtest::XClient(server_->display());
    prefix_ = new WinePrefix(server_->display(), log);
  } catch (const std::exception& failure) {
    setupFailure_ = new std::string(failure.what());
  }
}

void WineScreen::TearDownTestSuite() {
  delete prefix_;
  delete client_;
  delete server_;
  if (work_ != nullptr) {
    std::error_code ignored;
    fs::remove_all(*work_, ignored);
  }
  delete unzipped_;
  delete work_;
  delete setupFailure_;
  prefix_ = nullptr;
  client_ = nullptr;
  server_ = nullptr;
  unzipped_ = nullptr;
  work_ = nullptr;
  setupFailure_ = nullptr;
}

void WineScreen::SetUp() {
  if (std::getenv("HUEVANE_EXE") == nullptr) GTEST_SKIP() << "HUEVANE_EXE names no program";
  if (std::getenv("HUEVANE_ZIP") == nullptr) GTEST_SKIP() << "HUEVANE_ZIP names no zip";
  ASSERT_EQ(setupFailure_, nullptr) << *setupFailure_;
}

fs::path WineScreen::TestFolder() {
  return *work_ / ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

std::unique_ptr<ProgramRun> WineScreen::Start(bool withPictures) {
  return std::make_unique<ProgramRun>(TestFolder(), UnzippedProgram(), prefix_->environment(),
                                      withPictures);
}

std::unique_ptr<ProgramRun> WineScreen::StartIn(const std::string& folder, bool withPictures,
                                                const Launch& launch) {
  return std::make_unique<ProgramRun>(TestFolder() / folder, UnzippedProgram(),
                                      prefix_->environment(), withPictures, launch);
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

std::optional<int> WineScreen::WaitForPicture(const Offsets& offsets,
                                              std::chrono::milliseconds patience, bool report) {
  const Screen expected[] = {Expected(TestPicture(0), offsets), Expected(TestPicture(1), offsets)};
  Mismatch closest[2];
  const auto deadline = std::chrono::steady_clock::now() + patience;
  do {
    const Screen screen = ReadScreen();
    for (int which = 0; which < 2; ++which) {
      closest[which] = Compare(screen, expected[which]);
      if (closest[which].count == 0) return which;
    }
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  if (!report) return {};
  ADD_FAILURE() << "offsets " << offsets.red << "," << offsets.green << "," << offsets.blue << ": "
                << closest[0].count << " pixels differ from picture 0 (first at "
                << closest[0].first << "), " << closest[1].count << " from picture 1 (first at "
                << closest[1].first << ")";
  return {};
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
  while (!HasFocus(*client_, window)) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the window never gets the keyboard";
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool WineScreen::DismissHelpBox() {
  const auto box = WaitForWindow("Info");
  if (!box) {
    ADD_FAILURE() << "no help box";
    return false;
  }
  client_->Activate(*box);
  if (!WaitForFocus(*box)) return false;
  Press("Return");
  return true;
}

std::optional<int> WineScreen::PastTheHelpBox() {
  if (!DismissHelpBox()) return {};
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
  client_->KeyUp(modifier);
}

}  // namespace huevane::wine_test
