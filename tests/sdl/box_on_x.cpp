/*
 * Starts a private X server and a client connected to it, runs the probe as a child process on
 * that display, then finds and operates its message box from outside. The expected picture is laid
 * out and painted in this process from the same help text, so a single known pixel tells when the
 * child has drawn. Start has to run before anything that goes through x() or the server's display
 * name.
 */
#include "tests/sdl/box_on_x.h"

#include <X11/Xlib.h>

#include "app/help_text.h"
#include "assets/font.h"
#include "platform/sdl/box_painter.h"
#include "platform/sdl/box_text.h"
#include "tests/support/poll.h"

namespace huevane::platform::sdl::testing {

BoxLayout HelpBoxLayout(int screenWidth) {
  return LayOutBox(assets::kDialogFont, SplitLines(HelpMessage()), MaxTextWidth(screenWidth));
}

xtest::Image PaintedHelpBox(const BoxLayout& layout) {
  xtest::Image image;
  image.width = layout.width;
  image.height = layout.height;
  image.pixels.assign(static_cast<std::size_t>(layout.width * layout.height), 0);
  // The row stride is in bytes, four to a pixel: a layout 300 wide has rows of 1200 bytes.
  const CanvasPixels canvas{image.pixels.data(), static_cast<std::size_t>(layout.width) * 4,
                            layout.width, layout.height, true};
  PaintBox(canvas, PixelPacking{}, assets::kDialogFont, layout, {});
  return image;
}

void BoxOnX::Start(int width, int height, bool windowManager) {
  server_.emplace(xtest::XServerOptions{width, height, windowManager});
  // The client needs the display name, so the server comes first; teardown runs the other way
  // round, closing the connection while its server still exists.
  client_.emplace(server_->display());
}

void BoxOnX::KillServer() {
  client_.reset();
  server_.reset();
}

std::unique_ptr<ProbeRun> BoxOnX::ShowBox() {
  xtest::ChildOptions options;
  options.env = {"DISPLAY=" + server_->display(), "SDL_VIDEODRIVER=x11"};
  return std::make_unique<ProbeRun>(std::vector<std::string>{"box"}, options);
}

std::optional<xtest::XWindow> BoxOnX::WaitForBox(ProbeRun& probe) {
  std::optional<xtest::XWindow> box;
  xtest::WaitUntil(
      [&] {
        const auto found = x().FindWindows("Info");
        if (!found.empty()) box = found.front();
        // A probe that has already exited ends the wait at once instead of using up the ten
        // seconds.
        return box.has_value() || !probe.process().Running();
      },
      10s);
  if (!box) return std::nullopt;
  // Drawn: the icon's rim (near the top-left corner, on screen however
  // small it is) shows the colour the box paints there.
  const BoxLayout layout = HelpBoxLayout(x().ScreenSize().width);
  // An icon at (10, 12) that is 32 high gives the point (13, 28), relative to the box's client
  // area.
  const int rimX = layout.icon.x + 3, rimY = layout.icon.y + layout.icon.h / 2;
  const std::uint32_t rim = PaintedHelpBox(layout).at(rimX, rimY);
  xtest::WaitUntil(
      [&] {
        const auto g = x().GeometryOf(*box);
        if (!g) return false;
        const xtest::Image seen = x().Capture(xtest::Geometry{g->x + rimX, g->y + rimY, 1, 1});
        return !seen.pixels.empty() && seen.pixels[0] == rim;
      },
      5s, 20ms);
  xtest::WaitUntil([&] { return x().FocusedWindow() == *box; }, 5s, 10ms);
  return box;
}

// Climbs from parent to parent until the next one up is the root, so client, frame, root yields
// the frame. A failed query stops at the last window reached, and a window without geometry gives
// an empty rectangle.
xtest::Geometry BoxOnX::Outer(xtest::XWindow window) {
  Display* d = x().raw();
  Window current = window;
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, current, &root, &parent, &children, &count) == 0) break;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) break;
    current = parent;
  }
  return x().GeometryOf(current).value_or(xtest::Geometry{});
}

void BoxOnX::AskWindowManagerToClose(xtest::XWindow window) {
  Display* d = x().raw();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // from a pager: obeyed without questions
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  // Xlib buffers requests, so the message might otherwise stay in this process while the test
  // waits for the box to close.
  XFlush(d);
}

// A window without geometry fails the test and returns from here only; the calling test runs on.
void BoxOnX::ClickIn(xtest::XWindow window, int x0, int y0, unsigned button) {
  const auto g = x().GeometryOf(window);
  ASSERT_TRUE(g.has_value());
  // A pointer that jumps into a window can leave SDL with the position it
  // had before (the crossing comes while the window manager holds a grab);
  // a user's pointer moves on inside. So does this one, by a pixel and back.
  x().MovePointer(g->x + x0 + 1, g->y + y0);
  x().MovePointer(g->x + x0, g->y + y0);
  x().Click(g->x + x0, g->y + y0, button);
  x().Sync();
}

}  // namespace huevane::platform::sdl::testing
