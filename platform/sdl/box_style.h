// The message box's measures and colours: a light desktop dialog with the
// OK button in a grey strip along the bottom.
#pragma once

#include <cstdint>

namespace huevane::platform::sdl::box_style {

inline constexpr int kMargin = 16;  // around the icon and the text
inline constexpr int kIconSize = 32;
inline constexpr int kIconGap = 14;  // between the icon and the text
inline constexpr int kMinWidth = 240;
inline constexpr int kStripPadding = 11;  // above and below the button
inline constexpr int kButtonRight = 12;   // from the button to the right edge
inline constexpr int kButtonMinWidth = 88;
inline constexpr int kButtonHeight = 28;
inline constexpr int kButtonLabelPadding = 16;  // each side of the label, at least

// Colours, 0xRRGGBB.
inline constexpr std::uint32_t kBackground = 0xFFFFFF;
inline constexpr std::uint32_t kText = 0x1E1E1E;
inline constexpr std::uint32_t kStrip = 0xF0F0F0;
inline constexpr std::uint32_t kStripLine = 0xDFDFDF;
// The button, the box's default: an accent border, a face lighter under the
// pointer and darker while pressed.
inline constexpr std::uint32_t kButtonBorder = 0x0078D7;
inline constexpr std::uint32_t kButtonPressedBorder = 0x005499;
inline constexpr std::uint32_t kButtonFace = 0xFDFDFD;
inline constexpr std::uint32_t kButtonHoverFace = 0xE5F1FB;
inline constexpr std::uint32_t kButtonPressedFace = 0xCCE4F7;

}  // namespace huevane::platform::sdl::box_style
