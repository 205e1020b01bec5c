// Starts a window program the way a shell or Explorer does on Windows, for
// the tests of where its failure line goes (Wine's own start differs):
//   huevane-win32-launch console PROGRAM   no standard handles, this
//       process's console as its parent's: as cmd.exe starts it
//   huevane-win32-launch debugger PROGRAM  no standard handles, no console,
//       this process as its debugger; what it sends to the debugger is
//       written to standard output as "debugger: <text>" (in the ANSI code
//       page: Wine lacks WaitForDebugEventEx, which would ask for UTF-16)
// Exits with the program's status, or 2 when it cannot start.
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

void WriteOut(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

std::string Utf8(const std::wstring& wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

// The text of an OUTPUT_DEBUG_STRING_EVENT, read out of the program.
std::string DebugText(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info) {
  const SIZE_T units = info.nDebugStringLength;
  if (info.fUnicode) {
    std::wstring wide(units, L'\0');
    ReadProcessMemory(process, info.lpDebugStringData, wide.data(), units * sizeof(wchar_t),
                      nullptr);
    return Utf8(wide.substr(0, wide.find(L'\0')));
  }
  std::string narrow(units, '\0');
  ReadProcessMemory(process, info.lpDebugStringData, narrow.data(), units, nullptr);
  return narrow.substr(0, narrow.find('\0'));
}

DWORD Debug(const PROCESS_INFORMATION& started) {
  for (;;) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, INFINITE)) return 2;
    DWORD answer = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case OUTPUT_DEBUG_STRING_EVENT:
        WriteOut("debugger: " + DebugText(started.hProcess, event.u.DebugString));
        break;
      case EXCEPTION_DEBUG_EVENT:
        // The loader's breakpoint is ours to pass; the program's own
        // exceptions are its own to handle.
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
          answer = DBG_EXCEPTION_NOT_HANDLED;
        }
        break;
      case CREATE_PROCESS_DEBUG_EVENT:
        CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
        return event.u.ExitProcess.dwExitCode;
      default:
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const bool debugger = std::wcscmp(argv[1], L"debugger") == 0;
  if (!debugger && std::wcscmp(argv[1], L"console") != 0) return 2;

  // Null standard handles, as a shell gives a window program it does not
  // redirect; DETACHED_PROCESS keeps Wine from handing it the console.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  DWORD flags = DETACHED_PROCESS;
  if (debugger) {
    FreeConsole();
    flags |= DEBUG_ONLY_THIS_PROCESS;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                      &startup, &started)) {
    return 2;
  }
  DWORD status = 2;
  if (debugger) {
    status = Debug(started);
  } else {
    WaitForSingleObject(started.hProcess, INFINITE);
    GetExitCodeProcess(started.hProcess, &status);
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return static_cast<int>(status);
}
