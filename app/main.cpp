/*
 * Chooses the platform backend at compile time and runs the form on it.
 */
#include <iostream>

#include "app/form1.h"
#ifdef _WIN32
#include "platform/win32/win32_backend.h"
#elif defined(__EMSCRIPTEN__)
#include "platform/web/web_backend.h"
#else
#include "platform/sdl/sdl_backend.h"
#endif

int main() {
#ifdef _WIN32
  auto platform = huevane::platform::win32::CreateWin32Platform();
#elif defined(__EMSCRIPTEN__)
  auto platform = huevane::platform::web::CreateWebPlatform();
#else
  auto platform = huevane::platform::sdl::CreateSdlPlatform();
#endif
  // The form keeps a reference to *platform, so platform is declared first and destroyed last.
  huevane::Form1 form(*platform, std::cerr);
  platform->Run(form);
  return 0;
}
