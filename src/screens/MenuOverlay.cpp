#include "screens/MenuOverlay.h"

#include <algorithm>
#include <cctype>

#include "platform/controls/DrawPicture.h"
#include "platform/engine/Color.h"

namespace vortan::screens {

namespace {

using platform::TAlignment;
using platform::TLabel;
using platform::TPenMode;
using platform::TShape;
using platform::TShapeType;

constexpr platform::Pixel kLabelColour = platform::Rgb(255, 255, 255);
constexpr int kLabelPixelHeight = 11;  // 8 points

std::string Capitals(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

}  // namespace

MenuOverlay::MenuOverlay(game::TForm1& form, const platform::Pixmap& menuPicture,
                         platform::FontRenderer& font, OpenAddress openAddress)
    : Shape1(TShapeType::stRectangle, 344, 136, 121, 41, platform::clRed, TPenMode::pmNop),
      Shape2(TShapeType::stRoundRect, 328, 256, 121, 41, platform::clRed, TPenMode::pmMask),
      Label1(TLabel::Settings{304, 544, 59, 13, "Visit our site:", kLabelColour, kLabelPixelHeight,
                              TAlignment::taLeftJustify}),
      CHLabel1(TLabel::Settings{368, 544, 131, 13, Capitals(kMakerAddress), kLabelColour,
                                kLabelPixelHeight, TAlignment::taCenter,
                                platform::TCursor::crHandPoint}),
      form_(form),
      openAddress_(std::move(openAddress)),
      picture_(platform::kSurfaceWidth, platform::kSurfaceHeight, platform::kButtonFaceColour) {
  platform::DrawPicture(picture_, menuPicture, 0, 0);
  Label1.Paint(picture_, font);
  CHLabel1.Paint(picture_, font);
  // Our font draws "Visit our site:" wider than its label, into the link's box: only the
  // link's own text is the link.
  linkLeft_ = std::max(CHLabel1.TextLeft(), Label1.TextRight());
  linkRight_ = CHLabel1.TextRight();
  beneath1_ = Keep(Shape1);
  beneath2_ = Keep(Shape2);
  Shape1.Paint(picture_);
  Shape2.Paint(picture_);
  Shape1.OnChange = [this] { RepaintArea(Shape1, beneath1_); };
  Shape2.OnChange = [this] { RepaintArea(Shape2, beneath2_); };
}

void MenuOverlay::Shape1MouseMove() {
  Shape2.SetPenMode(TPenMode::pmNop);
  Shape1.SetPenMode(TPenMode::pmMask);
}

void MenuOverlay::Shape2MouseMove() {
  Shape1.SetPenMode(TPenMode::pmNop);
  Shape2.SetPenMode(TPenMode::pmMask);
}

void MenuOverlay::MouseMove(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  if (!form_.Image321.Visible()) return;
  if (Shape1.HitTest(x, y)) {
    Shape1MouseMove();
    padChoseExit_ = false;
  } else if (Shape2.HitTest(x, y)) {
    Shape2MouseMove();
    padChoseExit_ = false;
  }
}

void MenuOverlay::MouseDown(int x, int y, platform::TMouseButton button) {
  linkPressed_ = false;
  if (!form_.Image321.Visible()) return;
  if (Shape1.HitTest(x, y))
    form_.Shape1MouseDown();
  else if (Shape2.HitTest(x, y))
    form_.Shape2MouseDown();
  else if (button == platform::TMouseButton::mbLeft && OverLink(x, y))
    linkPressed_ = true;
}

void MenuOverlay::MouseUp(int x, int y, platform::TMouseButton button) {
  if (button != platform::TMouseButton::mbLeft) return;
  const bool clicked = linkPressed_ && OverLink(x, y);
  linkPressed_ = false;
  if (clicked && form_.Image321.Visible() && openAddress_) openAddress_(kMakerAddress);
}

bool MenuOverlay::OverLink(int x, int y) const {
  return x >= linkLeft_ && x < linkRight_ && y >= CHLabel1.Top() &&
         y < CHLabel1.Top() + CHLabel1.Height();
}

platform::TCursor MenuOverlay::Cursor() const {
  return form_.Image321.Visible() && OverLink(pointerX_, pointerY_) ? CHLabel1.Cursor()
                                                                    : platform::TCursor::crDefault;
}

bool MenuOverlay::PadUp() {
  if (!form_.Image321.Visible()) return false;
  Shape1MouseMove();
  padChoseExit_ = false;
  return true;
}

bool MenuOverlay::PadDown() {
  if (!form_.Image321.Visible()) return false;
  Shape2MouseMove();
  padChoseExit_ = true;
  return true;
}

bool MenuOverlay::PadPress() {
  if (!form_.Image321.Visible()) return false;
  if (padChoseExit_)
    form_.Shape2MouseDown();
  else
    form_.Shape1MouseDown();
  return true;
}

MenuOverlay::Beneath MenuOverlay::Keep(const TShape& shape) const {
  const platform::TRect rect = platform::Intersection(
      {shape.Left(), shape.Top(), shape.Left() + shape.Width(), shape.Top() + shape.Height()},
      picture_.Bounds());
  Beneath kept{rect, platform::Pixmap(rect.Right - rect.Left, rect.Bottom - rect.Top)};
  for (int y = rect.Top; y < rect.Bottom; ++y)
    std::copy(picture_.Row(y) + rect.Left, picture_.Row(y) + rect.Right,
              kept.pixels.Row(y - rect.Top));
  return kept;
}

void MenuOverlay::RepaintArea(const TShape& shape, const Beneath& beneath) {
  const platform::TRect& r = beneath.rect;
  for (int y = r.Top; y < r.Bottom; ++y)
    std::copy(beneath.pixels.Row(y - r.Top), beneath.pixels.Row(y - r.Top) + (r.Right - r.Left),
              picture_.Row(y) + r.Left);
  shape.Paint(picture_);
  if (OnChange) OnChange();
}

}  // namespace vortan::screens
