// huevane.exe under Wine on a virtual X server of the test's own: what the
// user sees and does, read back from the screen pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "assets/icon.h"
#include "pictures.h"
#include "tests/support/child_process.h"
#include "tests/support/help_box.h"
#include "tests/support/program_folder.h"
#include "tests/support/x_client.h"
#include "tests/support/x_server.h"
#include "window_icon.h"
#include "wine_prefix.h"

namespace huevane::wine_test {
namespace {

using namespace std::chrono_literals;

// Generous: a loaded CI machine with two cores runs Wine slowly.
constexpr std::chrono::milliseconds kPatience = 30s;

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

// One run of the program from a folder of its own, with the pictures asked
// for beside it. What Wine and the program write is kept, in the order
// written.
class ProgramRun {
 public:
  ProgramRun(const std::vector<std::string>& environment, bool withPictures)
      : folder_(std::getenv("HUEVANE_EXE")), process_(Launch(folder_, environment, withPictures)) {}

  xtest::ChildProcess& process() { return process_; }
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    return process_.WaitForExit(timeout);
  }
  std::string Output() const { return process_.Output(); }

 private:
  static xtest::ChildProcess Launch(const xtest::ProgramFolder& folder,
                                    const std::vector<std::string>& environment,
                                    bool withPictures) {
    if (withPictures) {
      folder.Write("backdrop0.bmp", BmpFile(TestPicture(0)));
      folder.Write("backdrop1.bmp", BmpFile(TestPicture(1)));
    }
    return xtest::ChildProcess({"wine", folder.executable().string()},
                               {.env = environment,
                                .workingDir = folder.folder(),
                                .out = xtest::Sink::kCapture,
                                .err = xtest::Sink::kIntoStdout});
  }

  xtest::ProgramFolder folder_;
  xtest::ChildProcess process_;
};

class WineScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      server_ = new xtest::XServer({kWidth, kHeight, true});
      client_ = new xtest::XClient(server_->display());
      prefix_ = new WinePrefix(server_->display());
    } catch (const std::exception& failure) {
      setupFailure_ = new std::string(failure.what());
    }
  }

  static void TearDownTestSuite() {
    delete prefix_;
    delete client_;
    delete server_;
    delete setupFailure_;
  }

  void SetUp() override {
    if (std::getenv("HUEVANE_EXE") == nullptr) GTEST_SKIP() << "HUEVANE_EXE names no program";
    ASSERT_EQ(setupFailure_, nullptr) << *setupFailure_;
  }

  std::unique_ptr<ProgramRun> Start(bool withPictures = true) {
    return std::make_unique<ProgramRun>(prefix_->environment(), withPictures);
  }

  static std::optional<xtest::XWindow> WaitForWindow(const std::string& title) {
    return client_->WaitForWindow(title, kPatience);
  }
  static std::optional<xtest::XWindow> FindWindow(const std::string& title) {
    const auto windows = client_->FindWindows(title);
    if (windows.empty()) return {};
    return windows.front();
  }
  static Screen ReadScreen() { return client_->Capture().pixels; }

  // Which of the two pictures the screen shows through these offsets,
  // exactly; none if neither does within the patience.
  static std::optional<int> WaitForPicture(const Offsets& offsets,
                                           std::chrono::milliseconds patience = kPatience,
                                           bool report = true) {
    const Screen expected[] = {Expected(TestPicture(0), offsets),
                               Expected(TestPicture(1), offsets)};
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
    ADD_FAILURE() << "offsets " << offsets.red << "," << offsets.green << "," << offsets.blue
                  << ": " << closest[0].count << " pixels differ from picture 0 (first at "
                  << closest[0].first << "), " << closest[1].count << " from picture 1 (first at "
                  << closest[1].first << ")";
    return {};
  }

  // Waits until neither picture is on screen through any tint: the program
  // is out of sight.
  static bool WaitForPictureGone() {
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
        showsOne = showsOne || screen[static_cast<std::size_t>(at128)] !=
                                   screen[static_cast<std::size_t>(at129)];
      }
      if (!showsOne) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // Keys pressed before the window has the keyboard would be lost.
  static bool WaitForFocus(xtest::XWindow window) {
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

  // Presses Enter on the help box until it goes. Wine on two loaded cores
  // may take more than a second to close it.
  static xtest::HelpBoxSeen DismissHelp(ProgramRun& run) {
    return xtest::DismissHelpBox(*client_,
                                 {.appear = kPatience, .press = 3s, .program = &run.process()});
  }

  // Dismisses the help box and waits for the grey picture and for the
  // program's window to have the keyboard.
  static std::optional<int> PastTheHelpBox(ProgramRun& run) {
    if (!DismissHelp(run).dismissed) {
      ADD_FAILURE() << "no help box, or Enter left it up";
      return {};
    }
    const auto which = WaitForPicture({});
    const auto window = FindWindow("Huevane");
    if (!which || !window || !WaitForFocus(*window)) return {};
    return which;
  }

  static void Press(const char* key, int times = 1) {
    for (int i = 0; i < times; ++i) client_->PressKey(key);
  }
  static void PressWith(const char* modifier, const char* key) {
    client_->KeyDown(modifier);
    client_->PressKey(key);
    client_->KeyUp(modifier);
  }

  static inline xtest::XServer* server_ = nullptr;
  static inline xtest::XClient* client_ = nullptr;
  static inline WinePrefix* prefix_ = nullptr;
  static inline std::string* setupFailure_ = nullptr;
};

