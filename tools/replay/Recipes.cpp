/*
 * Plays scripted games and writes down the input that drove them. Every recipe works through a
 * Recorder, which applies each event to a live Player and stores the same event in the Replay, so
 * the script can react to the game while it is being recorded. Autopilot flight passes through the
 * same path: its key changes become Down and Up events. Recipes() maps names to these functions,
 * and a game is played only when one of them is called.
 */
#include "Recipes.h"

#include <set>
#include <stdexcept>

#include "platform/engine/KeyCodes.h"
#include "support/Autopilot.h"

namespace vortan::replay {

namespace {

using platform::VK_ESCAPE;
using platform::VK_PAUSE;
using platform::VK_RETURN;

// Points inside the menu's Start and Exit areas, and one on neither.
constexpr int kStartX = 400, kStartY = 150;
constexpr int kExitX = 390, kExitY = 275;

// Plays a game while writing down its input.
class Recorder {
 public:
  explicit Recorder(std::string title) { replay_.title = std::move(title); }

  // The autopilot reads and steers this live game directly; Fly turns what it does to the keys
  // into events.
  GameHarness& H() { return player_.Harness(); }

  // An event belongs to the tick about to be played, so input given before the first Tick carries
  // number 1. Calls with no Tick between them share a number and keep their order in the list.
  void Do(Verb verb, int a, int b = 0) {
    const Event e(tick_ + 1, verb, a, b);
    player_.Apply(e);
    replay_.events.push_back(e);
  }
  void Key(int vk) { Do(Verb::Key, vk); }
  void Move(int x, int y) { Do(Verb::Move, x, y); }
  void Click(int x, int y) { Do(Verb::Click, x, y); }
  void Pad(platform::PadButton button) { Do(Verb::Pad, static_cast<int>(button)); }
  // The number comes from the player, so the events and the replay's length follow its count.
  void Tick() { tick_ = player_.Step(); }
  void Wait(int ticks) {
    for (int i = 0; i < ticks; ++i) Tick();
  }
  void ReleaseAll() {
    // Loops over a copy, because applying an Up may change the held set.
    const std::set<int> held = H().keys.held;
    for (int vk : held) Do(Verb::Up, vk);
  }

  // One tick with the autopilot at the keys.
  void Fly(Autopilot& pilot) {
    // The autopilot changes the held keys directly, which leaves no events. Its wishes are
    // therefore read as the difference between two copies. If 37 was held and it now wants only
    // 40, this records Down 40 and then Up 37.
    const std::set<int> before = H().keys.held;
    pilot.Decide();
    const std::set<int> after = H().keys.held;
    // Puts the old keys back, so that the changes reach the game only through recorded events, as
    // they will on playback.
    H().keys.held = before;
    for (int vk : after)
      if (!before.contains(vk)) Do(Verb::Down, vk);
    for (int vk : before)
      if (!after.contains(vk)) Do(Verb::Up, vk);
    Tick();
  }
  // Flies until the plane has stopped; a crash or a stall is a fault of the recipe.
  void FlyToLanding(Autopilot& pilot) {
    // Gives up after 60 * 60 * 5 = 18,000 ticks, so a flight that never lands ends in an exception
    // and not in an endless loop.
    for (int i = 0; i < 60 * 60 * 5; ++i) {
      Fly(pilot);
      // Landing is tested before the missing plane, so a landed game counts as a success whatever
      // Plane() returns. The keys are let go here so that none stays down in the recording after
      // the flight.
      if (game::GameState.Landed) {
        ReleaseAll();
        return;
      }
      if (!H().Plane()) throw std::runtime_error("the autopilot crashed at tick " + Now());
    }
    throw std::runtime_error("the autopilot did not land");
  }

  // The length is stored apart from the events, since the ticks waited after the last event would
  // otherwise be lost.
  Replay Done() {
    replay_.ticks = tick_;
    return replay_;
  }

