// What SDL does not say to an X window manager about the message box: that
// it is a dialog, and the frame it will get.
#pragma once

#include <SDL2/SDL_video.h>

#include "platform/sdl/box_layout.h"

namespace huevane::platform::sdl {

// Marks box, not yet shown, as a dialog window (_NET_WM_WINDOW_TYPE_DIALOG).
// Nothing off X11.
void MarkAsDialog(SDL_Window* box);

// The frame the window manager will put around box, not yet shown, asked
// with _NET_REQUEST_FRAME_EXTENTS where the window manager offers it. No
// frame without a window manager, or off X11.
FrameExtents ExpectedFrame(SDL_Window* box);

// Puts the framed window's top-left corner at corner, box not yet shown: on
// X11 the window's own position, which a window manager keeps as its frame's
// (the default north-west gravity), else SDL's position of the client area.
void MoveFrameTo(SDL_Window* box, SDL_Point corner);

}  // namespace huevane::platform::sdl
