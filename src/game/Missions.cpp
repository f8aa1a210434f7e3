#include <array>
#include <string_view>
#include <vector>

#include "game/Form1.h"
#include "game/GameState.h"
#include "game/PlayerSprite.h"
#include "game/Sprites.h"

namespace vortan::game {

namespace {

constexpr int kMissionCount = 5;
constexpr double kPlaneStartX = 670;
constexpr double kPropellerSpeed = 0.03;

struct Column {
  int x;
  std::string_view picture;
};

// Always placed in this order, each column always with the same picture.
constexpr std::array<Column, 7> kColumns{{
    {420, "aBOSS"},
    {490, "wBOSS"},
    {560, "GBOSS"},
    {350, "bBOSS"},
    {280, "aBOSS"},
    {210, "GBOSS"},
    {140, "wBOSS"},
}};

using Stack = std::vector<int>;  // the Y of each storey, in placement order
using Layout = std::array<Stack, kColumns.size()>;

// Storeys are 32 pixels high, the lowest at 405. Mission 5 holds two storeys twice (490 and 560
// place a second target on 341), which the game has always done.
const std::array<Layout, kMissionCount>& Layouts() {
  static const std::array<Layout, kMissionCount> layouts{{
      {{{405, 373}, {405}, {405}, {405, 373}, {405}, {405}, {405, 373}}},
      {{{405, 373}, {405, 373, 341}, {405, 373}, {405}, {405, 373}, {405, 373, 341}, {405, 373}}},
      {{{405, 373, 341, 309},
        {405, 373},
        {405, 373, 341},
        {405, 373, 341, 309},
        {405, 373},
        {405, 373, 341, 309},
        {405, 373}}},
      {{{405, 373, 341, 309},
        {405, 373, 341, 309, 277},
        {405, 373, 341},
        {405, 373, 341, 309, 277},
        {405, 373},
        {405, 373, 341, 309, 277},
        {405, 373, 341, 309}}},
      {{{405, 373, 341, 309},
        {405, 373, 341, 341, 309, 277},
        {405, 373, 341, 341, 309, 277, 245, 213, 181},
        {405, 373, 341, 309, 277, 245, 213},
        {405, 373, 341, 309, 277, 245, 213, 181, 149, 117},
        {405, 373, 341, 309, 277, 245, 213, 181},
        {405, 373, 341, 309, 277, 245}}},
  }};
  return layouts;
}

}  // namespace

void TForm1::StartGame() {
  auto& gs = GameState;
  StopSound("MenuMusic");
  gs.BombCounterVisible = true;
  gs.LandingSoundPlayed = false;
  gs.NextMissionAllowed = false;
  gs.MissionNumber += 1;
  if (gs.MissionNumber > kMissionCount) {
    gs.AllMissionsCompleted = true;
    gs.MissionNumber = 0;
    return;
  }
  gs.BombsReleased = 0;

  // The old plane and targets kill themselves; bombs still falling carry on into this mission.
  gs.ClearingScene = true;
  DXSpriteEngine1.MoveAll(1);

  auto& plane = DXSpriteEngine1.Create<TPlayerSprite>();
  plane.PixelExact = true;
  plane.Image = &DXImageList1.ItemByName("biplan");
  plane.X = kPlaneStartX;
  plane.Y = gs.StartAltitude;
  plane.Width = plane.Image->CellWidth();
  plane.Height = plane.Image->CellHeight();
  plane.FrameCount = plane.Image->CellCount();
  plane.FrameLooped = true;
  plane.FrameSpeed = kPropellerSpeed;
  PlaySound("biplansound");
  gs.ClearingScene = false;

  const Layout& layout = Layouts()[static_cast<std::size_t>(gs.MissionNumber - 1)];
  for (std::size_t c = 0; c < kColumns.size(); ++c)
    for (int y : layout[c]) BossXY(kColumns[c].x, y, kColumns[c].picture);
}

void TForm1::BossXY(int x, int y, std::string_view name) {
  auto& target = DXSpriteEngine1.Create<TBoSS>();
  target.Image = &DXImageList1.ItemByName(name);
  target.X = x;
  target.Y = y;
  target.Width = target.Image->CellWidth();
  target.Height = target.Image->CellHeight();
}

}  // namespace vortan::game
