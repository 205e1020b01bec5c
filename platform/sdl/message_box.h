// The message box service: the program's own modal box, in this process, on
// a window canvas (no helper process, no external dialog program).
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <string_view>

#include "platform/sdl/box_input.h"

namespace huevane::platform::sdl {

// Shows the box and returns once it is dismissed, saying how. The title is
// the window's; the text's lines end at CR, LF or CRLF; the icon is the
// information icon whatever the style (the program's one box is an
// information box). The box is centred on the screen of parent (may be
// null), and modal: no other window of the program gets input meanwhile,
// and their input goes nowhere. Starts SDL video for itself when it is not
// running. Throws Failure (operation "ShowMessageBox") when no box can be
// shown or the box's window or display goes away while it is up.
Dismissal ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title,
                         SDL_Window* parent);

}  // namespace huevane::platform::sdl
