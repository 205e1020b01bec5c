/*
 * Turns status values into readable names and failed calls into Failure exceptions. Both Check
 * overloads let non-negative statuses pass and throw for the rest, taking the name from
 * StatusName, which searches the table below. ThrowLastError serves calls that report through the
 * thread's last error instead: it reads the code, asks the system for its wording, converts that
 * to UTF-8 and throws. It has to be called straight after the failed call, because another system
 * call in between may replace the last error.
 */
#include "platform/win32/hresult.h"

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include <array>
#include <cstdio>
#include <string_view>

#include "platform/failure.h"
#include "platform/win32/wide_text.h"

namespace huevane::platform::win32 {
namespace {

// The name views a string literal, so it stays valid for the whole run.
struct NamedStatus {
  HRESULT value;
  std::string_view name;
};

// #code takes the argument's spelling before macro expansion, so an entry pairs the number behind
// DDERR_SURFACELOST with the text "DDERR_SURFACELOST".
#define HUEVANE_STATUS(code) \
  NamedStatus {              \
    code, #code              \
  }

// Several drawing-API names are aliases of COM's generic ones
// (DDERR_INVALIDPARAMS is E_INVALIDARG); the first entry for a value wins, so
// the drawing API's own names come first.
constexpr std::array kNames{
    HUEVANE_STATUS(DDERR_ALREADYINITIALIZED),
    HUEVANE_STATUS(DDERR_BLTFASTCANTCLIP),
    HUEVANE_STATUS(DDERR_CANNOTATTACHSURFACE),
    HUEVANE_STATUS(DDERR_CANTCREATEDC),
    HUEVANE_STATUS(DDERR_CANTLOCKSURFACE),
    HUEVANE_STATUS(DDERR_CURRENTLYNOTAVAIL),
    HUEVANE_STATUS(DDERR_DCALREADYCREATED),
    HUEVANE_STATUS(DDERR_EXCEPTION),
    HUEVANE_STATUS(DDERR_EXCLUSIVEMODEALREADYSET),
    HUEVANE_STATUS(DDERR_GENERIC),
    HUEVANE_STATUS(DDERR_HWNDALREADYSET),
    HUEVANE_STATUS(DDERR_HWNDSUBCLASSED),
    HUEVANE_STATUS(DDERR_IMPLICITLYCREATED),
    HUEVANE_STATUS(DDERR_INCOMPATIBLEPRIMARY),
    HUEVANE_STATUS(DDERR_INVALIDCAPS),
    HUEVANE_STATUS(DDERR_INVALIDDIRECTDRAWGUID),
    HUEVANE_STATUS(DDERR_INVALIDMODE),
    HUEVANE_STATUS(DDERR_INVALIDOBJECT),
    HUEVANE_STATUS(DDERR_INVALIDPARAMS),
    HUEVANE_STATUS(DDERR_INVALIDPIXELFORMAT),
    HUEVANE_STATUS(DDERR_INVALIDRECT),
    HUEVANE_STATUS(DDERR_LOCKEDSURFACES),
    HUEVANE_STATUS(DDERR_NO3D),
    HUEVANE_STATUS(DDERR_NOBLTHW),
    HUEVANE_STATUS(DDERR_NOCOOPERATIVELEVELSET),
    HUEVANE_STATUS(DDERR_NODIRECTDRAWHW),
    HUEVANE_STATUS(DDERR_NODIRECTDRAWSUPPORT),
    HUEVANE_STATUS(DDERR_NOEXCLUSIVEMODE),
    HUEVANE_STATUS(DDERR_NOFLIPHW),
    HUEVANE_STATUS(DDERR_NOHWND),
    HUEVANE_STATUS(DDERR_NOPALETTEATTACHED),
    HUEVANE_STATUS(DDERR_NOPALETTEHW),
    HUEVANE_STATUS(DDERR_NOTFLIPPABLE),
    HUEVANE_STATUS(DDERR_NOTFOUND),
    HUEVANE_STATUS(DDERR_NOTLOCKED),
    HUEVANE_STATUS(DDERR_NOTPALETTIZED),
    HUEVANE_STATUS(DDERR_OUTOFCAPS),
    HUEVANE_STATUS(DDERR_OUTOFMEMORY),
    HUEVANE_STATUS(DDERR_OUTOFVIDEOMEMORY),
    HUEVANE_STATUS(DDERR_PALETTEBUSY),
    HUEVANE_STATUS(DDERR_PRIMARYSURFACEALREADYEXISTS),
    HUEVANE_STATUS(DDERR_SURFACEBUSY),
    HUEVANE_STATUS(DDERR_SURFACELOST),
    HUEVANE_STATUS(DDERR_SURFACENOTATTACHED),
    HUEVANE_STATUS(DDERR_UNSUPPORTED),
    HUEVANE_STATUS(DDERR_UNSUPPORTEDFORMAT),
    HUEVANE_STATUS(DDERR_UNSUPPORTEDMODE),
    HUEVANE_STATUS(DDERR_WASSTILLDRAWING),
    HUEVANE_STATUS(DDERR_WRONGMODE),
    HUEVANE_STATUS(DDERR_XALIGN),
    HUEVANE_STATUS(E_ACCESSDENIED),
    HUEVANE_STATUS(E_FAIL),
    HUEVANE_STATUS(E_HANDLE),
    HUEVANE_STATUS(E_INVALIDARG),
    HUEVANE_STATUS(E_NOINTERFACE),
    HUEVANE_STATUS(E_NOTIMPL),
    HUEVANE_STATUS(E_OUTOFMEMORY),
    HUEVANE_STATUS(E_POINTER),
    HUEVANE_STATUS(E_UNEXPECTED),
    HUEVANE_STATUS(CLASS_E_CLASSNOTAVAILABLE),
    HUEVANE_STATUS(REGDB_E_CLASSNOTREG),
};

#undef HUEVANE_STATUS

}  // namespace

std::string StatusName(std::int32_t status) {
  // The search stops at the first match, so table order decides between aliases: E_FAIL equals
  // DDERR_GENERIC and is reported under the latter name.
  for (const NamedStatus& entry : kNames) {
    if (entry.value == status) return std::string(entry.name);
  }
  char text[24];
  // Ten characters of prefix, eight digits and the terminator need 19 of the 24 bytes. The cast
  // through uint32_t keeps a negative status at eight digits even where long has 64 bits.
  std::snprintf(text, sizeof text, "HRESULT 0x%08lX",
                static_cast<unsigned long>(static_cast<std::uint32_t>(status)));
  return text;
}

void Check(std::int32_t status, const char* operation) {
  // Only the sign decides, so success codes other than zero, such as S_FALSE (1), pass too.
  if (status < 0) throw Failure(operation, status, StatusName(status));
}

void Check(std::int32_t status, const char* operation, std::string_view asked) {
  if (status < 0) throw Failure(operation, status, std::string(asked) + ": " + StatusName(status));
}

void ThrowLastError(const char* operation) {
  const DWORD error = GetLastError();
  // Some calls fail without setting an error (CreateWindowEx when Wine has
  // no display driver); "Success" would be no explanation.
  if (error == ERROR_SUCCESS) {
    // E_FAIL stands in because HRESULT_FROM_WIN32(0) is 0, which would read as success.
    throw Failure(operation, E_FAIL, "failed, and the system gave no reason");
  }
  wchar_t text[256] = {};
  // No insert arguments are supplied, so placeholders such as %1 must stay as plain text. The
  // result is 0 when the code has no message or the buffer is too small.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text / sizeof *text, nullptr);
  // The system's wording ends with a line break.
  while (length > 0 &&
         (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) {
    text[--length] = L'\0';
  }
  // Without system wording the bare number is given in decimal, such as "error 1400".
  std::string reason =
      length > 0 ? Utf8(std::wstring_view(text, length)) : "error " + std::to_string(error);
  // The macro makes a positive Win32 code a negative status: 5 becomes 0x80070005, which is
  // E_ACCESSDENIED.
  throw Failure(operation, static_cast<std::int32_t>(HRESULT_FROM_WIN32(error)), reason);
}

}  // namespace huevane::platform::win32
