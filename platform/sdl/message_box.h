// The message box service on SDL's simple message box.
#pragma once

#include <SDL2/SDL_video.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace huevane::platform::sdl {

// SDL breaks lines only at LF: each CRLF and each lone CR becomes one LF,
// everything else is kept.
std::string ToLineFeeds(std::string_view text);

// SDL's message box kind (SDL_MESSAGEBOX_*) for a Windows message box style:
// the error and warning icons as such, anything else as information.
std::uint32_t MessageBoxKind(std::int32_t style);

// Shows the box and returns once it is dismissed. parent may be null.
// Throws Failure when no box can be shown.
void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title,
                    SDL_Window* parent);

}  // namespace huevane::platform::sdl
