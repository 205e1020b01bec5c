/*
 * Acts as an X client on a single connection: it finds and reads windows with Xlib, injects keys
 * and pointer events with XTest, and sends messages to windows and window managers. Searches walk
 * the window tree from the root, and pictures are cut from the root window's image. Lookups of
 * windows run under an ErrorTrap, so one that vanishes gives an empty or false answer. Input calls
 * only flush their requests; Sync waits until the server has handled them.
 */
#include "tests/support/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <stdexcept>

#include "tests/support/poll.h"

namespace huevane::xtest {
namespace {

int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

// Windows may vanish between two requests (a message box being dismissed):
// while a trap is held, such errors make the request fail instead of ending
// the test process through Xlib's default handler.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    // Errors of earlier requests are brought in first, so they still reach the earlier handler.
    XSync(display_, False);
    previous_ = XSetErrorHandler(IgnoreError);
  }
  ~ErrorTrap() {
    // Xlib reports errors late. Without this round trip, those of the trapped requests could
    // arrive after the old handler is back.
    XSync(display_, False);
    // The handler is one for the whole process, so nested traps must end in reverse order.
    XSetErrorHandler(previous_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

std::string Utf8Name(Display* d, Window w) {
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  // The length counts 32-bit units, so up to 4096 bytes of the title are read. A property of
  // another type yields no items, which leads to the older name below.
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  if (!name.empty()) return name;
  char* legacy = nullptr;
  if (XFetchName(d, w, &legacy) != 0 && legacy != nullptr) {
    name = legacy;
    XFree(legacy);
  }
  return name;
}

// Goes depth first and adds a window before its children, siblings from the bottom of the stack
// up; callers that take the first match depend on this order. The title must match exactly, and
// IsViewable also requires each ancestor to be mapped.
void Collect(Display* d, Window w, std::string_view title, std::vector<XWindow>& out) {
  XWindowAttributes a;
  if (XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable && Utf8Name(d, w) == title) {
    out.push_back(w);
  }
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // A window that vanished ends only its own branch of the search.
  if (XQueryTree(d, w, &rootReturn, &parent, &children, &count) == 0) return;
  for (unsigned int i = 0; i < count; ++i) Collect(d, children[i], title, out);
  if (children != nullptr) XFree(children);
}

// Scales one colour channel to 0..255. With mask 0xF800 the shift is 11 and top is 31, so a value
// of 31 becomes 255 and 16 becomes 131.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
  // A mask without bits would keep the loop below from ending.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long top = mask >> shift;
  return static_cast<std::uint32_t>(value * 255UL / top);
}

// Gives a key, not a character: no modifiers come with it, so "A" does not press Shift.
KeyCode CodeOf(Display* d, std::string_view name) {
  const KeySym sym = XStringToKeysym(std::string(name).c_str());
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
  if (code == 0) throw std::runtime_error("no key for keysym " + std::string(name));
  return code;
}

void SendRootMessage(Display* d, Window w, const char* type, long data0, long data1) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = data0;
  e.xclient.data.l[1] = data1;
  // Window managers listen on the root window with these masks, so the message goes there and
  // names its target in the window field.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
}

}  // namespace

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open X display " + display);
}

XClient::~XClient() {
  XCloseDisplay(display_);
}

XWindow XClient::root() const {
  return DefaultRootWindow(display_);
}

