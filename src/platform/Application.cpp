#include "platform/Application.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/Error.h"
#include "platform/Window.h"

namespace vortan::platform {

namespace {

// The window an event is meant for, when it is one a window handles.
std::uint32_t TargetWindowId(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
      return event.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
      return event.button.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    default:
      return 0;
  }
}

bool ErrorBoxWanted() {
  const char* off = std::getenv("VORTAN_NO_ERROR_BOX");
  return !(off && std::strcmp(off, "1") == 0);
}

}  // namespace

TApplication::TApplication() {
  // A click that activates a window counts as a click in it, as the splash window expects.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Each window decides what its close box does; closing the last one is not by itself an end.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw PlatformError(std::string("Cannot open the display: ") + SDL_GetError());
  // Without a display SDL falls back on drivers that show nothing; a game nobody can see is no
  // use, unless those drivers were asked for by name (tests).
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    throw PlatformError("Cannot open the display: no display is reachable (is DISPLAY set?)");
  }
}

TApplication::~TApplication() {
  SDL_Quit();
}

void TApplication::Run() {
  SDL_Event event;
  while (!terminated_) {
    if (!Step() && !terminated_ && SDL_WaitEvent(&event)) Dispatch(event);
  }
}

bool TApplication::Step() {
  ProcessMessages();
  return !terminated_ && Idle();
}

void TApplication::ProcessMessages() {
  SDL_Event event;
  while (!terminated_ && SDL_PollEvent(&event)) Dispatch(event);
}

void TApplication::Dispatch(const SDL_Event& event) {
  // An interrupt from the terminal, or the session ending.
  if (event.type == SDL_QUIT) {
    Terminate();
    return;
  }
  try {
    if (OnEvent) OnEvent(event);
    if (TWindow* window = TWindow::FromId(TargetWindowId(event))) window->HandleEvent(event);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(PlatformError("Unknown error"));
  }
}

bool TApplication::Idle() {
  if (!OnIdle) return false;
  try {
    return OnIdle();
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(PlatformError("Unknown error"));
  }
  // The failed call cannot say whether it wants more; asking again costs one call.
  return true;
}

void TApplication::ShowException(const std::exception& error) {
  std::fprintf(stderr, "%s: %s\n", Title.c_str(), error.what());
  std::fflush(stderr);
  if (ErrorBoxWanted())
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title.c_str(), error.what(), nullptr);
}

}  // namespace vortan::platform
