#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Error.h"
#include "platform/sdl/Application.h"
#include "platform/system/DisplayPosix.h"
#include "support/CaseNames.h"

// The displays a POSIX desktop names in its environment, X11's and Wayland's. A Windows program
// names none: it draws on the desktop it was started on.
namespace vortan::platform {
namespace {

using ::testing::HasSubstr;

// The display the game would open: none, or one named that nobody serves; SDL told to use X11 or
// left to choose (it would then fall back on a driver that shows nothing).
struct DisplayCase {
  const char* driver;
  const char* display;
  const char* said;
};

class NoDisplay : public ::testing::TestWithParam<DisplayCase> {
 protected:
  void SetUp() override {
    if (const char* display = std::getenv("DISPLAY")) savedDisplay_ = display;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) savedWayland_ = wayland;
    unsetenv("WAYLAND_DISPLAY");
    if (GetParam().display)
      setenv("DISPLAY", GetParam().display, 1);
    else
      unsetenv("DISPLAY");
    if (GetParam().driver)
      setenv("SDL_VIDEODRIVER", GetParam().driver, 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }
  void TearDown() override {
    if (!savedDisplay_.empty())
      setenv("DISPLAY", savedDisplay_.c_str(), 1);
    else
      unsetenv("DISPLAY");
    if (!savedWayland_.empty()) setenv("WAYLAND_DISPLAY", savedWayland_.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
  }

 private:
  std::string savedDisplay_, savedWayland_;
};

TEST_P(NoDisplay, TheApplicationRaisesAnErrorThatNamesTheDisplayTried) {
  try {
    TApplication app;
    ADD_FAILURE() << "the application started without a display";
  } catch (const PlatformError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Cannot open the display"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().said));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, NoDisplay,
    ::testing::Values(DisplayCase{nullptr, nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
                      DisplayCase{"x11", nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
                      DisplayCase{nullptr, "unreachable.invalid:97", "\"unreachable.invalid:97\""},
                      DisplayCase{"x11", ":97", "\":97\": "}),
    [](const auto& row) {
      const DisplayCase& c = row.param;
      return std::string(c.driver ? c.driver : "AnyDriver") + "_" +
             (c.display ? "Display" + CaseName(c.display) : "NoDisplay");
    });

TEST(DisplayFailure, NamesEachDisplaySetAndNeverAsksWhetherOneIs) {
  struct Case {
    const char* x11;
    const char* wayland;
    const char* expected;
  };
  for (const Case& c : {
           Case{":5", nullptr, "Cannot open the display \":5\": refused"},
           Case{":5", "", "Cannot open the display \":5\": refused"},
           Case{nullptr, "wayland-1", "Cannot open the display \"wayland-1\": refused"},
           Case{":5", "wayland-1", "Cannot open the display \":5\" or \"wayland-1\": refused"},
           Case{"", nullptr,
                "Cannot open the display: none is named (DISPLAY and WAYLAND_DISPLAY are not set)"},
       })
    EXPECT_EQ(DisplayFailure(c.x11, c.wayland, "refused"), c.expected) << c.x11;
}

}  // namespace
}  // namespace vortan::platform
