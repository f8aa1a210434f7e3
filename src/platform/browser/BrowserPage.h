#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdl/FramePacer.h"

namespace vortan::platform::browser {

// The page's monotonic clock (performance.now()).
std::chrono::nanoseconds Now();

// The time of a page, for the frame pacer: the page's only thread must never wait, so the frames
// are paced by the animation frames that call them.
class PageTime : public PacerTime {
 public:
  Duration Now() override { return browser::Now(); }
  // Never called: a pacer with this time holds no frame back.
  void SleepUntil(Duration) override {}
  bool CanWait() const override { return false; }
};

// Calls frame on each of the page's animation frames from now on; returns at once, and the page
// keeps the program running after main has returned.
void OnAnimationFrames(std::function<void()> frame);
// No more animation frames; the program stays loaded.
void StopAnimationFrames();

// What the page shows around the canvas, named for its script: "splash", "game", "ended".
void TellPage(std::string_view state);
// The program cannot go on: the page shows the reason in place of the canvas, and its sound stops.
void ShowFailure(std::string_view message);
// An error the game cannot go on from: no more animation frames, and the page says why.
void Fail(const std::exception& error);

// Opens the web address in a new tab that knows nothing of the game's: no window.opener to
// steer this tab with, no referrer. (SDL's own call hands the new tab both.)
void OpenInNewTab(std::string_view address);

// Readings the page's script may take for the browser test: vortanProbe(name) calls read with the
// name and gets its answer, or "" while nobody reads.
void SetProbe(std::function<std::string(std::string_view name)> read);

// The page's replay links: "Save the last run" asks lastRun for the run as a replay file ("" before
// any); "Play a replay" hands play a file's text and gets "" once it plays, else why it cannot. The
// text comes through the heap (a string argument would be copied onto the stack, which a file of a
// few megabytes overflows); a file of more than `largest` bytes is refused by the page unread.
struct Replays {
  std::function<std::string()> lastRun;
  std::function<std::string(const std::string& text)> play;
  std::size_t largest = 0;
};
void OnReplays(Replays replays);

// Calls changed(hidden) now and whenever the page is hidden (another tab in front, the window
// minimised) or shown again. A hidden page gets no animation frames, so nothing waits for one.
void OnHidden(std::function<void(bool hidden)> changed);

// Calls handle within the page's handling of each release of a mouse button or a finger, once SDL
// has queued it: what the game then does about it happens inside the player's gesture, the only
// time some browsers (Safari) let a page open a tab.
void OnRelease(std::function<void()> handle);

}  // namespace vortan::platform::browser
