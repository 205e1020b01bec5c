#include <iostream>

#include "app/form1.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  auto platform = huevane::platform::sdl::CreateSdlPlatform();
  huevane::Form1 form(*platform, std::cerr);
  platform->Run(form);
  return 0;
}
