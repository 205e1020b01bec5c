// The program keeps its text in UTF-8; the window system's wide-character
// calls take UTF-16. Every conversion between the two goes through here.
#pragma once

#include <string>
#include <string_view>

namespace huevane::platform::win32 {

// Malformed input (a cut UTF-8 sequence, a lone surrogate) becomes U+FFFD
// rather than a failure: the text is for people, or a name the system
// handed out, and a failure line must never itself fail.
std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

}  // namespace huevane::platform::win32
