// The window layer on a web page: the web backend and the page's event handlers. Nothing
// outside platform/web includes Emscripten's headers.
#pragma once

namespace platform::web {

// Installs the backend for the page's #desktop element: the scale from the display's
// devicePixelRatio (or the page address's ?scale=1..4), the caret steady with
// ?steady-caret=1, and handlers for the keyboard, the mouse, the page's focus and the
// clipboard. Call once, before the first window is created.
void Install();

// Tells the page that the program has ended with this exit status.
void Ended(int exitCode);

} // namespace platform::web
