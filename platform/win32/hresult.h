// Status values of the drawing API and the window system, as readable names,
// and the step from a failed call to platform::Failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace huevane::platform::win32 {

// "DDERR_SURFACELOST" for a status the drawing API documents, the generic
// COM name ("E_INVALIDARG") for the shared ones, else "HRESULT 0x8876FFFF".
std::string StatusName(std::int32_t status);

// Throws Failure(operation, status, StatusName(status)) when status is an
// error (negative); success codes pass.
void Check(std::int32_t status, const char* operation);
// The same, the reason led by what was asked for ("640x480 at 8 bits per
// pixel: DDERR_UNSUPPORTED"), where the status alone does not say it.
void Check(std::int32_t status, const char* operation, std::string_view asked);

// A failed window-system call: the thread's last error as a status, with the
// system's own wording of it.
[[noreturn]] void ThrowLastError(const char* operation);

}  // namespace huevane::platform::win32
