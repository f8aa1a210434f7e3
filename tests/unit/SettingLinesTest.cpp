// The settings as a text of lines, where there is no settings file to keep them in (the page keeps
// them in its storage): read as the file's lines are, written back with the other lines kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeysTaken.h"
#include "platform/sdl/SettingLines.h"

namespace vortan::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Virtual-key codes of keys whose names need care in a key line, and a few others.
constexpr int kComma = 0xBC;
constexpr int kQuote = 0xDE;  // the apostrophe, whose shift gives the double quote
constexpr int kEquals = 0xBB;
constexpr int kKeypad2 = 0x62;
constexpr int kF5 = 0x74;
constexpr int kF6 = 0x75;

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
      // full screen is the page's own; comments and a later version's lines are nobody's here
      {"# kept by the page\nfullscreen=1\nfullscreen=banana\nwind=strong\neffects-volume=20\n",
       [](Settings& s) { s.effectsVolume = 20; }, nullptr},
      // a line with no '=' is named, and costs nothing else
      {"muted=true\nnonsense\neffects-volume=20\n",
       [](Settings& s) {
         s.muted = true;
         s.effectsVolume = 20;
       },
       "line 2 \"nonsense\""},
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

// The comma, the apostrophe and every other key survive a save and a reading back, alone and among
// others, with spaces around the value as a player may type them.
TEST(SettingLinesText, EveryKeyTheOptionsScreenTakesIsReadBackAsItWasWritten) {
  const std::set<int> keys = testing_keys::KeysTheOptionsScreenTakes();
  ASSERT_TRUE(keys.count(kComma)) << "the comma is one of them";
  ASSERT_TRUE(keys.count(kQuote)) << "so is the apostrophe";
  int taken = 0;
  for (const int key : keys) {
    const std::optional<Settings> chosen = testing_keys::WithKey(key);
    if (!chosen) continue;
    ++taken;
    std::vector<std::string> warnings;
    const std::string text = SettingLines::ToText(*chosen, "");
    EXPECT_EQ(SettingLines::FromText(text, warnings), *chosen) << text;
    EXPECT_THAT(warnings, ElementsAre()) << text;
    // Beside two other keys, the value padded with spaces.
    Settings three = *chosen;
    ActionKeys& row = three.keys.bomb[0] == key ? three.keys.bomb : three.keys.faster;
    row = {'Q' == key ? 'W' : 'Q', key, kF5 == key ? kF6 : kF5};
    std::string padded = SettingLines::ToText(three, "");
    const std::string line = (row == three.keys.bomb ? "bomb-keys=" : "faster-keys=");
    padded.replace(padded.find(line), line.size(), line + "  ");
    EXPECT_EQ(SettingLines::FromText(padded, warnings), three) << padded;
    EXPECT_THAT(warnings, ElementsAre()) << padded;
  }
  EXPECT_GT(taken, 100);
}

// A key line as the game wrote it before names were quoted reads as it always did; the new
// quotes read as one name, a quote within doubled.
TEST(SettingLinesText, KeyLinesOfEveryFormReadAsTheyMean) {
  struct Case {
    const char* value;
    ActionKeys keys;  // {} when not taken
  };
  const Case cases[] = {
      {"B,Keypad 2", {'B', kKeypad2, 0}},
      {" B , Keypad 2 ", {'B', kKeypad2, 0}},
      {"\"B\"", {'B', 0, 0}},  // a name needs no quotes to have them
      {"\"Keypad 2\" ,'", {kKeypad2, kQuote, 0}},
      {"\"\"\"\"", {}},           // a quote, doubled within quotes: no key SDL names
      {"\",\"", {kComma, 0, 0}},  // the comma
      {"B,\",\",\"=\"", {'B', kComma, kEquals}},
      {" \",\" , B", {kComma, 'B', 0}},
      {",", {}},  // an old comma: two empty names
      {"", {}},
      {"\"B\"x", {}},  // text after the quote: read as one bare name, which is no key
  };
  for (const Case& c : cases) {
    ActionKeys keys{};
    std::string why;
    const bool taken = SettingLines::KeysOfLine(c.value, keys, why);
    EXPECT_EQ(taken, c.keys != ActionKeys{}) << c.value << ": " << why;
    if (taken) {
      EXPECT_EQ(keys, c.keys) << c.value;
    }
  }
}

}  // namespace
}  // namespace vortan::platform
