#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "platform/system/WindowManager.h"

namespace vortan::platform {

namespace {

bool refused = false;

int NoteRefusal(Display*, XErrorEvent*) {
  refused = true;
  return 0;
}

// The 32-bit items of a window's property; none where it has no such property, or the window is
// gone (then the server refuses, which the caller's handler notes).
std::vector<unsigned long> Items(Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format,
                         &count, &left, &data) == Success &&
      format == 32 && data) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);  // longs, as Xlib gives them
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

// A window manager that follows the desktop conventions names a window of its own on the root
// window, and names that window again on itself; one that has gone away leaves the name on the
// root pointing at no window, or at a stranger's. It lists the window states it knows.
bool Answers(Display* display) {
  const Window root = DefaultRootWindow(display);
  const auto check = Items(display, root, "_NET_SUPPORTING_WM_CHECK");
  if (check.size() != 1 || Items(display, check[0], "_NET_SUPPORTING_WM_CHECK") != check)
    return false;
  const auto known = Items(display, root, "_NET_SUPPORTED");
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  return std::find(known.begin(), known.end(), fullScreen) != known.end();
}

}  // namespace

bool X11WindowManagerDoesFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  // A stale name points at a window that is gone: the server's refusal is an answer here, not
  // the fault that Xlib's own handler would end the program for.
  XSync(display, False);
  refused = false;
  const auto previous = XSetErrorHandler(NoteRefusal);
  const bool answers = Answers(display);
  XSync(display, False);
  XSetErrorHandler(previous);
  return answers && !refused;
}

}  // namespace vortan::platform
