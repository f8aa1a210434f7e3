#include "platform/sdl/VirtualKeys.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <string>

namespace vortan::platform {

namespace {

struct NamedKey {
  SDL_Scancode scancode;
  std::uint8_t vk;
};

// Keys by their place on a US keyboard. The character keys among them are looked up in the
// player's layout first.
constexpr NamedKey kNamedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_CLEAR, 0x0C},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_RETURN2, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, 0x10},
    {SDL_SCANCODE_RSHIFT, 0x10},
    {SDL_SCANCODE_LCTRL, 0x11},
    {SDL_SCANCODE_RCTRL, 0x11},
    {SDL_SCANCODE_LALT, 0x12},
    {SDL_SCANCODE_RALT, 0x12},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25},
    {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27},
    {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_SELECT, 0x29},
    {SDL_SCANCODE_EXECUTE, 0x2B},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},
    {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_HELP, 0x2F},
    {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_SLEEP, 0x5F},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_COMMA, 0x6C},
    {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DECIMAL, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_AC_BACK, 0xA6},
    {SDL_SCANCODE_AC_FORWARD, 0xA7},
    {SDL_SCANCODE_AC_REFRESH, 0xA8},
    {SDL_SCANCODE_AC_STOP, 0xA9},
    {SDL_SCANCODE_AC_SEARCH, 0xAA},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xAB},
    {SDL_SCANCODE_AC_HOME, 0xAC},
    {SDL_SCANCODE_MUTE, 0xAD},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xAF},
    {SDL_SCANCODE_AUDIONEXT, 0xB0},
    {SDL_SCANCODE_AUDIOPREV, 0xB1},
    {SDL_SCANCODE_AUDIOSTOP, 0xB2},
    {SDL_SCANCODE_AUDIOPLAY, 0xB3},
    {SDL_SCANCODE_MAIL, 0xB4},
    {SDL_SCANCODE_MEDIASELECT, 0xB5},
    {SDL_SCANCODE_CALCULATOR, 0xB7},
    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_NONUSHASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> MakeTable() {
  std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
  for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = static_cast<std::uint8_t>('A' + i);
  // SDL counts the digit row from 1 to 9 and then 0; the codes are the digits' characters.
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>('1' + i);
  table[SDL_SCANCODE_0] = '0';
  for (int i = 0; i < 12; ++i) {
    table[SDL_SCANCODE_F1 + i] = static_cast<std::uint8_t>(0x70 + i);
    table[SDL_SCANCODE_F13 + i] = static_cast<std::uint8_t>(0x7C + i);
  }
  // The pad's digits keep their own codes with NumLock off too: the flying keys stay put.
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_KP_1 + i] = static_cast<std::uint8_t>(0x61 + i);
  table[SDL_SCANCODE_KP_0] = 0x60;
  for (const NamedKey& key : kNamedKeys) table[key.scancode] = key.vk;
  return table;
}

constexpr auto kTable = MakeTable();

// The keys that print a letter or a punctuation mark, whichever the layout puts there.
bool IsCharacterKey(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return true;
  switch (scancode) {
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_LEFTBRACKET:
    case SDL_SCANCODE_RIGHTBRACKET:
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
    case SDL_SCANCODE_SEMICOLON:
    case SDL_SCANCODE_APOSTROPHE:
    case SDL_SCANCODE_GRAVE:
    case SDL_SCANCODE_COMMA:
    case SDL_SCANCODE_PERIOD:
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_NONUSBACKSLASH:
      return true;
    default:
      return false;
  }
}

// The code of a key that prints the character, or 0 for characters without a code of their own.
int VirtualKeyOfCharacter(int character) {
  if (character >= 'a' && character <= 'z') return character - 'a' + 'A';
  switch (character) {
    case ';':
      return 0xBA;
    case '=':
      return 0xBB;
    case ',':
      return 0xBC;
    case '-':
      return 0xBD;
    case '.':
      return 0xBE;
    case '/':
      return 0xBF;
    case '`':
      return 0xC0;
    case '[':
      return 0xDB;
    case '\\':
      return 0xDC;
    case ']':
      return 0xDD;
    case '\'':
      return 0xDE;
    default:
      return 0;
  }
}

}  // namespace

int PlayersKeyLayout(int scancode) {
  return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
}

int VirtualKeyFromScancode(int scancode, const KeyLayout& layout) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  if (layout && IsCharacterKey(scancode)) {
    // A character without a code (an accented letter, a Cyrillic one) leaves the key where it
    // sits, as on a US keyboard.
    if (const int vk = VirtualKeyOfCharacter(layout(scancode))) return vk;
  }
  return kTable[static_cast<std::size_t>(scancode)];
}

int VirtualKeyFromName(std::string_view name) {
  const std::string text(name);
  const SDL_Keycode key = text.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(text.c_str());
  if (key == SDLK_UNKNOWN) return 0;
  // Keys that print nothing are their scancode; the others are what they print.
  if (key & SDLK_SCANCODE_MASK)
    return kTable[static_cast<std::size_t>(key & ~SDLK_SCANCODE_MASK) % SDL_NUM_SCANCODES];
  if (key >= '0' && key <= '9') return key;
  switch (key) {
    case SDLK_SPACE:
      return 0x20;
    case SDLK_RETURN:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_BACKSPACE:
      return 0x08;
    case SDLK_TAB:
      return 0x09;
    case SDLK_DELETE:
      return 0x2E;
    default:
      return VirtualKeyOfCharacter(key);
  }
}

std::string NameOfVirtualKey(int virtualKey) {
  if (virtualKey <= 0) return {};
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    if (kTable[static_cast<std::size_t>(scancode)] == virtualKey)
      return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  return {};
}

}  // namespace vortan::platform
