#include "game/Sprites.h"

#include <string_view>

#include "game/Form1.h"
#include "game/GameState.h"

namespace vortan::game {

namespace {

constexpr double kBombFrameSpeed = 0.005;
constexpr double kExplosionFrameSpeed = 0.015;
// A burst is killed once it has sunk this far behind the ground strip.
constexpr double kBurstSinkLimit = 437;

platform::TPictureCollectionItem& Picture(std::string_view name) {
  return Form1->DXImageList1.ItemByName(name);
}

// Gives the sprite its picture and takes the rectangle from the picture's cell.
void TakePicture(TImageSprite& s, std::string_view name) {
  s.Image = &Picture(name);
  s.Width = s.Image->CellWidth();
  s.Height = s.Image->CellHeight();
}

// The new position is worked out from the old rectangle, before the new picture sizes it.
void Explode(TImageSprite& s, std::string_view picture, int dx, int dy) {
  s.Image = &Picture(picture);
  s.X = s.X + s.Width - dx;
  s.Y = s.Y + s.Height - dy;
  s.Width = s.Image->CellWidth();
  s.Height = s.Image->CellHeight();
  s.FrameCount = s.Image->CellCount();
  s.FrameLooped = false;
  s.FrameSpeed = kExplosionFrameSpeed;
  s.FramePos = 0;
}

}  // namespace

Ground::Ground(TSpriteEngine& engine) : TImageSprite(engine) {
  TakePicture(*this, "ground");
}

void Ground::Advance(std::uint32_t elapsed) {
  TImageSprite::Advance(elapsed);
  CheckHits();
}

void Ground::HandleHit(TSprite& other) {
  if (auto* bomb = dynamic_cast<TPlayerFa*>(&other)) BombBurst(*bomb);
}

TBoSS::TBoSS(TSpriteEngine& engine) : TImageSprite(engine) {
  TakePicture(*this, "BOSS");
}

void TBoSS::Advance(std::uint32_t elapsed) {
  TImageSprite::Advance(elapsed);
  if (GameState.ClearingScene) Kill();
}

TPlayerFa::TPlayerFa(TSpriteEngine& engine) : TImageSprite(engine) {
  TakePicture(*this, "bomba");
  FrameCount = Image->CellCount();
  FrameLooped = false;
  FrameSpeed = kBombFrameSpeed;
  ++GameState.BombsReleased;
}

void TPlayerFa::Advance(std::uint32_t elapsed) {
  TImageSprite::Advance(elapsed);
  CheckHits();
  Y = Y + 1;  // a pixel a tick, whatever the time: the pace follows the tick rate
  if (Y > kBurstSinkLimit) Kill();
}

void TPlayerFa::HandleHit(TSprite& other) {
  if (auto* target = dynamic_cast<TBoSS*>(&other)) {
    BossBlast(*target);
    Kill();
  }
}

void BombBurst(TImageSprite& bomb) {
  bomb.Hittable = false;
  Form1->PlaySound("expl");
  Explode(bomb, "Expl", 20, 22);
}

void BossBlast(TImageSprite& target) {
  target.Hittable = false;
  Form1->StopSound("bombsound");
  Form1->PlaySound("expl");
  Explode(target, "airExpl", 50, 70);
}

void PlaneCrash(TImageSprite& target) {
  GameState.NextMissionAllowed = true;
  GameState.MissionNumber = 0;
  target.Hittable = false;
  Form1->StopSound("biplansound");
  Form1->PlaySound("biplanexpl");
  Explode(target, "airExpl", 50, 70);
}

}  // namespace vortan::game
