// Where everything of the message box goes, and where the box goes on the
// screen. Pure arithmetic on the dialog font's measures.
#pragma once

#include <SDL2/SDL_rect.h>

#include <string>
#include <vector>

#include "assets/font.h"

namespace huevane::platform::sdl {

struct BoxLayout {
  int width = 0;  // of the window's client area
  int height = 0;
  SDL_Rect icon{};
  std::vector<std::string> lines;  // as drawn, after wrapping
  int textLeft = 0;                // the pen's start on every line
  int firstBaseline = 0;
  int lineHeight = 0;
  SDL_Rect strip{};  // the button's strip along the bottom
  SDL_Rect button{};
  std::string label;
  int labelLeft = 0;
  int labelBaseline = 0;
};

// The box for these lines, its text no wider than maxTextWidth where the
// lines can be wrapped.
BoxLayout LayOutBox(const assets::Font& font, const std::vector<std::string>& lines,
                    int maxTextWidth);

// The widest text that keeps a box within screenWidth (with room for a
// window frame).
int MaxTextWidth(int screenWidth);

struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The top-left corner of the framed window (frame extents around a client
// area of width x height) centred in area; where it is larger than area,
// against area's left or top edge, so that its title bar stays on screen.
SDL_Point PlaceFrame(const SDL_Rect& area, int width, int height, const FrameExtents& frame);

}  // namespace huevane::platform::sdl