Geometry XClient::ScreenSize() const {
  const int screen = DefaultScreen(display_);
  return {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

// Clips the area to the screen. On 640x480, an area at (-10, 100) of 200x500 has right 190 and
// bottom 480, so it becomes (0, 100) of 190x380.
Image XClient::Capture(std::optional<Geometry> area) {
  // Only what lies on the screen can be read.
  const Geometry screen = ScreenSize();
  Geometry g = area.value_or(screen);
  // The far edges are taken before x and y are raised to 0; afterwards the width would reach too
  // far.
  const int right = std::min(g.x + g.width, screen.width);
  const int bottom = std::min(g.y + g.height, screen.height);
  g.x = std::max(g.x, 0);
  g.y = std::max(g.y, 0);
  g.width = std::max(right - g.x, 0);
  g.height = std::max(bottom - g.y, 0);
  // An area wholly off the screen gives an empty image rather than an exception.
  if (g.width == 0 || g.height == 0) return Image{};
  Image out;
  XImage* image = nullptr;
  {
    ErrorTrap trap(display_);
    // Reading from the root gives what the screen shows, including other windows that cover the
    // area.
    image = XGetImage(display_, root(), g.x, g.y, static_cast<unsigned>(g.width),
                      static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
  }
  if (image == nullptr) throw std::runtime_error("XGetImage failed");
  out.width = g.width;
  out.height = g.height;
  out.pixels.reserve(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // Packs each pixel as 0xRRGGBB, whatever the server's own channel layout.
      out.pixels.push_back(Channel(p, image->red_mask) << 16 | Channel(p, image->green_mask) << 8 |
                           Channel(p, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return out;
}

// Since the picture is cut from the screen, parts hidden by another window show that window, and
// parts off the screen are missing.
Image XClient::CaptureWindow(XWindow window) {
  const auto g = GeometryOf(window);
  if (!g) throw std::runtime_error("window is gone");
  return Capture(*g);
}

std::vector<XWindow> XClient::FindWindows(std::string_view title) {
  std::vector<XWindow> out;
  ErrorTrap trap(display_);
  Collect(display_, root(), title, out);
  return out;
}

std::optional<XWindow> XClient::WaitForWindow(std::string_view title,
                                              std::chrono::milliseconds timeout) {
  std::optional<XWindow> found;
  WaitUntil(
      [&] {
        const auto windows = FindWindows(title);
        if (!windows.empty()) found = windows.front();
        return found.has_value();
      },
      timeout);
  return found;
}

// Only viewable windows are found, so one that is merely unmapped counts as gone.
bool XClient::WaitUntilGone(std::string_view title, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return FindWindows(title).empty(); }, timeout);
}

std::string XClient::Title(XWindow window) {
  ErrorTrap trap(display_);
  return Utf8Name(display_, window);
}

std::optional<Geometry> XClient::GeometryOf(XWindow window) {
  ErrorTrap trap(display_);
  XWindowAttributes a;
  if (XGetWindowAttributes(display_, window, &a) == 0) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the window's origin is translated to the root.
  if (!XTranslateCoordinates(display_, window, root(), 0, 0, &x, &y, &child)) return std::nullopt;
  return Geometry{x, y, a.width, a.height};
}

bool XClient::Viewable(XWindow window) {
  ErrorTrap trap(display_);
  XWindowAttributes a;
  return XGetWindowAttributes(display_, window, &a) != 0 && a.map_state == IsViewable;
}

// May also return None or PointerRoot, which are not windows.
XWindow XClient::FocusedWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

// The focus may lie on a window inside the one asked about, so this climbs from the focused window
// through its parents until it meets it or reaches a child of the root.
bool XClient::HasFocus(XWindow window) {
  ErrorTrap trap(display_);
  Window focus = FocusedWindow();
  while (focus != None && focus != PointerRoot) {
    if (focus == window) return true;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, focus, &rootReturn, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    if (parent == rootReturn) return false;
    focus = parent;
  }
  return false;
}

bool XClient::WindowManagerRunning() {
  // With True the atom is not created. None means that no client has ever named it on this server,
  // so no manager can have set the property.
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display_, root(), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

void XClient::PressKey(std::string_view keysymName) {
  KeyDown(keysymName);
  KeyUp(keysymName);
}

void XClient::KeyDown(std::string_view keysymName) {
  // A name without a key throws before anything is sent. A key pressed here stays down until
  // KeyUp.
  XTestFakeKeyEvent(display_, CodeOf(display_, keysymName), True, CurrentTime);
  XFlush(display_);
}

void XClient::KeyUp(std::string_view keysymName) {
  XTestFakeKeyEvent(display_, CodeOf(display_, keysymName), False, CurrentTime);
  XFlush(display_);
}

void XClient::MovePointer(int x, int y) {
  // Screen -1 means the one the pointer is on.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XFlush(display_);
}

void XClient::Click(int x, int y, unsigned button) {
  MovePointer(x, y);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XFlush(display_);
}

void XClient::ButtonDown(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XFlush(display_);
}

void XClient::ButtonUp(unsigned button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XFlush(display_);
}

XWindow XClient::CreateWindow(const Geometry& where, std::string_view title) {
  const int screen = DefaultScreen(display_);
  const Window w =
      XCreateSimpleWindow(display_, root(), where.x, where.y, static_cast<unsigned>(where.width),
                          static_cast<unsigned>(where.height), 0, BlackPixel(display_, screen),
                          WhitePixel(display_, screen));
  // Sets the older name property, which Utf8Name falls back on, so FindWindows finds this window
  // too.
  XStoreName(display_, w, std::string(title).c_str());
  XMapRaised(display_, w);
  XSync(display_, False);
  // A window manager may take over the mapping and finish it later. After 5 seconds the window is
  // returned even if it is not viewable yet.
  WaitUntil([&] { return Viewable(w); }, std::chrono::seconds(5));
  return w;
}

void XClient::DestroyWindow(XWindow window) {
  ErrorTrap trap(display_);
  XDestroyWindow(display_, window);
}

void XClient::Focus(XWindow window) {
  ErrorTrap trap(display_);
  // The server refuses a window that is not viewable, and the trap swallows that error, so success
  // has to be checked with HasFocus.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
}

void XClient::Activate(XWindow window) {
  // Source 2: a pager, which window managers obey without focus-stealing rules.
  SendRootMessage(display_, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void XClient::Minimise(XWindow window) {
  // This is a request to the window manager; without one running, nothing happens.
  XIconifyWindow(display_, window, DefaultScreen(display_));
  XFlush(display_);
}

// Asks the window's owner to close it, as a title bar's button would; the owner decides when, or
// whether, it goes.
void XClient::Close(XWindow window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

bool XClient::Ping(XWindow window, std::chrono::milliseconds timeout) {
  const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
  // A fresh number for each ping keeps a late answer to an earlier one from counting.
  const long token = ++pings_;
  // The answer goes to the root window, to whoever listens for its children.
  XSelectInput(display_, root(), SubstructureNotifyMask);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping);
  event.xclient.data.l[1] = token;
  event.xclient.data.l[2] = static_cast<long>(window);
  {
    ErrorTrap trap(display_);
    XSendEvent(display_, window, False, NoEventMask, &event);
  }
  const bool answered = WaitUntil(
      [&] {
        XEvent reply;
        // Takes client messages out of the queue without blocking; those that do not match are
        // dropped.
        while (XCheckTypedEvent(display_, ClientMessage, &reply)) {
          if (reply.xclient.message_type == protocols &&
              reply.xclient.data.l[0] == static_cast<long>(ping) &&
              reply.xclient.data.l[1] == token) {
            return true;
          }
        }
        return false;
      },
      timeout, std::chrono::milliseconds(1));
  // Deselected before the queue is emptied, so that no further notices follow. The emptying drops
  // all events waiting on this connection, not just those of the ping.
  XSelectInput(display_, root(), NoEventMask);
  XSync(display_, True);  // drops the notices that came meanwhile
  return answered;
}

// Returns once the server has processed all earlier requests; other clients may not have reacted
// to them yet.
void XClient::Sync() {
  XSync(display_, False);
}

}  // namespace huevane::xtest
