#include "platform/sdl/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Error.h"
#include "platform/sdl/Window.h"
#include "platform/system/Display.h"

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
    case SDL_MOUSEBUTTONUP:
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

// How many pointer motions wait in the queue.
int QueuedMotions() {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
}

// SDL gives a dropped file's path in UTF-8 on every system; Windows' own paths are not.
std::filesystem::path Utf8Path(const char* utf8) {
  const std::string_view text(utf8);
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

std::string BoxLines(std::string_view message, std::size_t width) {
  std::string lines;
  std::size_t lineLength = 0;
  while (!message.empty()) {
    const std::size_t start = message.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    message.remove_prefix(start);
    // A line the message breaks itself stays broken there.
    if (message.front() == '\n') {
      lines += '\n';
      lineLength = 0;
      message.remove_prefix(1);
      continue;
    }
    const std::size_t end = std::min(message.find_first_of(" \n"), message.size());
    const std::string_view word = message.substr(0, end);
    message.remove_prefix(end);
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      lines += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      lines += ' ';
      ++lineLength;
    }
    lines += word;
    lineLength += word.size();
  }
  return lines;
}

TApplication::TApplication() {
  // A click that activates a window counts as a click in it, as the splash window expects.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Each window decides what its close box does; closing the last one is not by itself an end.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw PlatformError(DisplayFailure(SDL_GetError()));
  // Without a display SDL falls back on drivers that show nothing; a game nobody can see is no
  // use, unless those drivers were asked for by name (tests).
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    throw PlatformError(DisplayFailure("no display server answers there"));
  }
  SDL_SetEventFilter(&TApplication::FilterMotion, this);
  // Files may be dropped on the windows; text dragged from elsewhere is not taken.
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
}

TApplication::~TApplication() {
  SDL_SetEventFilter(nullptr, nullptr);
  SDL_Quit();
}

int TApplication::FilterMotion(void* self, SDL_Event* event) {
  if (event->type != SDL_MOUSEMOTION) return 1;
  auto& app = *static_cast<TApplication*>(self);
  const bool superseding = app.motionWindow_ == event->motion.windowID && QueuedMotions() > 0;
  app.motionWindow_ = event->motion.windowID;
  app.motionX_ = event->motion.x;
  app.motionY_ = event->motion.y;
  app.motionButtons_ = event->motion.state;
  // The motion already waiting for this window will carry this position.
  return superseding ? 0 : 1;
}

void TApplication::Run() {
  SDL_Event event;
  while (!terminated_) {
    if (!Step() && !terminated_ && WaitEvent(event)) Dispatch(event);
  }
}

void TApplication::WakeWithin(std::uint32_t millis) {
  const std::uint32_t at = SDL_GetTicks() + millis;
  // The sooner of two wakes; differences of the wrapping tick count.
  if (!wakeAt_ || static_cast<std::int32_t>(at - *wakeAt_) < 0) wakeAt_ = at;
}

bool TApplication::WaitEvent(SDL_Event& event) {
  if (!wakeAt_) return SDL_WaitEvent(&event) == 1;
  const auto left = static_cast<std::int32_t>(*wakeAt_ - SDL_GetTicks());
  wakeAt_.reset();  // the idle handler asks again for what is still due
  return left > 0 && SDL_WaitEventTimeout(&event, left) == 1;
}

bool TApplication::Step() {
  ProcessMessages();
  return !terminated_ && Idle();
}

void TApplication::ProcessMessages() {
  SDL_Event event;
  while (!terminated_ && SDL_PollEvent(&event)) Dispatch(event);
}

void TApplication::Dispatch(SDL_Event event) {
  // SDL leaves a dropped file's path, or dropped text, to us to free, whatever becomes of it.
  const std::unique_ptr<char, void (*)(void*)> dropped(
      event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT ? event.drop.file : nullptr,
      SDL_free);
  // An interrupt from the terminal, or the session ending.
  if (event.type == SDL_QUIT) {
    Terminate();
    return;
  }
  // The last motion waiting takes the position of every later one that was folded into it.
  if (event.type == SDL_MOUSEMOTION && event.motion.windowID == motionWindow_ &&
      QueuedMotions() == 0) {
    event.motion.x = motionX_;
    event.motion.y = motionY_;
    event.motion.state = motionButtons_;
  }
  try {
    if (OnEvent) OnEvent(event);
    if (event.type == SDL_WINDOWEVENT && OnActiveChange) {
      // The focus going from one of our windows to another is lost by the one first: no change,
      // as another of ours already holds the keyboard.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        OnActiveChange(true);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        SDL_Window* focus = SDL_GetKeyboardFocus();
        OnActiveChange(focus && focus != SDL_GetWindowFromID(event.window.windowID));
      }
    }
    if (TWindow* window = TWindow::FromId(TargetWindowId(event))) window->HandleEvent(event);
    if (event.type == SDL_DROPFILE && dropped && OnDropFile) OnDropFile(Utf8Path(dropped.get()));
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
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title.c_str(), BoxLines(error.what()).c_str(),
                             nullptr);
}

}  // namespace vortan::platform
