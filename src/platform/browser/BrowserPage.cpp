#include "platform/browser/BrowserPage.h"

#include <emscripten.h>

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

}  // namespace

void OnReplays(Replays replays) {
  PageReplays() = std::move(replays);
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

extern "C" EMSCRIPTEN_KEEPALIVE const char* vortan_play_replay(const char* text) {
  static std::string message;
  const auto& replays = vortan::platform::browser::PageReplays();
  message = replays.play ? replays.play(text) : std::string("The game is not running.");
  return message.c_str();
}
