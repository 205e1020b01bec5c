// Flags, status values and key codes of the drawing API and the window system,
// under the names the program uses for them.
//
// Kept apart from the interfaces so that a backend whose native headers define
// the same names as macros can include the interfaces without this file.
#pragma once

#include <cstdint>

namespace huevane::platform {

// Surface description: which members are valid.
inline constexpr std::uint32_t DDSD_CAPS = 0x1;
inline constexpr std::uint32_t DDSD_HEIGHT = 0x2;
inline constexpr std::uint32_t DDSD_WIDTH = 0x4;
inline constexpr std::uint32_t DDSD_BACKBUFFERCOUNT = 0x20;
inline constexpr std::uint32_t DDSD_PIXELFORMAT = 0x1000;

// Surface capabilities.
inline constexpr std::uint32_t DDSCAPS_BACKBUFFER = 0x4;
inline constexpr std::uint32_t DDSCAPS_COMPLEX = 0x8;
inline constexpr std::uint32_t DDSCAPS_FLIP = 0x10;
inline constexpr std::uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
inline constexpr std::uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;

// Pixel format.
inline constexpr std::uint32_t DDPF_PALETTEINDEXED8 = 0x20;

// Cooperative levels.
inline constexpr std::uint32_t DDSCL_FULLSCREEN = 0x1;
inline constexpr std::uint32_t DDSCL_NORMAL = 0x8;
inline constexpr std::uint32_t DDSCL_EXCLUSIVE = 0x10;
inline constexpr std::uint32_t DDSCL_ALLOWMODEX = 0x40;

// Palette capabilities.
inline constexpr std::uint32_t DDPCAPS_8BIT = 0x4;
inline constexpr std::uint32_t DDPCAPS_ALLOW256 = 0x40;

// Blit and flip.
inline constexpr std::uint32_t DDBLTFAST_WAIT = 0x10;
inline constexpr std::uint32_t DDFLIP_WAIT = 0x1;

// Message box style.
inline constexpr std::int32_t MB_ICONINFORMATION = 64;

// Status values. DD_OK is success; the others are this layer's own failure
// statuses, numbered like the drawing API's error codes where one exists.
inline constexpr std::int32_t DD_OK = 0;
namespace status {
inline constexpr std::int32_t kGeneric = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t kInvalidParams = static_cast<std::int32_t>(0x80070057);
inline constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000E);
inline constexpr std::int32_t kUnsupportedMode = static_cast<std::int32_t>(0x8876024E);
inline constexpr std::int32_t kNoExclusiveMode = static_cast<std::int32_t>(0x887600E1);
inline constexpr std::int32_t kSurfaceLost = static_cast<std::int32_t>(0x887601C2);
inline constexpr std::int32_t kWrongMode = static_cast<std::int32_t>(0x8876024B);
inline constexpr std::int32_t kNoDisplay = static_cast<std::int32_t>(0x88760262);
inline constexpr std::int32_t kFileNotFound = static_cast<std::int32_t>(0x80070002);
inline constexpr std::int32_t kBadPicture = static_cast<std::int32_t>(0x8007000D);
// Arithmetic overflow in the program's own code.
inline constexpr std::int32_t kOverflow = 6;
}  // namespace status

// Shift state bits passed with a key press.
inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

// Virtual-key codes.
inline constexpr std::int16_t VK_BACK = 8;
inline constexpr std::int16_t VK_TAB = 9;
inline constexpr std::int16_t VK_RETURN = 13;
inline constexpr std::int16_t VK_SHIFT = 16;
inline constexpr std::int16_t VK_CONTROL = 17;
inline constexpr std::int16_t VK_MENU = 18;
inline constexpr std::int16_t VK_ESCAPE = 27;
inline constexpr std::int16_t VK_SPACE = 32;
inline constexpr std::int16_t VK_PRIOR = 33;
inline constexpr std::int16_t VK_NEXT = 34;
inline constexpr std::int16_t VK_END = 35;
inline constexpr std::int16_t VK_HOME = 36;
inline constexpr std::int16_t VK_LEFT = 37;
inline constexpr std::int16_t VK_UP = 38;
inline constexpr std::int16_t VK_RIGHT = 39;
inline constexpr std::int16_t VK_DOWN = 40;
inline constexpr std::int16_t VK_INSERT = 45;
inline constexpr std::int16_t VK_DELETE = 46;

}  // namespace huevane::platform
