/*
 * When no bus address is set and the runtime folder holds no bus socket, sets an address that
 * cannot connect; this has to happen before SDL starts.
 */
#include "platform/sdl/session_bus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace huevane::platform::sdl {

bool WouldAutolaunchBus(const char* address, bool runtimeFolderHasBus) {
  return (address == nullptr || *address == '\0') && !runtimeFolderHasBus;
}

void PreventBusAutolaunch() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  // With the error code argument a missing path counts as no bus instead of throwing.
  const bool runtimeBus = runtime != nullptr && *runtime != '\0' &&
                          std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error);
  if (WouldAutolaunchBus(std::getenv("DBUS_SESSION_BUS_ADDRESS"), runtimeBus)) {
    // An address of an unknown kind: the library reports the bus missing.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
}

}  // namespace huevane::platform::sdl
