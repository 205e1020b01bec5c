#include "platform/sdl/x11_picture_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdint>

#include "platform/sdl/sdl_x11.h"

namespace huevane::platform::sdl::x11 {

struct PictureImage::Native {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
};

namespace {

// A server on another machine knows the extension but cannot reach this
// machine's memory: it refuses the segment with BadAccess. Xlib calls the
// handler from inside XSync, on this one thread.
bool refused = false;
XErrorHandler previousHandler = nullptr;
int NoteRefusal(Display* display, XErrorEvent* error) {
  if (error->error_code == BadAccess) {
    refused = true;
    return 0;
  }
  return previousHandler(display, error);
}

std::uint32_t Mask(int shift) {
  return std::uint32_t{0xFF} << shift;
}

}  // namespace

std::unique_ptr<PictureImage> PictureImage::For(SDL_Window* window, const PixelPacking& packing) {
  const std::optional<X11Window> x11 = Of(window);
  if (!x11) return nullptr;
  auto native = std::make_unique<Native>();
  native->display = static_cast<Display*>(x11->display);
  native->window = x11->window;
  if (XShmQueryExtension(native->display) != True) return nullptr;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(native->display, native->window, &attributes) == 0) return nullptr;
  const Visual* visual = attributes.visual;
  // The window canvas's packing comes from the same visual (SDL takes a
  // DirectColor one, Xvfb's default, as it takes TrueColor); an image the
  // conversion cannot fill as it fills the canvas is not worth a second way.
  if ((visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != Mask(packing.redShift) ||
      visual->green_mask != Mask(packing.greenShift) ||
      visual->blue_mask != Mask(packing.blueShift)) {
    return nullptr;
  }
  native->visual = attributes.visual;
  native->depth = attributes.depth;
  XGCValues values{};
  values.graphics_exposures = False;
  native->gc = XCreateGC(native->display, native->window, GCGraphicsExposures, &values);
  if (native->gc == nullptr) return nullptr;
  return std::unique_ptr<PictureImage>(new PictureImage(std::move(native)));
}

PictureImage::PictureImage(std::unique_ptr<Native> native) : native_(std::move(native)) {}

PictureImage::~PictureImage() {
  Release();
  XFreeGC(native_->display, native_->gc);
}

void PictureImage::Release() {
  Native& n = *native_;
  if (n.image == nullptr) return;
  XShmDetach(n.display, &n.segment);
  XSync(n.display, False);
  n.image->data = nullptr;  // the segment is not Xlib's to free
  XDestroyImage(n.image);
  shmdt(n.segment.shmaddr);
  n.image = nullptr;
  n.segment = {};
}

std::optional<CanvasPixels> PictureImage::Pixels(int width, int height) {
  Native& n = *native_;
  if (n.image != nullptr && n.image->width == width && n.image->height == height) {
    return CanvasPixels{reinterpret_cast<std::uint32_t*>(n.image->data),
                        static_cast<std::size_t>(n.image->bytes_per_line), width, height};
  }
  Release();
  XImage* image =
      XShmCreateImage(n.display, n.visual, static_cast<unsigned>(n.depth), ZPixmap, nullptr,
                      &n.segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image == nullptr) return std::nullopt;
  if (image->bits_per_pixel != 32) {
    XDestroyImage(image);
    return std::nullopt;
  }
  // The pixels are written in this machine's order; the server turns them
  // if its own differs.
  image->byte_order = std::endian::native == std::endian::big ? MSBFirst : LSBFirst;
  const auto bytes =
      static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
  n.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (n.segment.shmid < 0) {
    XDestroyImage(image);
    return std::nullopt;
  }
  n.segment.shmaddr = static_cast<char*>(shmat(n.segment.shmid, nullptr, 0));
  // Marked for removal at once: the segment goes when both sides let go,
  // also when the program ends abruptly.
  shmctl(n.segment.shmid, IPC_RMID, nullptr);
  if (n.segment.shmaddr == reinterpret_cast<char*>(-1)) {
    XDestroyImage(image);
    n.segment = {};
    return std::nullopt;
  }
  n.segment.readOnly = False;
  refused = false;
  previousHandler = XSetErrorHandler(&NoteRefusal);
  XShmAttach(n.display, &n.segment);
  XSync(n.display, False);
  XSetErrorHandler(previousHandler);
  if (refused) {
    shmdt(n.segment.shmaddr);
    XDestroyImage(image);
    n.segment = {};
    return std::nullopt;
  }
  image->data = n.segment.shmaddr;
  n.image = image;
  return Pixels(width, height);
}

void PictureImage::Put(int left, int top) {
  Native& n = *native_;
  XShmPutImage(n.display, n.window, n.gc, n.image, 0, 0, left, top,
               static_cast<unsigned>(n.image->width), static_cast<unsigned>(n.image->height),
               False);
  XSync(n.display, False);
}

}  // namespace huevane::platform::sdl::x11