 private:
  std::string Now() const { return std::to_string(tick_); }
  Player player_;
  Replay replay_;
  int tick_ = 0;
};

Replay FiveMissions() {
  Recorder r(
      "The autopilot flies all five missions; Enter after each landing, once more after the "
      "fifth, and Pause after all missions are completed.");
  // One autopilot flies all five missions. It works on the recorder's harness, so the recorder has
  // to outlive it.
  Autopilot pilot(r.H());
  r.Wait(30);
  r.Click(kStartX, kStartY);
  for (int mission = 1; mission <= 5; ++mission) {
    r.FlyToLanding(pilot);
    r.Wait(60);
    r.Key(VK_RETURN);
  }
  r.Wait(60);
  r.Key(VK_RETURN);  // does nothing any more
  r.Wait(30);
  r.Key(VK_PAUSE);
  r.Wait(30);
  r.Key(VK_PAUSE);
  r.Wait(60);
  return r.Done();
}

// No key is pressed in flight. The loop ticks until the harness has no plane, so the length of
// this part comes from the game and not from a fixed count.
Replay CrashThenEnter() {
  Recorder r(
      "Mission 1 flown without a bomb: the plane rams a building; Enter starts mission 1 "
      "again.");
  r.Wait(30);
  r.Click(kStartX, kStartY);
  while (r.H().Plane()) r.Tick();
  r.Wait(60);
  r.Key(VK_RETURN);
  r.Wait(240);
  return r.Done();
}

Replay EscapeThenStart() {
  Recorder r(
      "Esc in flight, then Start: the cleared plane finishes its step and the new plane "
      "flies on from the right without turning.");
  Autopilot pilot(r.H());
  r.Wait(30);
  r.Click(kStartX, kStartY);
  for (int i = 0; i < 300; ++i) r.Fly(pilot);
  // Without this, keys the autopilot held on its last tick would stay down through Esc and into
  // the new game.
  r.ReleaseAll();
  r.Key(VK_ESCAPE);
  r.Wait(30);
  r.Key(VK_RETURN);  // InGame is false: nothing
  r.Wait(10);
  r.Move(kStartX, kStartY);
  r.Wait(10);
  r.Click(kStartX, kStartY);
  r.Wait(300);
  return r.Done();
}

Replay PauseAndResume() {
  Recorder r(
      "Pause and resume in flight; after the landing Pause twice (no engine on resume), "
      "Enter, and Pause with Enter in the next mission.");
  Autopilot pilot(r.H());
  r.Wait(30);
  r.Click(kStartX, kStartY);
  for (int i = 0; i < 400; ++i) r.Fly(pilot);
  // No Up is recorded before this pause, so the autopilot's keys are carried across it and
  // FlyToLanding goes on from the same held set.
  r.Key(VK_PAUSE);
  r.Wait(90);
  r.Key(VK_PAUSE);
  r.FlyToLanding(pilot);
  r.Wait(30);
  r.Key(VK_PAUSE);
  r.Wait(60);
  r.Key(VK_PAUSE);
  r.Wait(30);
  // Both presses fall on the same tick, so playback has to keep the order of events within a tick.
  r.Key(VK_PAUSE);
  r.Key(VK_PAUSE);
  r.Wait(30);
  r.Key(VK_RETURN);
  r.Wait(60);
  r.Key(VK_PAUSE);
  r.Key(VK_RETURN);  // in flight: nothing
  r.Wait(30);
  r.Key(VK_PAUSE);
  r.Wait(60);
  return r.Done();
}

Replay BombsIntoNextMission() {
  Recorder r(
      "Bombs dropped high in mission 1 are still falling when Esc and Start begin it anew; "
      "they survive the clearing pass and fall on the new targets.");
  r.Wait(30);
  r.Click(kStartX, kStartY);
  r.Do(Verb::Down, 40);
  r.Wait(200);
  r.Do(Verb::Up, 40);
  r.Wait(20);
  r.Key(VK_ESCAPE);
  // A long wait here would let the bombs come down before the new mission starts.
  r.Wait(5);
  r.Click(kStartX, kStartY);
  r.Wait(400);
  return r.Done();
}

Replay MenuHover() {
  Recorder r(
      "The mouse over the menu: the tint follows it between Start and Exit and stays where "
      "it was over neither; a click beside the areas does nothing, one on Exit ends.");
  r.Wait(10);
  r.Move(kStartX, kStartY);
  r.Wait(5);
  r.Move(kExitX, kExitY);
  r.Wait(5);
  r.Move(10, 10);
  r.Wait(5);
  r.Move(344, 136);  // the Start area's top-left pixel
  r.Wait(5);
  r.Move(328, 256);  // the Exit area's rounded corner takes the mouse too
  r.Wait(5);
  r.Move(465, 150);  // one pixel right of Start
  r.Wait(5);
  r.Click(10, 10);
  r.Wait(5);
  // The click on Exit comes last, because it ends the game.
  r.Click(kExitX, kExitY);
  r.Wait(5);
  return r.Done();
}

Replay PadFlight() {
  using platform::PadButton;
  Recorder r(
      "A game controller alone: the D-pad down and up on the menu, A on START, the stick pushed "
      "left to fly faster, the D-pad held down to bomb, a button of no use, Start twice to pause "
      "and resume, Back to the menu.");
  r.Wait(10);
  r.Pad(PadButton::DpadDown);
  r.Wait(5);
  r.Pad(PadButton::DpadUp);
  r.Wait(5);
  r.Pad(PadButton::A);
  r.Wait(30);
  r.Do(Verb::Stick, -1, 0);
  r.Wait(60);
  // Stick and hat events set a position, they are not presses, so each push is followed by an
  // event that returns it to zero.
  r.Do(Verb::Stick, 0, 0);
  r.Do(Verb::Hat, 2);
  r.Wait(120);
  r.Do(Verb::Hat, 0);
  r.Do(Verb::ButtonDown, 3);
  r.Wait(5);
  r.Do(Verb::ButtonUp, 3);
  r.Wait(60);
  r.Pad(PadButton::Start);
  r.Wait(30);
  r.Pad(PadButton::Start);
  r.Wait(60);
  r.Pad(PadButton::Back);
  r.Wait(30);
  return r.Done();
}

}  // namespace

// The map is built on the first call and the same object is returned each time, so iterators from
// separate calls can be compared. Its keys are the names given to --make.
const std::map<std::string, std::function<Replay()>>& Recipes() {
  static const std::map<std::string, std::function<Replay()>> recipes{
      {"five-missions", FiveMissions},
      {"crash-then-enter", CrashThenEnter},
      {"escape-then-start", EscapeThenStart},
      {"pause-and-resume", PauseAndResume},
      {"bombs-into-next-mission", BombsIntoNextMission},
      {"menu-hover", MenuHover},
      {"pad-flight", PadFlight},
  };
  return recipes;
}

}  // namespace vortan::replay
