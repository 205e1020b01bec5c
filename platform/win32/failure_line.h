// The failure line where a Windows user can read it. The program is a
// window program: started from cmd.exe or PowerShell it is given no
// standard error, and what it writes to std::cerr would go nowhere.
#pragma once

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace huevane::platform::win32 {

// Hands on what is written a whole line at a time, at the flush after the
// line ends. std::cerr flushes after every insertion, and a line that
// reached a console in pieces could be broken by the test for where the
// cursor stands.
class LineBuffer final : public std::streambuf {
 public:
  using Sink = std::function<void(std::string_view lines)>;
  explicit LineBuffer(Sink sink) : sink_(std::move(sink)) {}

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  Sink sink_;
  std::string pending_;
};

// "\n" as "\r\n", the way the C runtime writes text to a file on Windows;
// a "\r\n" already there stays as it is.
std::string WindowsLineEnds(std::string_view text);

// Writes UTF-8 text to the first of these that takes it: the standard error
// the process inherited, when it is usable (a redirect, a pipe, a console);
// the console of the process that started this one; the debugger's output.
void ShowFailureText(std::string_view utf8);

// From here on, std::cerr goes through ShowFailureText a line at a time.
void RouteFailureLines();

}  // namespace huevane::platform::win32
