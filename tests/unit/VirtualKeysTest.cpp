#include <SDL_keyboard.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/sdl/VirtualKeys.h"
#include "support/CaseNames.h"

namespace vortan::platform {
namespace {

struct KeyCase {
  int scancode;
  int vk;
};

class VirtualKeyTable : public ::testing::TestWithParam<KeyCase> {};

// A row's name: SDL's name of the key with its punctuation spelt out ("Keypad /" is
// KeypadSlash, "1" Digit1), or the number where SDL has no name for it.
std::string KeyName(int scancode) {
  std::string words;
  for (const char c : std::string(SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)))) {
    switch (c) {
      case '/':
        words += " slash";
        break;
      case '*':
        words += " star";
        break;
      case '+':
        words += " plus";
        break;
      case '-':
        words += " minus";
        break;
      case '.':
        words += " period";
        break;
      case '=':
        words += " equals";
        break;
      case ';':
        words += " semicolon";
        break;
      case '`':
        words += " grave";
        break;
      case '\'':
        words += " apostrophe";
        break;
      default:
        words += c;
    }
  }
  if (words.empty()) return "Scancode" + NumberName(scancode);
  return CaseName(words.size() == 1 && std::isdigit(static_cast<unsigned char>(words[0]))
                      ? "digit " + words
                      : words);
}

// A US layout, whatever the machine running the tests has.
int UsLayout(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return 'a' + scancode - SDL_SCANCODE_A;
  if (scancode == SDL_SCANCODE_SEMICOLON) return ';';
  if (scancode == SDL_SCANCODE_MINUS) return '-';
  if (scancode == SDL_SCANCODE_GRAVE) return '`';
  if (scancode == SDL_SCANCODE_APOSTROPHE) return '\'';
  return 0;
}

