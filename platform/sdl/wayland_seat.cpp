/*
 * Opens a short connection of its own to the Wayland compositor, listens for the globals it
 * announces, and closes it before reporting whether a seat was among them.
 */
#include "platform/sdl/wayland_seat.h"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace huevane::platform::sdl {
namespace {

void Global(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, "wl_seat") == 0) *static_cast<bool*>(data) = true;
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

}  // namespace

std::optional<std::string> WaylandWithoutSeat() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return std::nullopt;
  bool seat = false;
  const wl_registry_listener listener{&Global, &GlobalRemoved};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &seat);
  // The compositor announces its globals before it answers this round trip, so seat is final once
  // it returns; a negative result means the connection failed.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  if (!answered || seat) return std::nullopt;
  // With the variable unset, libwayland connects to wayland-0, so that name is reported.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return std::string("the Wayland compositor ") + (name != nullptr ? name : "wayland-0") +
         " has no seat: no keyboard or pointer could reach the program";
}

}  // namespace huevane::platform::sdl
