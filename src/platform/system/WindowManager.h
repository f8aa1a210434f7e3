#pragma once

struct SDL_Window;

namespace vortan::platform {

// Whether a window manager on the window's X display takes windows to the whole screen when
// asked (the desktop's full-screen state). A bare X server has none: nobody answers the request
// there, and a window must cover the screen by itself. Only asked where SDL draws through X11.
bool X11WindowManagerDoesFullScreen(SDL_Window* window);

}  // namespace vortan::platform
