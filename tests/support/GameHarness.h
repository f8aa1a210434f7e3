#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Images.h"
#include "data/KeyTable.h"
#include "data/Sounds.h"
#include "game/Form1.h"
#include "game/GameState.h"
#include "game/PlayerSprite.h"
#include "game/Sprites.h"
#include "platform/decoders/PictureDecoder.h"
#include "support/FakeClock.h"
#include "support/Fakes.h"

namespace vortan {

// The real main window with a hand-set clock, scripted keys, a recording sound device and a
// screen that only counts frames: whole missions run headless, tick by tick.
struct GameHarness {
  FakeClock clock;
  BoxFontRenderer font;
  FakeSoundDevice sound;
  FakeKeySource keys;
  FakeJoystick joystick;
  HeadlessScreen screen;
  bool terminated = false;
  std::unique_ptr<game::TForm1> form;

  // Real devices in place of the fakes, where a test wants them.
  struct Devices {
    platform::FontRenderer* font = nullptr;
    platform::SoundDevice* sound = nullptr;
    platform::JoystickSource* joystick = nullptr;
    platform::KeySource* keys = nullptr;
    platform::Clock* clock = nullptr;
    std::span<const std::uint8_t> keyAssigns = {};  // empty: the game's own key table
  };

  // shown: the window has been shown, so the drawing surface exists. A real font may be given
  // for pictures meant for people.
  explicit GameHarness(bool shown = true, platform::FontRenderer* realFont = nullptr)
      : GameHarness(Devices{.font = realFont}, shown) {}

  explicit GameHarness(Devices real, bool shown = true) {
    game::GameState = {};  // as at program start
    form = std::make_unique<game::TForm1>(game::FormServices{
        real.clock ? *real.clock : clock, real.font ? *real.font : font,
        real.sound ? *real.sound : sound, real.keys ? *real.keys : keys,
        real.joystick ? *real.joystick : joystick, data::ImageItems(platform::DecodePicture),
        data::WaveItems(), real.keyAssigns.empty() ? data::KeyAssigns() : real.keyAssigns,
        [this] { terminated = true; }});
    if (shown) form->DXDraw1.Initialize(screen);
  }

  game::TForm1& Form() { return *form; }
  platform::TSpriteEngine& Engine() { return form->DXSpriteEngine1; }

  // One idle moment of the loop, ms after the previous one.
  void Tick(std::uint32_t ms = 17) {
    clock.now += ms;
    form->DXTimer1.DoIdle();
  }
  // At 60 ticks a second: 17, 17, 16 milliseconds, over and over.
  void TickAt60(int ticks) {
    for (int i = 0; i < ticks; ++i) Tick(pattern_[(phase_++) % 3]);
  }

  void Hold(int vk) { keys.held.insert(vk); }
  void Release(int vk) { keys.held.erase(vk); }
  void Key(int vk) { form->FormKeyDown(static_cast<std::uint16_t>(vk)); }
  void Start() { form->Shape1MouseDown(); }

  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (auto* s : Engine().Sprites())
      if (auto* t = dynamic_cast<T*>(s)) out.push_back(t);
    return out;
  }
  // The plane of the current mission: the newest one not killed.
  game::TPlayerSprite* Plane() {
    game::TPlayerSprite* plane = nullptr;
    for (auto* p : All<game::TPlayerSprite>())
      if (!p->Killed()) plane = p;
    return plane;
  }
  std::vector<game::TBoSS*> StandingTargets() {
    std::vector<game::TBoSS*> out;
    for (auto* t : All<game::TBoSS>())
      if (t->Hittable && !t->Killed()) out.push_back(t);
    return out;
  }

  platform::TWaveCollectionItem& Wave(std::string_view name) {
    return form->DXWaveList1.ItemByName(name);
  }
  // Whether any instance of the sound is playing.
  bool Sounding(std::string_view name) {
    auto& w = Wave(name);
    if (w.MainInstance() >= 0 && sound.Playing(w.MainInstance())) return true;
    for (int i : w.Pool())
      if (sound.Playing(i)) return true;
    return false;
  }
  // How many times the sound has been started.
  int Starts(std::string_view name) {
    auto& w = Wave(name);
    int n = w.MainInstance() >= 0
                ? sound.instances[static_cast<std::size_t>(w.MainInstance())].starts
                : 0;
    for (int i : w.Pool()) n += sound.instances[static_cast<std::size_t>(i)].starts;
    return n;
  }
  // The sound calls made since the device had recorded `from` of them: "+name" for a start,
  // "-name" for a stop. A Stop reaches every copy of a sound; its calls are named once.
  std::vector<std::string> SoundCallsSince(std::size_t from) {
    std::map<int, std::string> names;
    for (auto& item : form->DXWaveList1.Items()) {
      if (item.MainInstance() >= 0) names[item.MainInstance()] = item.Name();
      for (int i : item.Pool()) names[i] = item.Name();
    }
    std::vector<std::string> out;
    for (std::size_t i = from; i < sound.calls.size(); ++i) {
      const auto& c = sound.calls[i];
      // A looped sound restarts by a Stop and a Start of its one instance: that is one start.
      if (c.what == "Stop" && i + 1 < sound.calls.size() &&
          sound.calls[i + 1] == FakeSoundDevice::Call{"Start", c.instance})
        continue;
      const std::string call = (c.what == "Start" ? "+" : "-") + names[c.instance];
      if (c.what == "Stop" && !out.empty() && out.back() == call) continue;
      out.push_back(call);
    }
    return out;
  }
  std::vector<std::string> HudTexts() {
    std::vector<std::string> out;
    for (const auto& t : form->DXDraw1.LastTexts()) out.push_back(t.text);
    return out;
  }

 private:
  static constexpr std::uint32_t pattern_[3] = {17, 17, 16};
  int phase_ = 0;
};

}  // namespace vortan
