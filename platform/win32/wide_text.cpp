/*
 * Converts between UTF-8 and UTF-16 with two system calls per direction: the first measures, the
 * second fills a string of exactly that size.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <limits>

namespace huevane::platform::win32 {
namespace {

// The calls take int lengths; text beyond that is no text of ours.
int Length(std::size_t size) {
  return size > static_cast<std::size_t>(std::numeric_limits<int>::max())
             ? std::numeric_limits<int>::max()
             : static_cast<int>(size);
}

}  // namespace

std::wstring Utf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int inLength = Length(utf8.size());
  // With an explicit input length no terminator is expected or counted, so views into longer text
  // work. Flag 0 replaces malformed bytes instead of failing.
  const int outLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inLength, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(outLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inLength, wide.data(), outLength);
  return wide;
}

std::string Utf8(std::wstring_view utf16) {
  // The system call treats a zero input length as an error, so empty text returns early.
  if (utf16.empty()) return {};
  const int inLength = Length(utf16.size());
  const int outLength =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), inLength, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(outLength), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), inLength, narrow.data(), outLength, nullptr,
                      nullptr);
  return narrow;
}

}  // namespace huevane::platform::win32
