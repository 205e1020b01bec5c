/*
 * Reads a window's icon property over the client's X connection and cuts the flat array it holds
 * into separate images, in the order they lie there. A window without the property gives an empty
 * list.
 */
#include "window_icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace huevane::wine_test {

std::vector<WindowIcon> Icons(xtest::XClient& client, xtest::XWindow window) {
  Display* display = client.raw();
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<WindowIcon> icons;
  if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) != Success ||
      data == nullptr) {
    return icons;
  }
  // Format 32 arrives as longs: width, height, then width * height pixels.
  const auto* words = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long at = 0; at + 2 <= count;) {
    WindowIcon icon;
    icon.width = static_cast<int>(words[at]);
    icon.height = static_cast<int>(words[at + 1]);
    const auto size =
        static_cast<unsigned long>(icon.width) * static_cast<unsigned long>(icon.height);
    at += 2;
    // An image cut short ends the walk and keeps those before it. With 16 x 16 then 32 x 32, count
    // is 1284: the second header is at 258, its 1024 pixels start at 260 and just fill the array.
    if (size > count - at) break;
    for (unsigned long i = 0; i < size; ++i) {
      icon.pixels.push_back(static_cast<std::uint32_t>(words[at + i]));
    }
    at += size;
    icons.push_back(std::move(icon));
  }
  XFree(data);
  return icons;
}

}  // namespace huevane::wine_test
