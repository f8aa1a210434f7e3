#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

union SDL_Event;

namespace vortan::platform {

// A message as the error box shows it: broken into lines of at most `width` characters between
// words (a longer word stands alone on its line), as the box makes no lines of its own and would
// grow wider than the screen.
std::string BoxLines(std::string_view message, std::size_t width = 64);

// The application object: starts the window system and runs the event loop. Each pending event
// goes to its window; whenever the queue is empty the idle handler runs, and for as long as it
// asks for more the loop calls it again without waiting. Otherwise the loop sleeps until the next
// event arrives. Pointer motion is coalesced: a move that comes while another of the same window
// still waits in the queue only updates that one's position, so a flood of moves neither fills
// the queue nor holds back the keys behind it.
class TApplication {
 public:
  // Raises a PlatformError when there is no display to open.
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The caption of the error box and the prefix of its line on stderr.
  std::string Title = "Vortan";

  // Runs whenever the queue is empty; returns true to be called again without waiting.
  std::function<bool()> OnIdle;
  // Sees every event first, before it goes to its window (devices that come and go).
  std::function<void(const SDL_Event& event)> OnEvent;
  // One of the application's windows took the focus (true), or the last of them lost it to
  // another application (false).
  std::function<void(bool active)> OnActiveChange;
  // A file was dropped on one of the application's windows: its path, as the system gave it
  // (a file manager's drag, or the system's own). Dropped text is not taken.
  std::function<void(const std::filesystem::path& path)> OnDropFile;

  // Runs until Terminate: steps, and sleeps until the next event whenever a step's idle handler
  // wants no more.
  void Run();
  // One pass of the loop: every pending event, then the idle handler once. Returns whether the
  // idle handler asks to be called again without waiting. A page calls it from its animation
  // frames, where the loop must hand control back after every pass.
  bool Step();
  // The loop's sleep ends within `millis` even when no event comes, for the idle handler to run:
  // for what is due by then (the settings kept a moment after the player's last change).
  void WakeWithin(std::uint32_t millis);
  // Ends the loop once the current event or idle call returns.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Handles every pending event, then returns.
  void ProcessMessages();

  // The error box: the message goes to stderr and, unless VORTAN_NO_ERROR_BOX=1 (tests, machines
  // without a desktop), into a message box that waits for the user.
  void ShowException(const std::exception& error);

 private:
  static int FilterMotion(void* self, SDL_Event* event);
  void Dispatch(SDL_Event event);
  bool Idle();
  // Waits for the next event, at most until the time WakeWithin asked for; false when none came.
  bool WaitEvent(SDL_Event& event);

  bool terminated_ = false;
  // SDL's tick count by which the loop's sleep ends, when one was asked for.
  std::optional<std::uint32_t> wakeAt_;
  // The last pointer motion that came, whether it went into the queue or not.
  std::uint32_t motionWindow_ = 0;
  int motionX_ = 0;
  int motionY_ = 0;
  std::uint32_t motionButtons_ = 0;
};

}  // namespace vortan::platform
