#pragma once

#include <exception>
#include <functional>
#include <string>

union SDL_Event;

namespace vortan::platform {

// The application object: starts the window system and runs the event loop. Each pending event
// goes to its window; whenever the queue is empty the idle handler runs, and for as long as it
// asks for more the loop calls it again without waiting. Otherwise the loop sleeps until the next
// event arrives.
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

  // Runs until Terminate: steps, and sleeps until the next event whenever a step's idle handler
  // wants no more.
  void Run();
  // One pass of the loop: every pending event, then the idle handler once. Returns whether the
  // idle handler asks to be called again without waiting. A page calls it from its animation
  // frames, where the loop must hand control back after every pass.
  bool Step();
  // Ends the loop once the current event or idle call returns.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Handles every pending event, then returns.
  void ProcessMessages();

  // The error box: the message goes to stderr and, unless VORTAN_NO_ERROR_BOX=1 (tests, machines
  // without a desktop), into a message box that waits for the user.
  void ShowException(const std::exception& error);

 private:
  void Dispatch(const SDL_Event& event);
  bool Idle();

  bool terminated_ = false;
};

}  // namespace vortan::platform
