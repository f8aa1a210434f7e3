// The settings as a text of lines, where there is no settings file to keep them in (the page keeps
// them in its storage): read as the file's lines are, written back with the other lines kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SettingLines.h"

namespace vortan::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(SettingLinesText, ReadsItsLinesWithTheirWarningsAndPassesOverTheRest) {
  struct Case {
    const char* text;
    void (*change)(Settings&);  // what differs from the defaults
    const char* warned;         // the one warning, or nullptr for none
  };
  const auto none = [](Settings&) {};
  const Case cases[] = {
      {"", none, nullptr},
      {"muted=true\n", [](Settings& s) { s.muted = true; }, nullptr},
      // no line end at the end, a line end of two bytes, spaces around the name and the value
      {"music-volume=30\r\n  bomb-keys = B \r\nmuted=true",
       [](Settings& s) {
         s.musicVolume = 30;
         s.keys.bomb = {'B', 0, 0};
         s.muted = true;
       },
       nullptr},
      // full screen is the page's own; comments, a later version's lines and lines with no '='
      // are nobody's here, and no damage
      {"# kept by the page\nfullscreen=1\nfullscreen=banana\nwind=strong\nnonsense\n"
       "effects-volume=20\n",
       [](Settings& s) { s.effectsVolume = 20; }, nullptr},
      // a value that cannot be taken keeps its default; the others still apply
      {"effects-volume=200\nmuted=true\n", [](Settings& s) { s.muted = true; },
       "effects-volume=200"},
      {"bomb-keys=B,Warp\nfaster-keys=F\n",
       [](Settings& s) {
         s.keys.faster = {'F', 0, 0};
       },
       "Warp"},
      // keys clash as they do in the file: with the other action, with a fixed command
      {"bomb-keys=H\n", none, "taken by the other action"},
      {"faster-keys=M\nbomb-keys=B\n",
       [](Settings& s) {
         s.keys.bomb = {'B', 0, 0};
       },
       "taken by mute"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    Settings expected;
    c.change(expected);
    EXPECT_EQ(SettingLines::FromText(c.text, warnings), expected) << c.text;
    if (c.warned) {
      ASSERT_EQ(warnings.size(), 1u) << c.text;
      EXPECT_THAT(warnings[0], HasSubstr(c.warned)) << c.text;
    } else {
      EXPECT_THAT(warnings, ElementsAre()) << c.text;
    }
  }
}

TEST(SettingLinesText, WritesItsValuesOnceInTheirLinesAndKeepsTheOthers) {
  Settings chosen;
  chosen.muted = true;
  chosen.musicVolume = 40;
  chosen.keys.bomb = {'B', 0x62, 0};
  const std::string defaults =
      "music-volume=100\neffects-volume=100\nmuted=false\nbomb-keys=J,Down,Keypad 2\n"
      "faster-keys=H,Left,Keypad 4\n";
  EXPECT_EQ(SettingLines::ToText(Settings{}, ""), defaults);
  // A later version's line and a comment stay where they were; a setting named twice is
  // written once, where it first was; the missing ones come at the end.
  EXPECT_EQ(SettingLines::ToText(chosen,
                                 "# mine\nmuted=false\nwind=strong\nmuted=false\r\n"
                                 "bomb-keys=Q"),
            "# mine\nmuted=true\nwind=strong\nbomb-keys=B,Keypad 2\nmusic-volume=40\n"
            "effects-volume=100\nfaster-keys=H,Left,Keypad 4\n");
  // What is written is read back the same, with no warning.
  std::vector<std::string> warnings;
  EXPECT_EQ(SettingLines::FromText(SettingLines::ToText(chosen, "wind=strong\n"), warnings),
            chosen);
  EXPECT_THAT(warnings, ElementsAre());
}

}  // namespace
}  // namespace vortan::platform
