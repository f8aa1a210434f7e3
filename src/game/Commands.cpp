#include "game/Form1.h"
#include "game/GameState.h"
#include "platform/engine/KeyCodes.h"

namespace vortan::game {

void TForm1::FormKeyDown(std::uint16_t key) {
  auto& gs = GameState;
  if (key == platform::VK_ESCAPE) {
    // Play freezes where it is; the landing and crash sounds are left to play out.
    DXTimer1.SetEnabled(false);
    Image321.Show();
    gs.InGame = false;
    PlaySound("MenuMusic");
    StopSound("bombsound");
    StopSound("biplansound");
    StopSound("expl");
  } else if (key == platform::VK_RETURN) {
    if (gs.NextMissionAllowed && gs.InGame) StartGame();
  } else if (key == platform::VK_PAUSE) {
    if (DXTimer1.Enabled()) {
      DXTimer1.SetEnabled(false);
      StopSound("biplansound");
    } else {
      DXTimer1.SetEnabled(true);
      // The engine starts again even after a crash, with no plane left: the game always did.
      if (!gs.Landed) PlaySound("biplansound");
    }
  }
}

void TForm1::Shape1MouseDown() {
  DXTimer1.SetEnabled(true);
  ResetGameState();
  Image321.Hide();
  GameState.InGame = true;
  StartGame();
}

void TForm1::Shape2MouseDown() {
  if (terminate_) terminate_();
}

}  // namespace vortan::game
