#include "platform/win32/failure_line.h"

#include <windows.h>

#include <iostream>

#include "platform/win32/wide_text.h"

namespace huevane::platform::win32 {
namespace {

// Writes in as many calls as it takes; a call that writes nothing fails.
template <class Char, class Write>
bool WriteAll(std::basic_string_view<Char> rest, Write write) {
  while (!rest.empty()) {
    DWORD written = 0;
    if (!write(rest.data(), static_cast<DWORD>(rest.size()), &written) || written == 0) {
      return false;
    }
    rest.remove_prefix(written);
  }
  return true;
}

// A console takes UTF-16 whatever its code page. A line that would start
// behind other text (the prompt of a shell that did not wait for this
// window program) starts on a line of its own instead.
bool WriteToConsole(HANDLE console, std::string_view text) {
  std::wstring wide = Utf16(text);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (GetConsoleScreenBufferInfo(console, &screen) && screen.dwCursorPosition.X > 0) {
    wide.insert(0, L"\r\n");
  }
  return WriteAll(std::wstring_view(wide),
                  [console](const wchar_t* data, DWORD size, DWORD* written) {
                    return WriteConsoleW(console, data, size, written, nullptr);
                  });
}

bool WriteToFile(HANDLE file, std::string_view text) {
  return WriteAll(text, [file](const char* data, DWORD size, DWORD* written) {
    return WriteFile(file, data, size, written, nullptr);
  });
}

// A window program started by Explorer, or by a shell without a redirect,
// has no standard error (a null handle), or one that is no longer open.
bool WriteToStandardError(std::string_view text) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (GetConsoleMode(error, &mode)) return WriteToConsole(error, text);
  SetLastError(ERROR_SUCCESS);
  if (GetFileType(error) == FILE_TYPE_UNKNOWN && GetLastError() != ERROR_SUCCESS) return false;
  return WriteToFile(error, text);
}

// The console of the shell that started the program. A process already
// attached to one is refused with ERROR_ACCESS_DENIED, and writes to that.
bool WriteToParentConsole(std::string_view text) {
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
    return false;
  }
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteToConsole(console, text);
  CloseHandle(console);
  return written;
}

}  // namespace

LineBuffer::int_type LineBuffer::overflow(int_type character) {
  if (traits_type::eq_int_type(character, traits_type::eof())) {
    return traits_type::not_eof(character);
  }
  pending_.push_back(traits_type::to_char_type(character));
  return character;
}

std::streamsize LineBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  return count;
}

int LineBuffer::sync() {
  const std::size_t end = pending_.rfind('\n');
  if (end == std::string::npos) return 0;
  const std::string lines = pending_.substr(0, end + 1);
  pending_.erase(0, end + 1);
  try {
    sink_(lines);
  } catch (...) {
    return -1;
  }
  return 0;
}

std::string WindowsLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

void ShowFailureText(std::string_view utf8) {
  const std::string text = WindowsLineEnds(utf8);
  if (WriteToStandardError(text) || WriteToParentConsole(text)) return;
  OutputDebugStringW(Utf16(text).c_str());
}

void RouteFailureLines() {
  // Never destroyed: the runtime flushes std::cerr at exit, after the
  // static objects are gone.
  static LineBuffer* const buffer = new LineBuffer(&ShowFailureText);
  std::cerr.rdbuf(buffer);
}

}  // namespace huevane::platform::win32
