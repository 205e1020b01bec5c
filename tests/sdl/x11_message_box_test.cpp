// The message box on a real X server: the program's CR-only help text shows
// as its 18 lines, and Enter dismisses the box.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "tests/sdl/in_window.h"
#include "tests/sdl/x11_fixture.h"

namespace huevane::platform::sdl::testing {
namespace {

using MessageBoxOnX = OnXServer;

// SDL's default message box colours: light text on a dark background.
constexpr std::uint32_t kText = 0xD1CFCD;

std::string EighteenLines(const char* end) {
  std::string text;
  for (int i = 1; i <= 18; ++i) {
    text += i % 4 == 0 ? std::string(" ") : "Line " + std::to_string(i) + " of the help text";
    text += end;
  }
  return text;
}

// Bands of rows with text in them, top to bottom.
int TextBands(const xtest::Image& image) {
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < image.height; ++y) {
    bool text = false;
    for (int x = 0; x < image.width && !text; ++x) text = image.at(x, y) == kText;
    bands += text && !inBand;
    inBand = text;
  }
  return bands;
}

struct Shown {
  bool appeared = false;
  bool dismissed = false;
  int presses = 0;  // of Enter, until the box went
  xtest::Image box;
};

// Like a user: waits for the box, reads it once drawn, points at it and
// presses Enter.
void Dismiss(const std::string& display, Shown& shown) {
  xtest::XClient x(display);
  const auto box = x.WaitForWindow("Info", 5000ms);
  if (!box) return;
  shown.appeared = true;
  // Drawn once two looks in a row agree and show text.
  xtest::WaitUntil(
      [&] {
        const xtest::Image now = x.CaptureWindow(*box);
        const bool settled = now == shown.box && TextBands(now) > 0;
        shown.box = now;
        return settled;
      },
      3000ms, 30ms);
  // On a loaded machine a press can come before the box reads its keys; a
  // user would press again. The count shows how often that happens.
  while (!shown.dismissed && shown.presses < 10) {
    const auto g = x.GeometryOf(*box);
    if (g) x.MovePointer(g->x + g->width / 2, g->y + g->height / 2);
    x.Sync();
    x.PressKey("Return");
    ++shown.presses;
    shown.dismissed = x.WaitUntilGone("Info", 1000ms);
  }
  // Never leave the box up: the test would hang in MsgBox.
  if (!shown.dismissed) x.Close(*box);
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Shows a box with text from inside Run while another process, the user,
// dismisses it. Not a thread: SDL shows the box from a forked child, and a
// fork while another thread holds an Xlib lock would leave that child stuck.
Shown ShowAndDismiss(WindowServices& window, const std::string& display, const std::string& text) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  const pid_t user = fork();
  if (user == 0) {
    close(pipeFds[0]);
    Shown shown;
    try {
      Dismiss(display, shown);
    } catch (const std::exception&) {
    }
    const int header[5] = {shown.appeared, shown.dismissed, shown.presses, shown.box.width,
                           shown.box.height};
    const bool ok = WriteAll(pipeFds[1], header, sizeof header) &&
                    WriteAll(pipeFds[1], shown.box.pixels.data(),
                             shown.box.pixels.size() * sizeof(std::uint32_t));
    _exit(ok ? 0 : 1);
  }
  close(pipeFds[1]);
  window.ShowMessageBox(text, MB_ICONINFORMATION, "Info");
  Shown shown;
  int header[5] = {};
  if (ReadAll(pipeFds[0], header, sizeof header)) {
    shown.appeared = header[0] != 0;
    shown.dismissed = header[1] != 0;
    shown.presses = header[2];
    shown.box.width = header[3];
    shown.box.height = header[4];
    shown.box.pixels.resize(static_cast<std::size_t>(header[3]) *
                            static_cast<std::size_t>(header[4]));
    if (!ReadAll(pipeFds[0], shown.box.pixels.data(),
                 shown.box.pixels.size() * sizeof(std::uint32_t))) {
      ADD_FAILURE() << "the user process's report was cut short";
    }
  } else {
    ADD_FAILURE() << "no report from the user process";
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(user, &status, 0);
  return shown;
}

TEST_F(MessageBoxOnX, CrOnlyTextShowsItsEighteenLinesAndEnterDismissesIt) {
  Start({640, 480, false});
  InWindow([&](WindowServices& window, RecordingEvents&) {
    const std::string display = getenv("DISPLAY");
    const Shown cr = ShowAndDismiss(window, display, EighteenLines("\r"));
    ASSERT_TRUE(cr.appeared) << "no window titled Info";
    EXPECT_TRUE(cr.dismissed) << "Enter did not dismiss the box";
    EXPECT_LE(cr.presses, 3) << "Enter was pressed " << cr.presses << " times";
    // 14 lines of text (every fourth is a single space) and the OK button.
    EXPECT_EQ(TextBands(cr.box), 14 + 1);

    // The same lines ended by LF, which SDL breaks at itself, look the same.
    const Shown lf = ShowAndDismiss(window, display, EighteenLines("\n"));
    ASSERT_TRUE(lf.appeared);
    EXPECT_TRUE(cr.box == lf.box) << "the CR box differs from the LF box";
  });
}

}  // namespace
}  // namespace huevane::platform::sdl::testing
