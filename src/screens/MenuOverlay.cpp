/*
 * Builds the menu as one finished picture and afterwards changes only small patches of it. The
 * constructor draws the artwork and labels, saves the pixels under the three tinted areas and the
 * key legend, then paints the tints. Later changes put saved pixels back before drawing again and
 * then raise OnChange. Input leads to an action only while form_.Image321 is visible: Start and
 * Exit go to the form, Options to OnOptions and the link to openAddress_.
 */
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

// The legend that names the keys, between Start and Exit, and bare panel of the same width
// further down (between Exit and Options), whose grain covers the legend before new lines go on.
constexpr platform::TRect kLegend{296, 198, 532, 240};
// The 42 legend rows from 198 are covered with the rows from 298 to 339, which lie below Exit's
// area (its last row is 296) and above Options (from 376). A source inside either area could bring
// red tint into the legend.
constexpr int kBarePanelTop = 298;
constexpr platform::Pixel kLegendColour = platform::Rgb(226, 208, 170);
constexpr int kLegendPixelHeight = 15;
constexpr int kLegendCentre = 413;
constexpr int kLegendTops[2] = {201, 220};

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
      OptionsShape(TShapeType::stRoundRect, 328, 376, 157, 41, platform::clRed, TPenMode::pmNop),
      Label1(TLabel::Settings{304, 544, 59, 13, "Visit our site:", kLabelColour, kLabelPixelHeight,
                              TAlignment::taLeftJustify}),
      CHLabel1(TLabel::Settings{368, 544, 131, 13, Capitals(kMakerAddress), kLabelColour,
                                kLabelPixelHeight, TAlignment::taCenter,
                                platform::TCursor::crHandPoint}),
      form_(form),
      openAddress_(std::move(openAddress)),
      picture_(platform::kSurfaceWidth, platform::kSurfaceHeight, platform::kButtonFaceColour),
      font_(font) {
  platform::DrawPicture(picture_, menuPicture, 0, 0);
  // The labels go in before anything is kept, so an area put back later brings along whatever part
  // of a label lies there.
  Label1.Paint(picture_, font);
  CHLabel1.Paint(picture_, font);
  // Our font draws "Visit our site:" wider than its label, into the link's box: only the
  // link's own text is the link.
  linkLeft_ = std::max(CHLabel1.TextLeft(), Label1.TextRight());
  linkRight_ = CHLabel1.TextRight();
  // The kept pixels must be free of tint, so keeping comes before the shapes' first Paint.
  // Otherwise Put would bring the red back and the tint could not be taken off.
  beneath1_ = Keep(Shape1);
  beneath2_ = Keep(Shape2);
  beneathOptions_ = Keep(OptionsShape);
  legend_ = Keep(kLegend);
  Shape1.Paint(picture_);
  Shape2.Paint(picture_);
  OptionsShape.Paint(picture_);
  Shape1.OnChange = [this] { RepaintArea(Shape1, beneath1_); };
  Shape2.OnChange = [this] { RepaintArea(Shape2, beneath2_); };
  OptionsShape.OnChange = [this] { RepaintArea(OptionsShape, beneathOptions_); };
}

void MenuOverlay::Shape1MouseMove() {
  Shape2.SetPenMode(TPenMode::pmNop);
  OptionsShape.SetPenMode(TPenMode::pmNop);
  Shape1.SetPenMode(TPenMode::pmMask);
}

void MenuOverlay::Shape2MouseMove() {
  Shape1.SetPenMode(TPenMode::pmNop);
  OptionsShape.SetPenMode(TPenMode::pmNop);
  Shape2.SetPenMode(TPenMode::pmMask);
}

void MenuOverlay::OptionsMouseMove() {
  Shape1.SetPenMode(TPenMode::pmNop);
  Shape2.SetPenMode(TPenMode::pmNop);
  OptionsShape.SetPenMode(TPenMode::pmMask);
}

bool MenuOverlay::OverOptions(int x, int y) const {
  return OptionsShape.HitTest(x, y);
}

std::array<std::string, 2> LegendLines(const platform::PlayerKeys& keys, const KeyName& keyName) {
  const platform::PlayerKeys defaults;
  // The whole set of keys is compared, but only its first key is named. With B for bomb and the
  // default faster keys, the lines name "B" and "LEFT".
  const auto named = [&keyName](const platform::ActionKeys& chosen,
                                const platform::ActionKeys& byDefault, std::string_view pictured) {
    return chosen == byDefault ? std::string(pictured) : Capitals(keyName(chosen[0]));
  };
  return {"Bomb Key - \"" + named(keys.bomb, defaults.bomb, "DOWN") + "\"",
          "Acceleration key - \"" + named(keys.faster, defaults.faster, "LEFT") + "\""};
}

