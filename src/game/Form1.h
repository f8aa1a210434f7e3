#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Control.h"
#include "platform/engine/DXDraw.h"
#include "platform/engine/DXInput.h"
#include "platform/engine/DXTimer.h"
#include "platform/engine/ImageList.h"
#include "platform/engine/Random.h"
#include "platform/engine/SoundList.h"
#include "platform/engine/SpriteEngine.h"

namespace vortan::game {

// What the main window is built from: the devices it reaches the outside world through, and
// its item tables.
struct FormServices {
  platform::Clock& clock;
  platform::FontRenderer& font;
  platform::SoundDevice& sound;
  platform::KeySource& keys;
  platform::JoystickSource& joystick;
  std::vector<platform::TPictureCollectionItem> images;
  std::vector<platform::WaveDef> waves;
  std::span<const std::uint8_t> keyAssigns;
  // Ends the program (the menu's Exit).
  std::function<void()> terminate;
};

// The main window: the drawing surface, the sprite engine, the frame timer, the image and sound
// lists, the input component and the menu overlay, with the game's handlers.
class TForm1 {
 public:
  // Loads the components (the sound output opens, the input opens, the frame timer starts),
  // then runs FormCreate. The drawing surface comes into being later, when the window is shown.
  explicit TForm1(FormServices services);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  static constexpr const char* Caption = "VORTAN";
  static constexpr int ClientWidth = platform::kSurfaceWidth;
  static constexpr int ClientHeight = platform::kSurfaceHeight;

  platform::TDXDraw DXDraw1;
  platform::TSpriteEngine DXSpriteEngine1;
  platform::TDXTimer DXTimer1;
  platform::TDXImageList DXImageList1;
  platform::TDXInput DXInput1;
  platform::TDXWaveList DXWaveList1;
  platform::TDXSound DXSound1;
  platform::TControl Image321;  // the menu overlay, in front of the play field while shown

  void FormCreate();
  void DXTimer1Timer(std::uint32_t lagCount);
  void FormKeyDown(std::uint16_t key);
  // The menu's Start and Exit areas.
  void Shape1MouseDown();
  void Shape2MouseDown();

  void StartGame();
  void BossXY(int x, int y, std::string_view name);
  void TreeXY(int x, int y, std::string_view name);

  void PlaySound(std::string_view name);
  void StopSound(std::string_view name);

  // Shows the play field as it stands, nothing moved, with one more line below the messages
  // (the end of a replay).
  void ShowStill(std::string_view line);

 private:
  void BuildScene();
  // extraLine: one more line below the messages, where a still frame has one.
  void DrawHud(std::string_view extraLine = {});

  std::function<void()> terminate_;
  // The scene is the generator's only user, and the form is made once a run, so the form may
  // own it: the tree row comes out the same on every start.
  platform::TRandom random_;
};

// The main window, set before its creation handler runs and valid for the life of the program.
extern TForm1* Form1;

}  // namespace vortan::game
