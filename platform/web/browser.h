// The page's JavaScript (page/huevane_page.js), as the backend calls it.
// Each call is a thin binding; the waits suspend the program (ASYNCIFY)
// while the browser runs its event loop.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/web/page.h"

namespace huevane::platform::web::browser {

// Finds the canvas, starts watching its size and fetching the pictures.
void StartPage();
// The folder the page lies in, as a path of the program's file system.
std::string PageFolder();
// Waits until both pictures are fetched, and puts those that were into the
// page's folder of the program's file system.
void StorePictures(const std::string& folder);
void ShowCanvas();
// Whether the canvas's box changed since the last call.
bool TakeResized();
// Whether Escape reaches the page in full screen now.
bool EscapeLocked();
// Whether a point of the viewport (CSS pixels) lies inside it.
bool InViewport(double x, double y);

// The modal message box; returns once OK is pressed.
void ShowBox(std::string_view text, std::string_view title, bool information);
// Until the next animation frame; while the page is hidden, until `ms` have
// passed or an event is queued.
void WaitFrame(double ms);
// Until `ms` have passed or an event is queued.
void WaitEvents(double ms);
// An event was queued: ends a wait for events.
void Wake();
// Replaces the page with the plain page of the end.
void EndPage(int status);
// Suspends the program for good: nothing of it runs again, and the page
// stays as it is until it is left or reloaded.
void Halt();

// The page's canvas and full screen.
std::shared_ptr<Page> CanvasPage();

}  // namespace huevane::platform::web::browser
