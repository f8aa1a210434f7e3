#include "platform/browser/BrowserPage.h"

#include <emscripten.h>

#include <exception>
#include <string>
#include <utility>

#include "platform/sdl/OpenUrl.h"

// The page's script (the shell) sets these handlers on Module.
EM_JS(void, PageState, (const char* state), {
  if (Module.onGameState) Module.onGameState(UTF8ToString(state));
});
EM_JS(void, PageFailure, (const char* message), {
  if (Module.onFailure) Module.onFailure(UTF8ToString(message));
});
EM_JS(void, PageOpenTab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });
// The file's bytes the page's script left in Module.vortanReplay, into the heap.
EM_JS(void, ReplayCopy, (char* to, int size), {
  HEAPU8.set(Module.vortanReplay.subarray(0, size), to);
  delete Module.vortanReplay;
});
EM_JS(int, PageHidden, (), { return document.hidden ? 1 : 0; });
// From now on the page's hiding and showing go to vortan_page_hidden.
EM_JS(void, ListenForHiding, (), {
  document.addEventListener(
      'visibilitychange', function() { Module['_vortan_page_hidden'](document.hidden ? 1 : 0); });
});
// On the window, where an event comes last: SDL's handlers, on the canvas (a finger) and the
// document (a mouse button, also let go outside the canvas), have queued it by then.
EM_JS(void, ListenForReleases, (), {
  var released = function() {
    Module['_vortan_released']();
  };
  window.addEventListener('mouseup', released);
  window.addEventListener('touchend', released);
});

namespace vortan::platform::browser {

namespace {

std::function<void()>& Frame() {
  static std::function<void()> frame;
  return frame;
}

void RunFrame() {
  if (Frame()) Frame()();
}

std::function<std::string(std::string_view)>& Probe() {
  static std::function<std::string(std::string_view)> read;
  return read;
}

Replays& PageReplays() {
  static Replays replays;
  return replays;
}

std::function<void(bool)>& Hidden() {
  static std::function<void(bool)> changed;
  return changed;
}

std::function<void()>& Released() {
  static std::function<void()> handle;
  return handle;
}

// A call of the page's script into the game: an error in it ends the game as one in a frame does,
// and never reaches the script, which would take it for one of its own.
template <typename Call>
void FromPage(Call call) {
  try {
    call();
  } catch (const std::exception& error) {
    Fail(error);
  }
}

}  // namespace

void OnReplays(Replays replays) {
  PageReplays() = std::move(replays);
}

void OnHidden(std::function<void(bool hidden)> changed) {
  static const bool listening = (ListenForHiding(), true);
  (void)listening;
  Hidden() = std::move(changed);
  if (Hidden()) Hidden()(PageHidden() != 0);
}

void OnRelease(std::function<void()> handle) {
  static const bool listening = (ListenForReleases(), true);
  (void)listening;
  Released() = std::move(handle);
}

void SetProbe(std::function<std::string(std::string_view name)> read) {
  Probe() = std::move(read);
}

std::chrono::nanoseconds Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double, std::milli>(emscripten_get_now()));
}

void OnAnimationFrames(std::function<void()> frame) {
  Frame() = std::move(frame);
  // Frames per second 0: the browser's animation frames; no simulated endless loop, main returns.
  emscripten_set_main_loop(&RunFrame, 0, 0);
}

void StopAnimationFrames() {
  // The frame function stays: this may be called from inside it.
  emscripten_cancel_main_loop();
}

void TellPage(std::string_view state) {
  PageState(std::string(state).c_str());
}

void ShowFailure(std::string_view message) {
  PageFailure(std::string(message).c_str());
}

void Fail(const std::exception& error) {
  StopAnimationFrames();
  ShowFailure(error.what());
}

void OpenInNewTab(std::string_view address) {
  PageOpenTab(WebUrl(address).c_str());
}

}  // namespace vortan::platform::browser

extern "C" EMSCRIPTEN_KEEPALIVE const char* vortan_probe(const char* name) {
  static std::string answer;
  const auto& read = vortan::platform::browser::Probe();
  answer = read ? read(name) : std::string();
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vortan_last_run() {
  static std::string text;
  const auto& replays = vortan::platform::browser::PageReplays();
  text = replays.lastRun ? replays.lastRun() : std::string();
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double vortan_replay_largest() {
  return static_cast<double>(vortan::platform::browser::PageReplays().largest);
}

// The file's bytes wait in the page's script; the page has checked their number against the
// largest.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vortan_play_replay(int size) {
  static std::string message;
  const auto& replays = vortan::platform::browser::PageReplays();
  message.clear();
  vortan::platform::browser::FromPage([&] {
    std::string text(static_cast<std::size_t>(size), '\0');
    ReplayCopy(text.data(), size);
    message = replays.play ? replays.play(text) : std::string("The game is not running.");
  });
  return message.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void vortan_page_hidden(int hidden) {
  const auto& changed = vortan::platform::browser::Hidden();
  if (changed) vortan::platform::browser::FromPage([&] { changed(hidden != 0); });
}

extern "C" EMSCRIPTEN_KEEPALIVE void vortan_released() {
  const auto& handle = vortan::platform::browser::Released();
  if (handle) vortan::platform::browser::FromPage(handle);
}
