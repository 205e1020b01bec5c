#include "platform/sdl/message_box.h"

#include <SDL2/SDL_messagebox.h>

#include "platform/constants.h"
#include "platform/sdl/sdl_failure.h"

namespace huevane::platform::sdl {
namespace {

constexpr std::int32_t kIconMask = 0xF0;
constexpr std::int32_t kIconError = 0x10;
constexpr std::int32_t kIconWarning = 0x30;

}  // namespace

std::string ToLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back('\n');
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

std::uint32_t MessageBoxKind(std::int32_t style) {
  switch (style & kIconMask) {
    case kIconError:
      return SDL_MESSAGEBOX_ERROR;
    case kIconWarning:
      return SDL_MESSAGEBOX_WARNING;
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}

void ShowMessageBox(std::string_view text, std::int32_t style, std::string_view title,
                    SDL_Window* parent) {
  const std::string body = ToLineFeeds(text);
  const std::string caption(title);
  if (SDL_ShowSimpleMessageBox(MessageBoxKind(style), caption.c_str(), body.c_str(), parent) != 0) {
    ThrowSdlFailure("MsgBox", status::kNoDisplay);
  }
}

}  // namespace huevane::platform::sdl
