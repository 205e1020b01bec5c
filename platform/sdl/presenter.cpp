/*
 * Converts an 8-bit frame to the window's pixel format and uploads as little of it as it can. Each
 * call compares the canvas, layout, pixel packing and palette with those of the last call and
 * rebuilds only what differs. A changed canvas, layout or packing forces a full repaint with bars;
 * otherwise just the picture goes out, through its own X11 image if there is one, else through the
 * canvas.
 */
#include "platform/sdl/presenter.h"

namespace huevane::platform::sdl {
namespace {

std::uint32_t Rgb(const PaletteEntry& e) {
  return static_cast<std::uint32_t>(e.peRed) << 16 | static_cast<std::uint32_t>(e.peGreen) << 8 |
         e.peBlue;
}

}  // namespace

Presenter::Presenter(SDL_Window* window) : window_(window), canvas_(window, "Flip") {}

x11::PictureImage* Presenter::PictureImage() {
  // The flag is set even when no image comes back, so a refusal is not retried on every frame.
  if (!pictureTried_ && canvas_.path() == CanvasPath::kWindowSurface) {
    picture_ = x11::PictureImage::For(window_, canvas_.packing());
    pictureTried_ = true;
  }
  return picture_.get();
}

void Presenter::Present(std::span<const std::uint8_t> indices, int width, int height,
                        const PaletteTable& palette, bool repaintAll) {
  const CanvasPixels pixels = canvas_.Pixels();
  bool whole = repaintAll || pixels.fresh;
  if (layout_.sourceWidth != width || layout_.sourceHeight != height ||
      layout_.outputWidth != pixels.width || layout_.outputHeight != pixels.height) {
    layout_ = FitFrame(width, height, pixels.width, pixels.height);
    whole = true;
  }
  const PixelPacking& packing = canvas_.packing();
  if (packedFor_ != packing) {
    packedFor_ = packing;
    // The cached colours were packed for the old format, so they are dropped even if the palette
    // is the same; the next test then repacks them.
    coloursFor_.reset();
    black_ = packing.Pack(0);
    whole = true;
  }
  if (coloursFor_ != palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) colours_[i] = packing.Pack(Rgb(palette[i]));
    coloursFor_ = palette;
  }
  // The bars never change: drawn, and the whole window uploaded, only for a
  // new canvas or layout or when the window's contents are unknown.
  if (whole) {
    DrawBars(layout_, black_, pixels.data, pixels.pitch);
    ConvertPicture(layout_, indices, colours_, pixels.data, pixels.pitch);
    canvas_.Present();
    return;
  }
  if (x11::PictureImage* image = PictureImage()) {
    if (const auto own = image->Pixels(layout_.width, layout_.height)) {
      // The canvas's own pixels stay outdated on this path, which is why a full repaint converts
      // the picture again and not just the bars.
      ConvertPicture(PictureOnly(layout_), indices, colours_, own->data, own->pitch);
      image->Put(layout_.left, layout_.top);
      return;
    }
    picture_.reset();  // refused: the canvas uploads from now on
  }
  ConvertPicture(layout_, indices, colours_, pixels.data, pixels.pitch);
  const SDL_Rect picture{layout_.left, layout_.top, layout_.width, layout_.height};
  canvas_.Present(std::span<const SDL_Rect>(&picture, 1));
}

}  // namespace huevane::platform::sdl