void MenuOverlay::ShowKeys(const platform::PlayerKeys& keys, const KeyName& keyName) {
  // The picture's own lines go back first, which also clears lines from an earlier call. Only
  // kLegend is restored, so ink drawn outside it would remain.
  Put(legend_);
  if (keys != platform::PlayerKeys{}) {
    // The panel's own grain from further down, then our lines over it.
    for (int y = kLegend.Top; y < kLegend.Bottom; ++y)
      std::copy(picture_.Row(y - kLegend.Top + kBarePanelTop) + kLegend.Left,
                picture_.Row(y - kLegend.Top + kBarePanelTop) + kLegend.Right,
                picture_.Row(y) + kLegend.Left);
    const std::array<std::string, 2> lines = LegendLines(keys, keyName);
    for (int i = 0; i < 2; ++i) {
      const platform::InkSpan ink = platform::MeasureInk(font_, lines[i], kLegendPixelHeight);
      // Centres the visible ink: if it runs from 2 to 202 its middle is 102, so drawing starts at
      // 413 - 102 = 311 and the ink spans 313 to 513.
      const int left = kLegendCentre - (ink.first + ink.last) / 2;
      font_.DrawText(picture_, left, kLegendTops[i], lines[i], kLegendColour, kLegendPixelHeight);
    }
  }
  if (OnChange) OnChange();
}

void MenuOverlay::MouseMove(int x, int y) {
  // The position is noted even while the menu is hidden, so Cursor() is right as soon as it
  // appears, without waiting for another move.
  pointerX_ = x;
  pointerY_ = y;
  if (!form_.Image321.Visible()) return;
  if (Shape1.HitTest(x, y)) {
    Shape1MouseMove();
    padChoice_ = PadChoice::Start;
  } else if (Shape2.HitTest(x, y)) {
    Shape2MouseMove();
    // The tint goes to Exit but the controller's choice returns to Start, so from here PadPress
    // calls Shape1MouseDown and PadDown goes to Exit, not on to Options.
    padChoice_ = PadChoice::Start;
  } else if (OverOptions(x, y)) {
    OptionsMouseMove();
    padChoice_ = PadChoice::Start;
  }
}

void MenuOverlay::MouseDown(int x, int y, platform::TMouseButton button) {
  linkPressed_ = false;
  if (!form_.Image321.Visible()) return;
  // The areas are tested before the button, so any button works there; only the link asks for the
  // left one.
  if (Shape1.HitTest(x, y))
    form_.Shape1MouseDown();
  else if (Shape2.HitTest(x, y))
    form_.Shape2MouseDown();
  else if (OverOptions(x, y)) {
    if (OnOptions) OnOptions();
  } else if (button == platform::TMouseButton::mbLeft && OverLink(x, y))
    linkPressed_ = true;
}

void MenuOverlay::MouseUp(int x, int y, platform::TMouseButton button) {
  if (button != platform::TMouseButton::mbLeft) return;
  // The press is read before it is cleared, and it is cleared even when the release is off the
  // link or the menu has been hidden meanwhile. Releasing another button leaves it pending.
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
  // From Options up to Exit; from anywhere else to Start.
  if (padChoice_ == PadChoice::Options) {
    Shape2MouseMove();
    padChoice_ = PadChoice::Exit;
  } else {
    Shape1MouseMove();
    padChoice_ = PadChoice::Start;
  }
  return true;
}

bool MenuOverlay::PadDown() {
  if (!form_.Image321.Visible()) return false;
  // Steps follow padChoice_, not the tint. From Start the first press gives Exit, the second
  // Options, and further presses stay there without wrapping round.
  if (padChoice_ == PadChoice::Exit || padChoice_ == PadChoice::Options) {
    OptionsMouseMove();
    padChoice_ = PadChoice::Options;
  } else {
    Shape2MouseMove();
    padChoice_ = PadChoice::Exit;
  }
  return true;
}

bool MenuOverlay::PadPress() {
  if (!form_.Image321.Visible()) return false;
  switch (padChoice_) {
    case PadChoice::Start:
      form_.Shape1MouseDown();
      break;
    case PadChoice::Exit:
      form_.Shape2MouseDown();
      break;
    case PadChoice::Options:
      if (OnOptions) OnOptions();
      break;
  }
  return true;
}

MenuOverlay::Beneath MenuOverlay::Keep(const TShape& shape) const {
  return Keep(
      {shape.Left(), shape.Top(), shape.Left() + shape.Width(), shape.Top() + shape.Height()});
}

MenuOverlay::Beneath MenuOverlay::Keep(const platform::TRect& area) const {
  // Clipping here keeps the row copies inside picture_. The clipped rectangle is stored with the
  // pixels, and Put relies on it because it does no clipping of its own.
  const platform::TRect rect = platform::Intersection(area, picture_.Bounds());
  Beneath kept{rect, platform::Pixmap(rect.Right - rect.Left, rect.Bottom - rect.Top)};
  for (int y = rect.Top; y < rect.Bottom; ++y)
    std::copy(picture_.Row(y) + rect.Left, picture_.Row(y) + rect.Right,
              kept.pixels.Row(y - rect.Top));
  return kept;
}

void MenuOverlay::Put(const Beneath& beneath) {
  const platform::TRect& r = beneath.rect;
  for (int y = r.Top; y < r.Bottom; ++y)
    std::copy(beneath.pixels.Row(y - r.Top), beneath.pixels.Row(y - r.Top) + (r.Right - r.Left),
              picture_.Row(y) + r.Left);
}

void MenuOverlay::RepaintArea(const TShape& shape, const Beneath& beneath) {
  // Painting cannot take an earlier tint off, so the bare pixels return first and the shape then
  // paints in its current pen mode. OnChange comes last, when the picture is complete.
  Put(beneath);
  shape.Paint(picture_);
  if (OnChange) OnChange();
}

}  // namespace vortan::screens
