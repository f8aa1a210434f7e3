#include "game/Form1.h"

#include <string>

#include "game/GameState.h"

namespace vortan::game {

TForm1* Form1 = nullptr;

namespace {

constexpr platform::Pixel kHudColour = platform::Rgb(255, 255, 255);
constexpr int kHudPoints = 12;
constexpr int kMessageX = 310;
constexpr int kMessageY = 200;
constexpr int kBombCountX = 10;
constexpr int kBombCountY = 460;

}  // namespace

TForm1::TForm1(FormServices services)
    : DXDraw1(services.font),
      DXTimer1(services.clock),
      DXImageList1(std::move(services.images)),
      DXInput1(services.keys, services.joystick, services.keyAssigns),
      DXWaveList1(std::move(services.waves)),
      DXSound1(services.sound, DXWaveList1),
      terminate_(std::move(services.terminate)) {
  Form1 = this;
  DXDraw1.OnInitialize = [this] {
    DXImageList1.Initialize();
    DXSpriteEngine1.SetSurface(&DXDraw1.Surface());
  };
  DXDraw1.OnRestoreSurface = [this] { DXImageList1.Initialize(); };
  DXDraw1.OnRedraw = [this](std::span<const platform::TRect> area) {
    DXSpriteEngine1.DrawAll(area);
  };
  DXDraw1.OnFinalize = [this] {
    DXSpriteEngine1.SetSurface(nullptr);
    DXImageList1.Finalize();
  };
  DXTimer1.OnTimer = [this](std::uint32_t lagCount) { DXTimer1Timer(lagCount); };

  try {
    DXSound1.Initialize();
    DXInput1.UpdateStates();
    DXTimer1.SetEnabled(true);
    FormCreate();
  } catch (...) {
    Form1 = nullptr;  // a window that failed to load must not stay reachable
    throw;
  }
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
  PlaySound("MenuMusic");
  ResetGameState();
  BuildScene();
}

void TForm1::DXTimer1Timer(std::uint32_t lagCount) {
  if (!DXDraw1.CanDraw()) return;
  DXInput1.UpdateStates();
  DXSpriteEngine1.MoveAll(lagCount);
  DXSpriteEngine1.RemoveKilled();
  // Only what changed is drawn again and shown: the places of the sprites that moved, came,
  // went or changed their picture, and the texts; the whole frame where the surface is new.
  DXDraw1.Invalidate(DXSpriteEngine1.Changes());
  DXDraw1.Fill(0);
  DXSpriteEngine1.DrawAll(DXDraw1.Damage());
  DrawHud();
  DXDraw1.ShowFrame();
}

void TForm1::ShowStill(std::string_view line) {
  if (!DXDraw1.CanDraw()) return;
  DXDraw1.Invalidate({});
  DXDraw1.Fill(0);
  DrawHud(line);
  DXDraw1.ShowFrame();
}

void TForm1::DrawHud(std::string_view extraLine) {
  auto& gs = GameState;
  auto& canvas = DXDraw1.Canvas();
  canvas.SetBrushClear();
  canvas.SetFontColor(kHudColour);
  canvas.SetFontSize(kHudPoints);
  if (gs.Landed && !gs.AllMissionsCompleted) {
    // A game rule, not drawing: Return starts the next mission only once this message has shown.
    gs.NextMissionAllowed = true;
    canvas.TextOut(kMessageX, kMessageY, std::to_string(gs.MissionNumber) + "  :Mission completed");
  }
  if (gs.AllMissionsCompleted) canvas.TextOut(kMessageX, kMessageY, "ALL Missions completed");
  if (gs.BombCounterVisible)
    canvas.TextOut(kBombCountX, kBombCountY, "Bombs release: " + std::to_string(gs.BombsReleased));
  if (!extraLine.empty()) canvas.TextOut(kMessageX, kMessageY + 2 * kHudPoints, extraLine);
  canvas.Release();
}

void TForm1::PlaySound(std::string_view name) {
  DXWaveList1.ItemByName(name).Play(false);
}

void TForm1::StopSound(std::string_view name) {
  DXWaveList1.ItemByName(name).Stop();
}

}  // namespace vortan::game
