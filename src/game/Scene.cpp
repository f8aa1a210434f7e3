#include <string_view>

#include "game/Form1.h"
#include "game/Sprites.h"

namespace vortan::game {

namespace {

using platform::TBackgroundSprite;

constexpr int kGroundTop = 437;
constexpr int kTreeRowStartX = 70;
constexpr int kTreeCount = 29;
constexpr std::uint32_t kTreeGapBelow = 28;  // each tree stands 0 to 27 pixels right of the last
constexpr int kTreeTop = 402;
constexpr int kFuelX = 15;
constexpr int kFuelTop = 400;
constexpr std::int32_t kSkyDepth = -25;
constexpr std::int32_t kPanelDepth = -22;
constexpr std::int32_t kSceneryDepth = -10;

TBackgroundSprite& Backdrop(TForm1& form, std::string_view picture, std::int32_t depth) {
  auto& s = form.DXSpriteEngine1.Create<TBackgroundSprite>();
  s.SetMapSize(1, 1);
  s.Image = &form.DXImageList1.ItemByName(picture);
  s.SetDepth(depth);
  s.Repeating = false;
  return s;
}

}  // namespace

void TForm1::TreeXY(int x, int y, std::string_view name) {
  auto& s = Backdrop(*this, name, kSceneryDepth);
  s.X = x;
  s.Y = y;
}

void TForm1::BuildScene() {
  auto& ground = DXSpriteEngine1.Create<Ground>();
  ground.X = 0;
  ground.Y = kGroundTop;
  ground.Width = ground.Image->CellWidth();
  ground.Height = ground.Image->CellHeight();

  // The generator starts from the same seed on every run, so the row is always the same.
  int x = kTreeRowStartX;
  for (int i = 0; i < kTreeCount; ++i) {
    x += static_cast<int>(random_.Next(kTreeGapBelow));
    TreeXY(x, kTreeTop, "tree");
  }
  TreeXY(kFuelX, kFuelTop, "fuel");

  Backdrop(*this, "bgr", kSkyDepth);
  Backdrop(*this, "pribori", kPanelDepth).Y = kGroundTop;
}

}  // namespace vortan::game