TEST_P(VirtualKeyTable, GivesTheWindowsCode) {
  EXPECT_EQ(VirtualKeyFromScancode(GetParam().scancode, UsLayout), GetParam().vk)
      << "scancode " << GetParam().scancode;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTable,
    ::testing::Values(
        // letters and the digit row, whose scancodes run 1..9 then 0
        KeyCase{SDL_SCANCODE_A, 'A'}, KeyCase{SDL_SCANCODE_Z, 'Z'}, KeyCase{SDL_SCANCODE_1, '1'},
        KeyCase{SDL_SCANCODE_9, '9'}, KeyCase{SDL_SCANCODE_0, '0'},
        // the function keys, split into two runs of scancodes
        KeyCase{SDL_SCANCODE_F1, 0x70}, KeyCase{SDL_SCANCODE_F12, 0x7B},
        KeyCase{SDL_SCANCODE_F13, 0x7C}, KeyCase{SDL_SCANCODE_F24, 0x87},
        // the window commands
        KeyCase{SDL_SCANCODE_ESCAPE, VK_ESCAPE}, KeyCase{SDL_SCANCODE_RETURN, VK_RETURN},
        KeyCase{SDL_SCANCODE_KP_ENTER, VK_RETURN}, KeyCase{SDL_SCANCODE_PAUSE, VK_PAUSE},
        // the flying keys' neighbourhood
        KeyCase{SDL_SCANCODE_LEFT, 0x25}, KeyCase{SDL_SCANCODE_UP, 0x26},
        KeyCase{SDL_SCANCODE_RIGHT, 0x27}, KeyCase{SDL_SCANCODE_DOWN, 0x28},
        KeyCase{SDL_SCANCODE_SPACE, 0x20}, KeyCase{SDL_SCANCODE_TAB, 0x09},
        KeyCase{SDL_SCANCODE_BACKSPACE, 0x08},
        // both keys of each modifier give the one generic code
        KeyCase{SDL_SCANCODE_LSHIFT, 0x10}, KeyCase{SDL_SCANCODE_RSHIFT, 0x10},
        KeyCase{SDL_SCANCODE_LCTRL, 0x11}, KeyCase{SDL_SCANCODE_RCTRL, 0x11},
        KeyCase{SDL_SCANCODE_LALT, 0x12}, KeyCase{SDL_SCANCODE_RALT, 0x12},
        // the editing block
        KeyCase{SDL_SCANCODE_INSERT, 0x2D}, KeyCase{SDL_SCANCODE_DELETE, 0x2E},
        KeyCase{SDL_SCANCODE_HOME, 0x24}, KeyCase{SDL_SCANCODE_END, 0x23},
        KeyCase{SDL_SCANCODE_PAGEUP, 0x21}, KeyCase{SDL_SCANCODE_PAGEDOWN, 0x22},
        // the numeric pad, whose digits run 1..9 then 0 like the digit row
        KeyCase{SDL_SCANCODE_KP_0, 0x60}, KeyCase{SDL_SCANCODE_KP_1, 0x61},
        KeyCase{SDL_SCANCODE_KP_5, 0x65}, KeyCase{SDL_SCANCODE_KP_9, 0x69},
        KeyCase{SDL_SCANCODE_KP_MULTIPLY, 0x6A}, KeyCase{SDL_SCANCODE_KP_PLUS, 0x6B},
        KeyCase{SDL_SCANCODE_KP_MINUS, 0x6D}, KeyCase{SDL_SCANCODE_KP_PERIOD, 0x6E},
        KeyCase{SDL_SCANCODE_KP_DIVIDE, 0x6F}, KeyCase{SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
        // punctuation by its place on a US keyboard
        KeyCase{SDL_SCANCODE_SEMICOLON, 0xBA}, KeyCase{SDL_SCANCODE_MINUS, 0xBD},
        KeyCase{SDL_SCANCODE_GRAVE, 0xC0}, KeyCase{SDL_SCANCODE_APOSTROPHE, 0xDE},
        // keys without a code, and numbers that are no scancode at all
        KeyCase{SDL_SCANCODE_UNKNOWN, 0}, KeyCase{SDL_SCANCODE_KP_EQUALS, 0},
        KeyCase{SDL_SCANCODE_MODE, 0}, KeyCase{-1, 0}, KeyCase{SDL_NUM_SCANCODES, 0}),
    [](const auto& row) { return KeyName(row.param.scancode); });

// The settings file names keys as SDL spells them; what is written is read back as the same key.
TEST(VirtualKeyNames, NamesAsSdlSpellsThemGiveTheirCodesAndBack) {
  struct Case {
    const char* name;
    int vk;
    const char* written;  // how the code is named again
  };
  for (const Case& c : {
           Case{"B", 'B', "B"},
           Case{"b", 'B', "B"},
           Case{"Space", 0x20, "Space"},
           Case{"Left", VK_LEFT, "Left"},
           Case{"Down", VK_DOWN, "Down"},
           Case{"Keypad 2", 0x62, "Keypad 2"},
           Case{"Keypad 0", 0x60, "Keypad 0"},
           Case{"Return", VK_RETURN, "Return"},
           Case{"Escape", VK_ESCAPE, "Escape"},
           Case{"Tab", 0x09, "Tab"},
           Case{"Backspace", 0x08, "Backspace"},
           Case{"Delete", 0x2E, "Delete"},
           Case{"7", '7', "7"},
           Case{";", 0xBA, ";"},
           Case{"Right Shift", 0x10, "Left Shift"},
           Case{"F5", 0x74, "F5"},
           Case{"Insert", 0x2D, "Insert"},
       }) {
    EXPECT_EQ(VirtualKeyFromName(c.name), c.vk) << c.name;
    EXPECT_EQ(NameOfVirtualKey(c.vk), c.written) << c.name;
    EXPECT_EQ(VirtualKeyFromName(NameOfVirtualKey(c.vk)), c.vk) << c.name;
  }
  for (const char* unknown : {"", "Hyperdrive", "Keypad 22", "!", "\xc3\xa9", "Keypad ="})
    EXPECT_EQ(VirtualKeyFromName(unknown), 0) << unknown;
  for (const int none : {0, -1, 0xFF, 1000}) EXPECT_EQ(NameOfVirtualKey(none), "") << none;
}

}  // namespace
}  // namespace vortan::platform
