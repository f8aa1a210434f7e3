#include "game/PlayerSprite.h"

#include "game/Form1.h"
#include "game/GameState.h"

namespace vortan::game {

namespace {

using platform::InputState;

constexpr double kTurnX = 680;    // re-entry at the right edge
constexpr double kLeftEdgeX = 5;  // at or left of this the plane turns
constexpr double kRowSpacing = 20;
constexpr double kCruiseStep = 3;  // pixels a tick
constexpr double kBoostStep = 9;   // further pixels a tick while Left is held
constexpr double kTouchdownRow = 385;
constexpr double kStopX = 115;          // on the touchdown row the roll ends here
constexpr double kLowestDropRow = 380;  // no bomb from this row down
constexpr std::int32_t kDropSpacing = 750;
constexpr int kBombOffsetX = 100;  // from the plane's right edge
constexpr int kBombOffsetY = 1;    // below the plane's bottom

bool Held(InputState s) {
  return Form1->DXInput1.InputStates.Contains(s);
}

}  // namespace

void TPlayerSprite::Advance(std::uint32_t elapsed) {
  auto& gs = GameState;
  if (gs.ClearingScene) {
    // The cleared plane still finishes this step, so it may move or turn once more.
    Y = gs.StartAltitude;
    Kill();
    gs.Landed = false;
  }
  if (gs.Landed) return;

  TImageSprite::Advance(elapsed);
  // On the roll the one-cell landing picture is drawn at its only cell (TouchDown puts the
  // animation back each step). A tick of 34 ms or more moves the animation past that cell, where
  // the pixel test would find nothing solid and the plane would roll through buildings: the
  // contact test uses the cell that is drawn.
  if (Y == kTouchdownRow && Cell() >= Image->CellCount()) FramePos = 0;
  CheckHits();  // a crash here still lets the rest of the step run
  if (Y == kTouchdownRow) TouchDown();
  if (Y == kTouchdownRow && X <= kStopX)
    gs.Landed = true;
  else
    Fly();
  ReleaseBomb();
  Clamp();
  FlightClock += static_cast<std::int32_t>(elapsed);
}

void TPlayerSprite::HandleHit(TSprite& other) {
  if (auto* target = dynamic_cast<TBoSS*>(&other)) {
    PlaneCrash(*target);
    Kill();
  }
}

// Repeated on every step of the roll; the sounds only once a mission.
void TPlayerSprite::TouchDown() {
  FrameLooped = false;
  FramePos = 0;
  Image = &Form1->DXImageList1.ItemByName("biplandown");  // drawn centred on the 108 x 52 frame
  if (!GameState.LandingSoundPlayed) {
    Form1->StopSound("biplansound");
    Form1->PlaySound("biplanedown");
  }
  GameState.LandingSoundPlayed = true;
}

void TPlayerSprite::Fly() {
  auto& gs = GameState;
  if (X >= kTurnX) gs.TurnPending = false;
  if (X <= kLeftEdgeX) gs.TurnPending = true;
  if (gs.TurnPending && Y < kTouchdownRow) {
    Y = Y + kRowSpacing;
    X = kTurnX;
  }
  if (!gs.TurnPending) X = X - kCruiseStep;
  if (Held(InputState::Left) && !gs.TurnPending) X = X - kBoostStep;
}

void TPlayerSprite::ReleaseBomb() {
  if (!Held(InputState::Down) || Y >= kLowestDropRow || FlightClock - LastDropClock < kDropSpacing)
    return;
  auto& bomb = Engine().Create<TPlayerFa>();
  bomb.X = X + Width - kBombOffsetX;
  bomb.Y = Y + Height + kBombOffsetY;
  Form1->PlaySound("bombsound");
  LastDropClock = FlightClock;
}

void TPlayerSprite::Clamp() {
  const int cellWidth = Image->CellWidth();
  const int cellHeight = Image->CellHeight();
  if (Y >= platform::kSurfaceHeight - cellHeight) Y = platform::kSurfaceHeight - cellHeight;
  if (X >= platform::kSurfaceWidth - cellWidth) X = platform::kSurfaceWidth - cellWidth;
  if (Y <= 0) Y = 1;
  if (X <= 0) X = 1;  // with Left held, a step from just right of the edge ends past it
}

}  // namespace vortan::game
