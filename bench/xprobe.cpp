// huevane-xprobe: what the whole-process measurement needs to see on the X
// server in DISPLAY.
//
//   huevane-xprobe first-frame   dismisses the help box the way a user does
//                                (Return, through XTest) and prints how many
//                                milliseconds later the first frame is on
//                                screen
//   huevane-xprobe frame         waits until a frame is on screen and prints
//                                how many milliseconds that took
//   huevane-xprobe colour        prints the mean red, green and blue of the
//                                screen
//   huevane-xprobe drive SECONDS RATE
//                                for SECONDS, presses Insert and Delete on the
//                                program's window RATE times a second, one
//                                offset back and forth inside +-100, so that
//                                every frame is new; prints "keys K frames F",
//                                F the frames the program put on screen (the
//                                window's damage, as the X server reports it)
//
// The help box is found by its title, the frame by the many colours of the
// picture: the box and an empty window show a handful.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kHelpTitle = "Info";
// Grey levels a frame of either picture shows at the least, sampled.
constexpr std::size_t kFrameColours = 64;

// SDL names its windows in UTF-8 (_NET_WM_NAME), which XFetchName does not
// read.
bool Titled(Display* d, Window w, const char* title) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* name = nullptr;
  const bool match = XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False,
                                        XInternAtom(d, "UTF8_STRING", False), &type, &format,
                                        &count, &after, &name) == Success &&
                     name != nullptr &&
                     std::string(reinterpret_cast<const char*>(name), count) == title;
  if (name != nullptr) XFree(name);
  return match;
}

// A window may vanish while the tree is walked (a window manager's frame
// made only to measure, say): a request about it fails instead of ending
// the probe.
int IgnoreVanished(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  std::fprintf(stderr, "huevane-xprobe: X error %d in request %d\n", error->error_code,
               error->request_code);
  std::exit(1);
}

std::optional<Window> FindViewable(Display* d, Window under, const char* title) {
  XWindowAttributes a;
  if (XGetWindowAttributes(d, under, &a) == 0 || a.map_state != IsViewable) return std::nullopt;
  if (Titled(d, under, title)) return under;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (XQueryTree(d, under, &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && !found; ++i) found = FindViewable(d, children[i], title);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Calls visit(pixel) on a grid of every 4th pixel of the screen, as
// 0xRRGGBB (the server's 24-bit TrueColor visual). False if the screen
// cannot be read.
template <typename Visit>
bool SampleScreen(Display* d, Visit&& visit) {
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  XImage* image = XGetImage(d, root, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  for (int y = 0; y < a.height; y += 4) {
    for (int x = 0; x < a.width; x += 4) visit(XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return true;
}

std::size_t ScreenColours(Display* d) {
  std::unordered_set<unsigned long> colours;
  SampleScreen(d, [&](unsigned long pixel) { colours.insert(pixel); });
  return colours.size();
}

int Fail(const char* why) {
  std::fprintf(stderr, "huevane-xprobe: %s\n", why);
  return 1;
}

// Prints the milliseconds from since until a frame is on screen.
int AwaitFrame(Display* d, Clock::time_point since, Clock::time_point deadline) {
  while (ScreenColours(d) < kFrameColours) {
    if (Clock::now() > deadline) return Fail("no frame appeared");
    std::this_thread::sleep_for(1ms);
  }
  const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - since).count();
  std::printf("%.1f\n", ms);
  return 0;
}

int Colour(Display* d) {
  double sum[3] = {0, 0, 0};
  double count = 0;
  const bool read = SampleScreen(d, [&](unsigned long pixel) {
    for (int c = 0; c < 3; ++c) sum[c] += static_cast<double>((pixel >> (16 - 8 * c)) & 0xFF);
    ++count;
  });
  if (!read || count == 0) return Fail("cannot read the screen");
  std::printf("%.1f %.1f %.1f\n", sum[0] / count, sum[1] / count, sum[2] / count);
  return 0;
}

int FirstFrame(Display* d) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) return Fail("no XTest extension");

  const auto deadline = Clock::now() + 20s;
  std::optional<Window> box;
  while (!(box = FindViewable(d, DefaultRootWindow(d), kHelpTitle))) {
    if (Clock::now() > deadline) return Fail("the help box did not appear");
    std::this_thread::sleep_for(5ms);
  }
  // Drawn and ready for keys.
  std::this_thread::sleep_for(300ms);
  XSetInputFocus(d, *box, RevertToParent, CurrentTime);
  XSync(d, False);

  const KeyCode enter = XKeysymToKeycode(d, XK_Return);
  XTestFakeKeyEvent(d, enter, True, CurrentTime);
  XSync(d, False);
  const auto dismissed = Clock::now();
  XTestFakeKeyEvent(d, enter, False, CurrentTime);
  XSync(d, False);

  return AwaitFrame(d, dismissed, deadline);
}

int Drive(Display* d, double seconds, double rate) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) return Fail("no XTest extension");
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(d, &damageEvent, &damageError)) return Fail("no Damage extension");
  const std::optional<Window> window = FindViewable(d, DefaultRootWindow(d), "Huevane");
  if (!window) return Fail("the program's window is not on screen");
  const Damage damage = XDamageCreate(d, *window, XDamageReportNonEmpty);
  const KeyCode keys[2] = {XKeysymToKeycode(d, XK_Insert), XKeysymToKeycode(d, XK_Delete)};
  XSync(d, False);

  const auto period = std::chrono::duration<double>(1.0 / rate);
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  long sent = 0, frames = 0;
  for (auto next = start; Clock::now() < end;) {
    if (Clock::now() >= next) {
      // 100 up, 200 down, 200 up, ...: the offset stays within +-100.
      const long leg = (sent + 100) / 200;
      const KeyCode key = keys[leg % 2 == 0 ? 0 : 1];
      XTestFakeKeyEvent(d, key, True, CurrentTime);
      XTestFakeKeyEvent(d, key, False, CurrentTime);
      XFlush(d);
      ++sent;
      next += std::chrono::duration_cast<Clock::duration>(period);
    }
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == damageEvent + XDamageNotify) {
        ++frames;
        XDamageSubtract(d, damage, None, None);
      }
    }
    std::this_thread::sleep_for(200us);
  }
  XDamageDestroy(d, damage);
  std::printf("keys %ld frames %ld\n", sent, frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc >= 2 ? argv[1] : "";
  if (command == "drive" && argc == 4) {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return Fail("cannot open the display");
    XSetErrorHandler(IgnoreVanished);
    const int status = Drive(d, std::atof(argv[2]), std::atof(argv[3]));
    XCloseDisplay(d);
    return status;
  }
  if (argc != 2 || (command != "first-frame" && command != "frame" && command != "colour")) {
    std::fprintf(stderr,
                 "usage: huevane-xprobe first-frame|frame|colour|drive SECONDS RATE\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return Fail("cannot open the display");
  XSetErrorHandler(IgnoreVanished);
  int status = 0;
  if (command == "first-frame") {
    status = FirstFrame(d);
  } else if (command == "frame") {
    const auto now = Clock::now();
    status = AwaitFrame(d, now, now + 10s);
  } else {
    status = Colour(d);
  }
  XCloseDisplay(d);
  return status;
}
