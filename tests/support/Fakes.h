/*
 * Fakes of the platform's sound, input, screen, font and window interfaces that work in memory
 * alone. The tested code calls the overrides, which keep their results in public fields; a test
 * sets some of these fields first to choose the answers and reads others afterwards. No time
 * passes in here, so a sound plays on and a lost screen stays lost until a call or the test
 * changes it.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DXDraw.h"
#include "platform/engine/DXInput.h"
#include "platform/engine/DesktopWindow.h"
#include "platform/engine/SoundList.h"

namespace vortan {

// A sound device that records every call; instances play until a test ends them.
struct FakeSoundDevice : platform::SoundDevice {
  // An instance is known by its index in instances; starts adds up over restarts.
  struct Instance {
    int wave = -1;
    bool playing = false;
    bool looped = false;
    int starts = 0;
    int volume = 100;
  };
  struct Call {
    std::string what;  // "Start", "Stop"
    int instance = -1;
    bool operator==(const Call&) const = default;
  };

  bool openSucceeds = true;
  bool opened = false;
  // These are views, so the loaded bytes must outlive their use here.
  std::vector<std::span<const std::uint8_t>> waves;
  std::vector<Instance> instances;
  std::vector<Call> calls;

  // The one assignment both records and returns the outcome, so a refused open leaves opened
  // false.
  bool Open() override { return opened = openSucceeds; }
  void Close() override { opened = false; }
  int LoadWave(std::span<const std::uint8_t> riff) override {
    waves.push_back(riff);
    return static_cast<int>(waves.size()) - 1;
  }
  int NewInstance(int wave) override {
    // The volume is not listed and keeps its default of 100.
    instances.push_back({wave, false, false, 0});
    return static_cast<int>(instances.size()) - 1;
  }
  void Start(int instance, bool looped) override {
    // The checked at() throws for an unknown index, including -1, which the cast turns into a huge
    // number.
    auto& i = instances.at(static_cast<std::size_t>(instance));
    i.playing = true;
    i.looped = looped;
    ++i.starts;
    calls.push_back({"Start", instance});
  }
  void Stop(int instance) override {
    instances.at(static_cast<std::size_t>(instance)).playing = false;
    // A stop is recorded even if the instance was already silent.
    calls.push_back({"Stop", instance});
  }
  bool Playing(int instance) override {
    return instances.at(static_cast<std::size_t>(instance)).playing;
  }
  bool muted = false;
  void SetMuted(bool m) override { muted = m; }
  void SetVolume(int instance, int percent) override {
    // Volume and muting leave no entry in calls, so a test of the start and stop order is not
    // disturbed by them.
    instances.at(static_cast<std::size_t>(instance)).volume = percent;
  }
  // Every non-looped instance plays to its end.
  void FinishOneShots() {
    // What counts is the looped flag of the latest Start.
    for (auto& i : instances)
      if (!i.looped) i.playing = false;
  }
};

// Held keys by virtual-key code, and the focus.
struct FakeKeySource : platform::KeySource {
  bool focus = true;
  std::set<int> held;
  bool HasFocus() override { return focus; }
  bool ReadKeys(std::array<std::uint8_t, 256>& table) override {
    // The high bit marks a key as down, as in a Windows key table. Entries for keys not held are
    // left as the caller had them, and codes in held must lie within 0 to 255.
    for (int vk : held) table[static_cast<std::size_t>(vk)] = 0x80;
    return true;
  }
};

// While detached, Read returns false and leaves the caller's reading untouched.
struct FakeJoystick : platform::JoystickSource {
  bool attached = false;
  platform::JoystickReading reading;
  bool Read(platform::JoystickReading& out) override {
    if (attached) out = reading;
    return attached;
  }
};

// A screen that is always there and counts the frames shown.
struct HeadlessScreen : platform::Screen {
  bool lost = false;
  bool restorable = true;
  int presented = 0;
  int repaints = 0;
  bool Lost() override { return lost; }
  bool Restore() override {
    // With restorable false the screen stays lost, so a test can try repeated failed restores.
    if (restorable) lost = false;
    return restorable;
  }
  // The rectangles the last frame or repaint sent.
  std::vector<platform::TRect> changed;
  void Present(const platform::Pixmap&, std::span<const platform::TRect> rects,
               bool waitVBlank) override {
    // Waiting for the blank marks a frame; anything else counts as a repaint.
    ++(waitVBlank ? presented : repaints);
    changed.assign(rects.begin(), rects.end());
  }
};

// Draws each character as a filled box, so that text shows in pictures without a font.
struct BoxFontRenderer : platform::FontRenderer {
  void DrawText(platform::Pixmap& target, int x, int y, std::string_view text,
                platform::Pixel colour, int pixelHeight) override {
    // At height 16, w is 8: characters start 9 pixels apart, and each box is 7 wide and 12 tall.
    // Pixels outside the target are skipped.
    const int w = pixelHeight / 2;
    for (std::size_t c = 0; c < text.size(); ++c) {
      if (text[c] == ' ') continue;
      const int left = x + static_cast<int>(c) * (w + 1);
      for (int py = y + 2; py < y + pixelHeight - 2; ++py)
        for (int px = left; px < left + w - 1; ++px)
          if (px >= 0 && py >= 0 && px < target.width && py < target.height)
            target.At(px, py) = colour;
    }
  }
  // Uses the same step as DrawText, spaces included: three characters at height 16 measure 27 by
  // 16.
  platform::TRect TextBounds(int x, int y, std::string_view text, int pixelHeight) override {
    const int w = pixelHeight / 2;
    return {x, y, x + static_cast<int>(text.size()) * (w + 1), y + pixelHeight};
  }
};

// A window on no desktop: a test plays the player by calling its handlers.
struct FakeWindow : platform::DesktopWindow {
  bool visible = false;
  int shows = 0;
  platform::TCursor cursor = platform::TCursor::crDefault;
  platform::Pixmap icon;
  void Show() override {
    visible = true;
    ++shows;
  }
  void Hide() override { visible = false; }
  bool Visible() const override { return visible; }
  bool fullScreen = false;
  bool FullScreen() const override { return fullScreen; }
  void SetFullScreen(bool on) override {
    // Setting the present mode again does not call the handler. On a change the flag is set first,
    // so the handler already sees the new mode.
    if (on == fullScreen) return;
    fullScreen = on;
    if (OnFullScreenChange) OnFullScreenChange(on);
  }
  void SetCursor(platform::TCursor c) override { cursor = c; }
  platform::TCursor Cursor() const override { return cursor; }
  void SetIcon(const platform::Pixmap& picture, std::optional<platform::Pixel>) override {
    icon = picture;
  }
};

// Records the pictures put into a window, and whether the window was shown at the time.
struct FakePainter : platform::PicturePainter {
  explicit FakePainter(const platform::DesktopWindow& w) : window(w) {}
  // Held by reference, so the window must outlive the painter.
  const platform::DesktopWindow& window;
  std::vector<platform::Pixmap> painted;
  int paintedWhileHidden = 0;
  void Paint(const platform::Pixmap& picture) override {
    // Keeps a copy, so later drawing into the source does not alter the record.
    painted.push_back(picture);
    if (!window.Visible()) ++paintedWhileHidden;
  }
};

}  // namespace vortan
