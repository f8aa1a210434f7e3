#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "game/Form1.h"
#include "game/ReplayFile.h"
#include "platform/engine/DXInput.h"

namespace vortan::replay {

// Keeps a run's input as it is played, in the replay format, written out after every tick so
// that a crash or a kill keeps the run up to that moment. It stands between the input map and
// the real keys and joystick, noting each key that goes down or up and each change of the
// joystick's stick, hat and buttons as the game reads them; the window hands it the presses,
// the pad's buttons, the mouse and each tick's elapsed milliseconds.
class ReplayRecorder : public platform::KeySource, public platform::JoystickSource {
 public:
  ReplayRecorder(std::ostream& out, platform::KeySource& keys, platform::JoystickSource& joystick,
                 std::span<const std::uint8_t> keyAssigns);
  // Ends the file: the input given after the last tick, with one more tick to show it, and the
  // number of ticks.
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Takes the ticks of the form's frame timer (a form made over this recorder's keys and
  // joystick), from the first one that draws, and reads the stick through its input map.
  void Attach(game::TForm1& form);

  // The player chose other keys in the middle of the run. The file keeps the table it began
  // with, so from now on a key held for an action is written as that table's key for it.
  void KeysChanged(std::span<const std::uint8_t> keyAssigns);

  void Key(int vk) { Note(Verb::Key, vk); }
  void PadButton(platform::PadButton button) { Note(Verb::Pad, static_cast<int>(button)); }
  void MouseMove(int x, int y) { Note(Verb::Move, Clamped(x), Clamped(y)); }
  void MouseDown(int x, int y) { Note(Verb::Click, Clamped(x), Clamped(y)); }

  int Ticks() const { return ticks_; }
  // What ends the file now: the input given since the last tick, with one more tick to show it
  // (the menu's Esc comes with no tick after it), and the number of ticks.
  void WriteEnding(std::ostream& out) const;

  bool HasFocus() override;
  bool ReadKeys(std::array<std::uint8_t, 256>& table) override;
  bool Read(platform::JoystickReading& reading) override;

 private:
  void BeginTick(std::uint32_t lagCount);
  void EndTick();
  void Note(Verb verb, int a, int b = 0);
  // A point far outside the picture is as far from the menu at the file's reach.
  static int Clamped(int coordinate) { return std::clamp(coordinate, -32768, 32767); }
  // The keys the game now sees held; every change becomes a down or an up.
  void Held(const std::array<std::uint8_t, 256>& table);
  // The keys held, as the file's own table would have them give the same actions.
  std::array<std::uint8_t, 256> AsRecorded(const std::array<std::uint8_t, 256>& table) const;
  // What the input map takes of the joystick now; every change becomes a stick, hat, jdown or
  // jup.
  void Held(const platform::JoystickReading& reading);

  std::ostream& out_;
  platform::KeySource& keys_;
  platform::JoystickSource& joystick_;
  const platform::TDXInput* input_ = nullptr;  // the attached form's, which scales the stick
  std::vector<std::uint8_t> recordedAssigns_;  // the table the file carries
  std::vector<std::uint8_t> assigns_;          // the table the game reads now
  std::vector<std::size_t> changedRows_;       // the rows in which the two differ
  std::array<std::uint8_t, 256> held_{};
  platform::JoystickReading stick_;  // as recorded: the stick's directions, not its travel
  std::vector<Event> pending_;
  int ticks_ = 0;
};

}  // namespace vortan::replay
