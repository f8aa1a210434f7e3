#pragma once

#include <functional>

namespace vortan::platform {

// The pointer's look over a control.
enum class TCursor { crDefault, crHandPoint };

// The part of a window control the game commands: whether it is shown.
class TControl {
 public:
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (OnVisibleChange) OnVisibleChange();
  }
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  std::function<void()> OnVisibleChange;

 private:
  bool visible_ = true;
};

}  // namespace vortan::platform
