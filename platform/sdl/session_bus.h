// The desktop's session bus, which SDL opens as it starts (for the screen
// saver and input methods).
#pragma once

namespace huevane::platform::sdl {

// Whether the D-Bus library would start a session bus of its own (its
// "autolaunch", through dbus-launch): no bus address is given and there is
// no bus socket in the user's runtime folder.
bool WouldAutolaunchBus(const char* address, bool runtimeFolderHasBus);

// Where a bus would be started, tells the library that there is none. A
// started bus outlives the program and writes its address under the home
// folder, and this program starts no programs and writes no files.
void PreventBusAutolaunch();

}  // namespace huevane::platform::sdl