TEST_F(WineScreen, HelpBoxComesFirstAndEnterStartsTheGreyPicture) {
  auto run = Start();
  ASSERT_TRUE(WaitForWindow("Info")) << run->Output();
  // The full-screen window is not shown while the box is up.
  EXPECT_FALSE(FindWindow("Huevane"));
  ASSERT_TRUE(PastTheHelpBox(*run)) << run->Output();
  EXPECT_TRUE(FindWindow("Huevane"));

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

// ARGB as the window manager gets it: index 0 transparent, others opaque.
std::vector<std::uint32_t> IconPixels(const assets::IconImage& image) {
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < image.size * image.size; ++i) {
    const std::uint8_t index = image.indices[i];
    const assets::IconColour colour = assets::kIconPalette[index];
    pixels.push_back(index == 0 ? 0u
                                : 0xFF000000u | std::uint32_t{colour.red} << 16 |
                                      std::uint32_t{colour.green} << 8 | colour.blue);
  }
  return pixels;
}

TEST_F(WineScreen, TheWindowCarriesTheProgramsIconInBothSizes) {
  auto run = Start();
  ASSERT_TRUE(PastTheHelpBox(*run)) << run->Output();
  const auto window = FindWindow("Huevane");
  ASSERT_TRUE(window);

  const std::vector<WindowIcon> icons = Icons(*client_, *window);
  for (const assets::IconImage* image : {&assets::kIcon32, &assets::kIcon16}) {
    const auto found = std::find_if(icons.begin(), icons.end(), [&](const WindowIcon& icon) {
      return icon.width == image->size && icon.height == image->size;
    });
    ASSERT_NE(found, icons.end()) << "no " << image->size << " x " << image->size << " icon";
    EXPECT_EQ(found->pixels, IconPixels(*image)) << image->size << " x " << image->size;
  }

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

TEST_F(WineScreen, KeysTintThePictureEnterResetsItAndAClickEnds) {
  auto run = Start();
  const auto which = PastTheHelpBox(*run);
  ASSERT_TRUE(which) << run->Output();

  Press("Insert", 3);
  Press("Home", 2);
  Press("Next", 4);
  EXPECT_EQ(WaitForPicture({3, 2, -4}), which);

  // Up and Down move all three; Shift, Ctrl and Alt do not change a key;
  // keys outside the table do nothing.
  Press("Up", 2);
  Press("Delete", 1);
  Press("End", 1);
  Press("Prior", 1);
  PressWith("Shift_L", "Insert");
  PressWith("Control_L", "Insert");
  PressWith("Alt_L", "Insert");
  Press("Down", 1);
  Press("Left", 1);
  Press("space", 1);
  Press("a", 1);
  EXPECT_EQ(WaitForPicture({6, 2, -2}), which);

  Press("Return");
  EXPECT_EQ(WaitForPicture({}), which);

  client_->Click(kWidth / 2, kHeight / 2);
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

TEST_F(WineScreen, AHeldKeyRepeats) {
  auto run = Start();
  ASSERT_TRUE(PastTheHelpBox(*run)) << run->Output();

  client_->KeyDown("Insert");
  std::this_thread::sleep_for(1500ms);
  client_->KeyUp("Insert");
  // Index 0 sits at the top left of both pictures: its red is the offset.
  std::this_thread::sleep_for(200ms);
  const int red = static_cast<int>(ReadScreen()[0] >> 16);
  EXPECT_GT(red, 1) << "no auto-repeat reached the program";
  EXPECT_TRUE(WaitForPicture({red, 0, 0}));

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

TEST_F(WineScreen, SwitchingAwayAndBackRestoresThePicture) {
  auto run = Start();
  ASSERT_TRUE(PastTheHelpBox(*run)) << run->Output();
  Press("Insert", 5);
  ASSERT_TRUE(WaitForPicture({5, 0, 0}));
  const auto window = FindWindow("Huevane");
  ASSERT_TRUE(window);

  client_->Minimise(*window);
  ASSERT_TRUE(WaitForPictureGone()) << "minimised, the picture stays on screen";
  // Wine minimises the window itself when it loses exclusive mode, and an
  // activation that comes in between is lost or leaves the keyboard with
  // the window manager: like a user, the test asks again until the window
  // is back with the keyboard.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::optional<int> back;
  bool focused = false;
  while (!(back && focused) && std::chrono::steady_clock::now() < deadline) {
    if (!back || !focused) client_->Activate(*window);
    back = WaitForPicture({5, 0, 0}, 1s, false);
    focused = client_->HasFocus(*window);
  }
  // The tint it had comes back, on whichever picture it loaded again.
  EXPECT_TRUE(back || WaitForPicture({5, 0, 0}, 0ms, true)) << run->Output();
  ASSERT_TRUE(focused) << "the window never gets the keyboard back";

  Press("Escape");
  EXPECT_EQ(run->Wait(kPatience), 0) << run->Output();
}

TEST_F(WineScreen, MissingPicturesEndTheRunWithStatusOne) {
  auto run = Start(false);
  ASSERT_TRUE(DismissHelp(*run).appeared) << run->Output();
  EXPECT_EQ(run->Wait(kPatience), 1) << run->Output();
  EXPECT_NE(run->Output().find("huevane: CreateSurfaceFromFile: cannot open"), std::string::npos)
      << run->Output();
}

}  // namespace
}  // namespace huevane::wine_test
